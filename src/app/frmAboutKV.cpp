/*
 * Builds the dialog in its constructor, which ends with Event_Open setting the captions. The text
 * comes later: the opener fills sText after instance() has returned, and Event_Activate copies it
 * into the field when the window becomes active. Both buttons close the window, and closing
 * deletes it, so a reference from instance() must not be kept beyond that.
 */
#include "app/frmAboutKV.h"

#include "app/MakerWebSite.h"
#include "fw/Desktop.h"
#include "fw/OneWindow.h"

#include <QEvent>
#include <QHash>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The program's German texts for the window's localisable constants; a key without one keeps its
// default.
QString localised(const QString& key, const QString& fallback) {
    static const QHash<QString, QString> german = {
        {QStringLiteral("frmAboutKV.kAboutKV"), QStringLiteral("Über Korvane")},
        {QStringLiteral("frmAboutKV.kMoreInfos"), QStringLiteral("Mehr Infos")},
    };
    return german.value(key, fallback);
}

// Returns the control with its own type, so the constructor can create and place each one in its
// initialiser list. The font is set in pixels to match the fixed geometry.
template <class Control> Control* placed(Control* control, int left, int top, int w, int h) {
    QFont font = control->font();
    font.setPixelSize(12);
    control->setFont(font);
    control->setGeometry(left, top, w, h);
    return control;
}

} // namespace

frmAboutKV& frmAboutKV::instance() {
    return fw::OneWindow<frmAboutKV>::get([] { return new frmAboutKV; });
}

bool frmAboutKV::exists() {
    return fw::OneWindow<frmAboutKV>::exists();
}

frmAboutKV::frmAboutKV()
    : txtAbout(placed(new QPlainTextEdit(this), 8, 8, 284, 226)),
      cmdOk(placed(new QPushButton(QStringLiteral("Ok"), this), 196, 255, 91, 20)),
      cmdHomepage(placed(new QPushButton(QStringLiteral("Mehr Infos"), this), 13, 255, 91, 20)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setWindowTitle(QStringLiteral("Über Korvane"));
    setMinimumSize(64, 64);
    // The largest size is also the opening size: the window can be made smaller, down to 64 by 64,
    // but not larger.
    setMaximumSize(300, 286);
    resize(300, 286);

    txtAbout->setReadOnly(true);
    txtAbout->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtAbout->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtAbout->setStyleSheet(QStringLiteral("color: black; background: white;"));
    // Escape presses the cancel button, Return the default button.
    cmdOk->setAutoDefault(false);
    // As cmdOk is no auto-default button, Return presses this one even while cmdOk has the focus.
    cmdHomepage->setDefault(true);
    setTabOrder(txtAbout, cmdOk);
    setTabOrder(cmdOk, cmdHomepage);
    connect(cmdOk, &QPushButton::clicked, this, &frmAboutKV::cmdOk_Action);
    connect(cmdHomepage, &QPushButton::clicked, this, &frmAboutKV::cmdHomepage_Action);
    Event_Open();
}

void frmAboutKV::Event_Open() {
    setWindowTitle(
        localised(QStringLiteral("frmAboutKV.kAboutKV"), QStringLiteral("About Korvane")));
    cmdHomepage->setText(
        localised(QStringLiteral("frmAboutKV.kMoreInfos"), QStringLiteral("More Infos")));
}

void frmAboutKV::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The same event also reports the loss of activation, which must not set the text again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

void frmAboutKV::Event_Activate() {
    if (sText.isEmpty())
        return;
    // The paragraphs are separated by carriage returns.
    QString text = sText;
    // Pairs are replaced first: the other way round, "a\r\nb" would become "a\n\nb", with an empty
    // line between. sText itself stays as the opener set it.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    txtAbout->setPlainText(text);
}

void frmAboutKV::cmdOk_Action() {
    close();
}

void frmAboutKV::cmdHomepage_Action() {
    const QUrl home = MakerWebSite();
    // Without a web site set, the button just closes the window.
    if (!home.isEmpty())
        fw::Desktop::openUrl(home);
    close();
}
