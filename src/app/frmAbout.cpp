#include "app/frmAbout.h"

#include "app/MakerWebSite.h"
#include "app/mdlMain_help.h"
#include "common/Pictures.h"
#include "fw/Desktop.h"
#include "fw/OneWindow.h"
#include "fw/Version.h"
#include "fw/WindowPlace.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QUrl>
#include <utility>

namespace {

// The logo: a click opens the maker's web site, and the pointer shows a hand over it.
class LogoLabel : public QLabel {
public:
    LogoLabel(frmAbout* window) : QLabel(window), m_window(window) {}

protected:
    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        m_window->canLogo_MouseDown();
    }

private:
    frmAbout* m_window;
};

// The layout measures in points of 1/72 inch, one pixel each: text sizes are pixel sizes too.
QLabel* label(QWidget* parent, const QRect& geometry, int textSize, bool italic) {
    auto* l = new QLabel(parent);
    l->setGeometry(geometry);
    QFont font = l->font();
    font.setPixelSize(textSize);
    font.setItalic(italic);
    l->setFont(font);
    l->setStyleSheet(QStringLiteral("color: black; background: transparent;"));
    l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    return l;
}

} // namespace

frmAbout& frmAbout::instance() {
    return fw::OneWindow<frmAbout>::get([] { return new frmAbout; });
}

bool frmAbout::exists() {
    return fw::OneWindow<frmAbout>::exists();
}

frmAbout::frmAbout()
    : m_logo(new LogoLabel(this)), m_close(new QTimer(this)),
      m_version(label(this, QRect(457, 228, 51, 27), 13, true)),
      m_copyRight(label(this, QRect(4, 370, 166, 16), 11, false)) {
    setAttribute(Qt::WA_DeleteOnClose);
    // Closing the splash before the main window is up must not end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("KV-Horatally"));
    setFixedSize(511, 386);
    fw::WindowPlace::centre(*this);

    m_logo->setGeometry(4, 318, 100, 52);
    if (const QPixmap* logo = Pictures::KLogopoweredbyLittle())
        m_logo->setPixmap(*logo);
    m_logo->setToolTip(QStringLiteral("Besuchen Sie unsere Webseite"));
    m_logo->setFocusPolicy(Qt::NoFocus);
    m_logo->setCursor(Qt::PointingHandCursor);

    m_close->setInterval(kCloseAfterMs);
    m_close->setSingleShot(true);
    connect(m_close, &QTimer::timeout, this, &frmAbout::tiClose_Action);

    m_copyRight->setText(QStringLiteral("© 2003–2026 Korvane"));
}

void frmAbout::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Event_Open();
}

void frmAbout::Event_Open() {
    if (!std::exchange(m_greeted, true))
        mdlMain::PlaySound(mdlMain::ProgramSound());
    m_version->setText(fw::Version::text());
    // Shown again after the start hid it, it keeps the time it has left.
    if (!m_close->isActive())
        m_close->start();
}

void frmAbout::showAtOnce() {
    show();
    raise();
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmAbout::hideUntilItsTime() {
    hide();
    // Its native window goes too: a message the start shows next would otherwise take the hidden
    // splash, which had the focus, for its owner, and the window manager would leave it unpainted
    // and without the keys until the splash shows again.
    destroy();
}

void frmAbout::tiClose_Action() {
    // Hidden by the start, it waits for its next showing and its full time then.
    if (!bOnlyCloseOnClick && isVisible())
        close();
}

void frmAbout::Event_MouseDown() {
    if (bOnlyCloseOnClick)
        close();
}

void frmAbout::canLogo_MouseDown() {
    // Without a web site set, the logo opens nothing.
    const QUrl site = MakerWebSite();
    if (!site.isEmpty())
        fw::Desktop::openUrl(site);
}

void frmAbout::mousePressEvent(QMouseEvent* event) {
    event->accept();
    Event_MouseDown();
}

void frmAbout::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    if (const QPixmap* backdrop = Pictures::StartDialogNew()) {
        QPainter painter(this);
        painter.drawPixmap(0, 0, *backdrop);
    }
}
