#include "confirm/frmYesNo.h"

#include "confirm/ConfirmedOperations.h"
#include "fw/OneWindow.h"

#include <QApplication>
#include <QHideEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <functional>

namespace {

// A canvas whose picture is drawn by its owner.
class Canvas : public QWidget {
public:
    Canvas(QWidget* parent, std::function<void(QPainter&)> paint)
        : QWidget(parent), m_paint(std::move(paint)) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        m_paint(painter);
    }

private:
    std::function<void(QPainter&)> m_paint;
};

void canMessage_Paint(QPainter& painter) {
    const QIcon caution = QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    painter.drawPixmap(0, 0, caution.pixmap(32, 32));
}

using Operation = void (*)(frmYesNo&);
struct Mode {
    const char* name;
    Operation run;
};

// Compared in this order; the first equal mode runs.
constexpr Mode kModes[] = {
    {"OkNoPrice", ConfirmedOperations::OkNoPrice},
    {"Edit", ConfirmedOperations::Edit},
    {"NewProjectDB", ConfirmedOperations::NewProjectDB},
    {"DeleteProject", ConfirmedOperations::DeleteProject},
    {"DeleteInProgramLog", ConfirmedOperations::DeleteInProgramLog},
    {"SwitchCostToExchange", ConfirmedOperations::SwitchCostToExchange},
    {"DeleteProjectSet", ConfirmedOperations::DeleteProject},
    {"DeleteFromArchive", ConfirmedOperations::DeleteFromArchive},
    {"DeleteAllPrograms", ConfirmedOperations::DeleteAllPrograms},
    {"StartBackup", ConfirmedOperations::StartBackup},
    {"StartRecover", ConfirmedOperations::StartRecover},
    {"RemoveMWSt", ConfirmedOperations::RemoveMWSt},
    {"AddMWSt", ConfirmedOperations::AddMWSt},
    {"SaveReport", ConfirmedOperations::SaveReport},
    {"DeleteReport", ConfirmedOperations::DeleteReport},
    {"DeleteAddress", ConfirmedOperations::DeleteAddress},
    {"StartICal", ConfirmedOperations::StartICal},
};

QPushButton* button(QWidget* parent, const QString& caption, const QString& help,
                    const QRect& place) {
    auto* control = new QPushButton(caption, parent);
    control->setGeometry(place);
    control->setToolTip(help);
    QFont font(QStringLiteral("Geneva"));
    font.setPixelSize(11);
    control->setFont(font);
    return control;
}

} // namespace

frmYesNo& frmYesNo::instance() {
    return fw::OneWindow<frmYesNo>::get([] { return new frmYesNo; });
}

bool frmYesNo::exists() {
    return fw::OneWindow<frmYesNo>::exists();
}

frmYesNo::frmYesNo()
    : cmdBreak(button(this, QStringLiteral("Abbrechen"),
                      QStringLiteral("Hier können Sie den Vorgang abbrechen"), {76, 157, 80, 20})),
      cmdOk(button(this, QStringLiteral("OK"),
                   QStringLiteral("Hier können Sie den Vorgang bestätigen"), {174, 157, 78, 20})),
      lblMessage(new QLabel(this)), canMessage(new Canvas(this, canMessage_Paint)) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // A question may be the last window on the screen (over the messages of the start): answering
    // it must not end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    // A question filled directly (the address book's) shows the program's name as its title.
    setWindowTitle(QStringLiteral("KV-Horatally"));
    setFixedSize(290, 188);
    // "Abbrechen" is the default and the cancel button; OK is pressed by a click alone.
    cmdBreak->setDefault(true);
    cmdOk->setAutoDefault(false);
    cmdOk->setFocusPolicy(Qt::NoFocus);
    lblMessage->setGeometry(79, 20, 202, 125);
    lblMessage->setWordWrap(true);
    lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblMessage->setTextFormat(Qt::PlainText);
    QFont font(QStringLiteral("Geneva"));
    font.setPixelSize(12);
    lblMessage->setFont(font);
    canMessage->setGeometry(18, 20, 41, 41);
    setTabOrder(cmdBreak, cmdOk);
    connect(cmdBreak, &QPushButton::clicked, this, &frmYesNo::cmdBreak_Action);
    connect(cmdOk, &QPushButton::clicked, this, &frmYesNo::cmdOk_Action);
}

void frmYesNo::cmdBreak_Action() {
    Close();
}

void frmYesNo::cmdOk_Action() {
    for (const Mode& mode : kModes) {
        if (sMode == QLatin1String(mode.name)) {
            mode.run(*this);
            return;
        }
    }
    // No mode of ours: the question stays until "Abbrechen".
}

void frmYesNo::Close() {
    done(QDialog::Rejected);
}

void frmYesNo::reject() {
    cmdBreak_Action();
}

void frmYesNo::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (event->spontaneous())
        return;
    // A closed question is discarded: the next one gets a new window with empty properties.
    fw::OneWindow<frmYesNo>::forget(this);
    deleteLater();
}
