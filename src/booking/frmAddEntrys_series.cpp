/*
 * Checks the entries of the booking form when OK is pressed and hands them to SeriesWriter as one
 * series over the ticked weekdays of a period. Writing relies on the checks: dates and amount are
 * read again from their fields and dereferenced without a test, so writeSeries and storedAmount
 * may run only after entriesAcceptable returned true. The ticked weekdays and the period also feed
 * bookedDays, from which the form reckons the lengths it shows, so display and writing start from
 * the same days.
 */
#include "booking/frmAddEntrys.h"

#include "booking/DayCheckBox.h"
#include "booking/SeriesWriter.h"
#include "booking/TypeRadioButton.h"
#include "calc/TextCompletion.h"
#include "common/mdlMain_amounts.h"
#include "common/mdlMain_dates.h"
#include "common/mdlMain_messages.h"
#include "common/mdlMain_readamount.h"
#include "common/mdlMain_times.h"
#include "fw/Cursor.h"
#include "fw/Regional.h"
#include "recording/mdlMain_recording.h"
#include "view/MainView.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cmath>
#include <optional>

namespace {

void message(const QString& text) {
    mdlMain::MsgBox(true, text, QString(), QStringLiteral("KV-Horatally"));
}

std::optional<QDate> readDate(const QString& germanDate) {
    QDate date;
    if (!fw::Regional::readDate(mdlMain::FormatDateToSystem(germanDate), date))
        return std::nullopt;
    return date;
}

SeriesWriter::Weekdays ticked(const QList<DayCheckBox*>& days) {
    // Weekdays count from 1 to 7 here; slot 0 is not filled from the check boxes and keeps its
    // initial value.
    SeriesWriter::Weekdays ticked{};
    for (int i = 1; i <= 7; ++i)
        ticked[i] = days[i]->isChecked();
    return ticked;
}

} // namespace

// OK: the checks in their order, each ending the press with its message, then the series.
void frmAddEntrys::cmdAdd_Action() {
    if (!entriesAcceptable())
        return;
    writeSeries();
    close();
}

bool frmAddEntrys::entriesAcceptable() {
    // A project set has no project to book into: bookings under no project would show nowhere.
    if (mdlMain::sgActiveProject.isEmpty()) {
        message(QStringLiteral("In einer Projektgruppe ist dies nicht möglich!"));
        return false;
    }
    if (!mdlMain::FormatTimeField(*txtTime)) {
        cmdAdd->setEnabled(false);
        return false;
    }
    // A length typed last, with OK pressed by Return, has not left its field yet.
    txtTime_LostFocus();
    // Read before the other checks but reported last, so a fault in period, times, text or amount
    // gets its message first.
    const bool dayTicked = anyDayTicked();
    // The two results have opposite senses: periodAcceptable returns true when all is well,
    // CheckTimes returns true when the times failed.
    if (!periodAcceptable() || CheckTimes(true))
        return false;
    if (!mdlMain::FormatTimeField(*txtTime)) {
        message(QStringLiteral("Sie haben keine gültige Zeit erfasst! Eine gültige Zeit kann die "
                               "Formate 1,5 oder 01:30:00 haben!"));
        return false;
    }
    if (!textAcceptable() || !amountAcceptable())
        return false;
    if (!dayTicked) {
        message(QStringLiteral("Sie haben keinen Tag gewählt! Bitte wählen Sie die Tage an denen "
                               "Buchungen eingetragen werden sollen! "));
        return false;
    }
    return true;
}

bool frmAddEntrys::anyDayTicked() const {
    for (int i = 1; i <= 7; ++i)
        if (m_days[i]->isChecked())
            return true;
    return false;
}

bool frmAddEntrys::periodAcceptable() {
    const std::optional<QDate> first = readDate(txtFrom->text());
    const std::optional<QDate> last = readDate(txtTo->text());
    // Equal dates pass and give a period of one day.
    if (first && last && *first <= *last)
        return true;
    message(QStringLiteral("Sie haben keinen gültigen Zeitraum angegeben!"));
    txtFrom->setFocus(Qt::OtherFocusReason);
    return false;
}

// Blanks alone are no text: they would write bookings without one.
bool frmAddEntrys::textAcceptable() {
    if (!completion->Text().trimmed().isEmpty())
        return true;
    message(QStringLiteral("Bitte erfassen Sie einen Buchungstext!"));
    txtProgram->setFocus(Qt::OtherFocusReason);
    return false;
}

bool frmAddEntrys::amountAcceptable() {
    const std::optional<double> typed = mdlMain::ReadTypedAmount(txtAmount->text());
    if (typed && mdlMain::IsWithinLargestAmount(*typed))
        return true;
    // An amount that was read but is too large gets the limit message; text that is no amount gets
    // the other.
    message(typed ? mdlMain::LargestAmountMessage()
                  : QStringLiteral("Sie haben keinen gültigen Betrag angegeben!"));
    txtAmount->setFocus(Qt::OtherFocusReason);
    return false;
}

int frmAddEntrys::selectedType() const {
    for (TypeRadioButton* type : m_types)
        if (type->isChecked())
            return type->index();
    // With no button checked the type counts as 0, the kind whose amount follows from the times.
    return 0;
}

// Rounded once to the cent. The chosen type decides the kind, whatever sign was typed: a cost
// is stored positive, a revenue negative.
double frmAddEntrys::storedAmount() const {
    // Needs amountAcceptable to have passed, as an unreadable amount has no value to dereference.
    // With type 2 a typed 12.50 becomes -12.50, and a typed -12.50 stays so; type 0 keeps its
    // sign.
    const double amount = mdlMain::ComRound(*mdlMain::ReadTypedAmount(txtAmount->text()));
    switch (selectedType()) {
    case 1:
        return std::abs(amount);
    case 2:
        return -std::abs(amount);
    default:
        return amount;
    }
}

void frmAddEntrys::writeSeries() {
    completion->DropTrailingTakeKey();
    const QString text = completion->Text().trimmed();
    // The trimmed text goes back into the field before hourlyRate reads it there, so the rate is
    // looked up for the same text that is booked.
    completion->setText(text);
    fw::Cursor::setWatch();
    SeriesWriter writer({mdlMain::sgActiveProject, text, txtStartTime->text(), txtEndTime->text(),
                         storedAmount(), selectedType() == 0, hourlyRate()});
    writer.write(*readDate(txtFrom->text()), *readDate(txtTo->text()), ticked(m_days));
    MainView::FillLog(true, QString(), QString(), QString());
    fw::Cursor::setArrow();
}

QList<QDate> frmAddEntrys::bookedDays() const {
    const std::optional<QDate> first = readDate(txtFrom->text());
    const std::optional<QDate> last = readDate(txtTo->text());
    // Called while the fields are still being edited, so an unreadable date gives no days instead
    // of a message.
    if (!first || !last)
        return {};
    return SeriesWriter::days(*first, *last, ticked(m_days));
}
