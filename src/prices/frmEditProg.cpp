/*
 * Takes the hourly rate of one entry and checks it before the flow goes on to store it. The opener
 * has to set sProject, and the entry's name in lblName also comes from outside. OK runs EditPrice,
 * which refuses the text, asks about an empty field, or calls mdlMain::EndOfEditProcess. A refusal
 * leaves the window open with the rate selected, so typing replaces it.
 */
#include "prices/frmEditProg.h"

#include "common/CCommonObjects.h"
#include "common/mdlMain_readamount.h"
#include "fw/FieldFit.h"
#include "prices/Controls.h"
#include "prices/PriceText.h"
#include "prices/PricesHooks.h"
#include "prices/mdlMain_editprog.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using prices::message;
using prices::place;

namespace {

// Null while no window exists; the QPointer clears itself when WA_DeleteOnClose deletes the closed
// window.
QPointer<frmEditProg>& current() {
    static QPointer<frmEditProg> window;
    return window;
}

} // namespace

frmEditProg& frmEditProg::instance() {
    if (!current())
        current() = new frmEditProg;
    return *current();
}

bool frmEditProg::exists() {
    return !current().isNull();
}

frmEditProg::frmEditProg()
    : txtEditPrice(place(new QLineEdit(QStringLiteral("0,00"), this), {186, 50, 100, 20},
                         "Bitte erfassen Sie hier den Stundensatz zu dem gewünschten Programm")),
      cmdEditOk(place(new QPushButton(QStringLiteral("OK"), this), {205, 92, 79, 20},
                      "Hier übernehmen Sie den gewünschten Stundensatz")),
      cmdEditBreak(place(new QPushButton(QStringLiteral("Abbrechen"), this), {106, 92, 81, 20},
                         "Hier können Sie den Vorgang beenden")),
      lblEditName(place(new QLabel(QStringLiteral("Name:"), this), {36, 27, 150, 22})),
      lblEditPrice(place(new QLabel(QStringLiteral("Stundensatz:"), this), {36, 53, 150, 22})),
      lblName(place(new QLabel(this), {137, 27, 150, 22})) {
    setAttribute(Qt::WA_DeleteOnClose);
    // CustomizeWindowHint drops the default title bar buttons, and no close button is asked for
    // here.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinimizeButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(QStringLiteral("Programm bearbeiten"));
    setFixedSize(321, 125);
    lblName->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // A name is shown literally, even if it holds something like "<b>", which a label could
    // otherwise take for rich text.
    lblName->setTextFormat(Qt::PlainText);
    // Makes room for the largest amount at the right edge, so the label before the field keeps its
    // place.
    fw::widenToShow(*txtEditPrice, mdlMain::LargestAmountText(), Qt::RightEdge);
    prices::makeBold(cmdEditOk);
    cmdEditOk->setDefault(true);
    setTabOrder(txtEditPrice, cmdEditBreak);
    setTabOrder(cmdEditBreak, cmdEditOk);
    connect(cmdEditOk, &QPushButton::clicked, this, &frmEditProg::cmdEditOk_Action);
    connect(cmdEditBreak, &QPushButton::clicked, this, &frmEditProg::cmdEditBreak_Action);
}

void frmEditProg::cmdEditOk_Action() {
    EditPrice();
}

void frmEditProg::cmdEditBreak_Action() {
    reject();
}

void frmEditProg::Event_Activate() {
    txtEditPrice->setSelection(0, int(txtEditPrice->text().size()));
}

void frmEditProg::changeEvent(QEvent* event) {
    // Only gaining activation selects the rate; losing it raises the same event and must leave the
    // selection alone.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
    QDialog::changeEvent(event);
}

void frmEditProg::refuse(const QString& why) {
    message(why);
    txtEditPrice->setFocus();
    Event_Activate();
}

// A rate is a number from 0 to the largest amount; an empty one is asked about and then stored as
// 0.
void frmEditProg::EditPrice() {
    // The project is checked first, because both the question about an empty rate and the storing
    // below need it.
    if (sProject.isEmpty()) {
        message(QStringLiteral("Sie haben kein Projekt ausgewählt! Wählen Sie ein Projekt!"));
        return;
    }
    const QString text = txtEditPrice->text();
    if (text.isEmpty()) {
        // Nothing is stored on this path. The question gives no answer back, so "OkNoPrice" and
        // the project travel with it and the method ends.
        PricesHooks::hooks().DisplayMessageYesNo(
            QStringLiteral("Sie haben keine Stundensatz angegeben. Es wird der Stundensatz 0 "
                           "verwendet! Sind Sie sicher?"),
            QStringLiteral("Kein Stundensatz erfaßt"), QStringLiteral("OkNoPrice"), sProject);
        return;
    }
    const std::optional<double> rate = PriceText::read(text);
    // Both readers must accept the text. The nullopt test stands before *rate because reading an
    // empty optional is undefined. "-5" is a number for PriceText::read and is refused only by the
    // last test, while "0" passes.
    if (!CCommonObjects::IsNumeric(text) || !rate || *rate < 0) {
        refuse(QStringLiteral("Sie haben keinen sinvollen Stundensatz angegeben"));
        return;
    }
    if (!mdlMain::IsWithinLargestAmount(*rate)) {
        refuse(mdlMain::LargestAmountMessage());
        return;
    }
    // Only the project is handed over; the number read above serves the checks and goes no
    // further.
    mdlMain::EndOfEditProcess(sProject);
}
