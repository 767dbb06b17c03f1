#include "exchange/ImportProgress.h"

#include "fw/QuitRequest.h"
#include "fw/WindowPlace.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>

#include <functional>

namespace {

int gShowAfterMs = 2000;
// The window is brought up to date this often: often enough to follow the button at once,
// seldom enough to cost the import nothing.
constexpr int kUpdateMs = 100;

// The window: its close button and Escape cancel, as its button does.
class Window : public QWidget {
public:
    explicit Window(std::function<void()> cancel) : m_cancel(std::move(cancel)) {}

protected:
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        m_cancel();
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape) {
            m_cancel();
            return;
        }
        QWidget::keyPressEvent(event);
    }

private:
    std::function<void()> m_cancel;
};

} // namespace

ImportProgress::ImportProgress(const QString& file) : m_file(file) {
    m_running.start();
}

ImportProgress::~ImportProgress() {
    delete m_window;
}

void ImportProgress::setShowAfter(int milliseconds) {
    gShowAfterMs = milliseconds;
}

void ImportProgress::stage(const QString& text) {
    m_text = text;
    m_steps = 0;
    m_done = 0;
    if (m_window)
        update();
}

std::function<bool(qsizetype, qsizetype)> ImportProgress::callback() {
    return [this](qsizetype done, qsizetype total) { return at(done, total); };
}

bool ImportProgress::at(qsizetype done, qsizetype total) {
    m_done = done;
    m_steps = total;
    // A quit from outside ends the import as the button does.
    if (fw::QuitRequest::raised())
        m_cancelled = true;
    if (m_cancelled)
        return false;
    if (!m_window) {
        if (m_running.elapsed() < gShowAfterMs)
            return true;
        show();
    }
    if (m_lastUpdate.elapsed() >= kUpdateMs)
        update();
    return !m_cancelled;
}

bool ImportProgress::lastLook() {
    m_done = m_steps;
    if (m_window)
        update();
    if (fw::QuitRequest::raised())
        m_cancelled = true;
    return !m_cancelled;
}

void ImportProgress::show() {
    m_window = new Window([this] { m_cancelled = true; });
    m_window->setAttribute(Qt::WA_DeleteOnClose, false);
    m_window->setWindowTitle(QStringLiteral("KV-Horatally"));
    m_window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowCloseButtonHint);
    m_window->setWindowModality(Qt::ApplicationModal);
    m_window->setFixedSize(360, 120);
    m_label = new QLabel(m_window);
    m_label->setGeometry(12, 10, 336, 34);
    m_label->setWordWrap(true);
    m_bar = new QProgressBar(m_window);
    m_bar->setGeometry(12, 50, 336, 22);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), m_window);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setGeometry(258, 82, 90, 28);
    QObject::connect(cancel, &QPushButton::clicked, [this] { m_cancelled = true; });
    // Below the middle, where the import's status window stands.
    const QRect area = fw::WindowPlace::availableArea();
    fw::WindowPlace::placeWithin(*m_window, QPoint(area.center().x() - 180, area.center().y() + 60),
                                 area);
    m_window->show();
    m_window->raise();
    update();
}

void ImportProgress::update() {
    m_label->setText(QStringLiteral("Import: ") + m_file + QLatin1Char('\n') + m_text);
    m_bar->setRange(0, m_steps > 0 ? 1000 : 0);
    if (m_steps > 0)
        m_bar->setValue(int(qMin<qsizetype>(m_done, m_steps) * 1000 / m_steps));
    // The timers wait: only drawing, the window's own input and posted calls run.
    QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
    m_lastUpdate.start();
}
