/*
 * Shows the statistics window and fills it. gatherInputs collects raw values from the database,
 * the options and the totals that mdlMain holds for the current view; StatisticsFigures::compute
 * turns them into captions, and SetInfos writes those into the labels. Showing or activating the
 * window runs this chain again as long as the projects database is open. The texts given to the
 * labels in the constructor are placeholders that stand until the first SetInfos.
 */
#include "projects/frmInfo.h"

#include "common/CTime.h"
#include "common/mdlMain_menus.h"
#include "db/AccessState.h"
#include "db/CProjectSets.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "fw/OneWindow.h"
#include "fw/Text.h"
#include "fw/WindowPlace.h"
#include "log/ActionLog.h"
#include "log/LogTotals.h"
#include "log/mdlMain_totals.h"
#include "projects/StatisticsFigures.h"
#include "projects/mdlMain_projects.h"
#include "view/MainView.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>

namespace {

// Works on a copy of the control's own font, so family and weight stay and just the size becomes a
// fixed 12 pixels.
QFont smallFont(QFont font) {
    font.setPixelSize(12);
    return font;
}

// The view's VAT as the main window shows it, and the part of it that comes on top.
void gatherVat(StatisticsFigures::Inputs& in) {
    // A set takes both VAT figures from SetVat, and vatIncluded keeps its default false. A
    // project's VAT is worked out from amount and taxRate, so gatherInputs must have filled these
    // two, and isSet, before calling.
    if (in.isSet) {
        const SetVat set = SetVat::ofView(mdlMain::sgActiveProjectSet);
        in.vat = set.vat;
        in.vatOnTop = set.vatOnTop;
        return;
    }
    // The option counts as switched on only when it holds -1; with 0 or 1 the amounts are treated
    // as not including VAT.
    in.vatIncluded = mdlMain::LoadOptionInteger(mdlMain::GetProjectKey(mdlMain::sgActiveProject),
                                                QStringLiteral("WithMwSt")) == -1;
    in.vat = mdlMain::VatOf(in.amount, in.taxRate, in.vatIncluded);
    // If VatOf gives 19, the part on top is 19 for amounts without VAT and 0 for amounts that
    // already contain it, so that VAT is not added twice.
    in.vatOnTop = in.vatIncluded ? 0 : in.vat;
}

// Fields that do not apply keep the defaults of Inputs: projectPrice stays 0 for a set, and the
// VAT fields stay 0 and false while the figures are masked.
StatisticsFigures::Inputs gatherInputs() {
    StatisticsFigures::Inputs in;
    CProjects projects;
    in.masked = AccessState::FiguresHidden();
    in.isSet = mdlMain::IsSelectedProjectASet();
    in.recordsInDB = projects.GetNumberOfEntrysInLog(QString());
    in.recordsInView = MainView::RowCount();
    // A set's bookings are counted over the set, a project's over that project alone. Only a
    // project has a general hourly rate to load.
    if (in.isSet) {
        in.recordsInTarget = CProjectSets().CountEntrysInLog(mdlMain::sgActiveProjectSet);
    } else {
        in.recordsInTarget = ActionLog::CountEntrysInLog(mdlMain::sgActiveProject, false);
        in.projectPrice = mdlMain::LoadOptionDouble(
            mdlMain::GetProjectKey(mdlMain::sgActiveProject), QStringLiteral("ProjectPrice"));
    }
    in.amount = mdlMain::dgCompleteAmount;
    // The total time is held as formatted text, so it is turned back into seconds for the
    // divisions per hour and per day.
    in.seconds = CTime::GetSecondsFromFormatedTime(mdlMain::sgCompleteTime);
    in.budget = mdlMain::dgBudget;
    in.taxRate = mdlMain::dgTaxes;
    // Must come after isSet, amount and taxRate are filled, since gatherVat reads them from the
    // same structure.
    if (!in.masked)
        gatherVat(in);
    in.currency = mdlMain::sgCurrency;
    // The percentage is taken from the caption the main window shows, so both windows agree. The
    // cast cuts off decimals: 45.9 becomes 45.
    in.usedShare = int(fw::Text::val(MainView::PercentCaption()));
    in.days = ActionLog::CountDaysInLog();
    in.projectsInDB = projects.CountProjectsInDB();
    in.setsInDB = CProjectSets().CountProjectSetsInDB();
    return in;
}

} // namespace

// Passes a second function that shows the window, which hiddenInstance leaves out.
frmInfo& frmInfo::instance() {
    return fw::OneWindow<frmInfo>::get([] { return new frmInfo; },
                                       [](frmInfo& window) { window.show(); });
}

// A window made here gets no showEvent and so still carries the placeholder texts; the caller must
// run SetInfos before reading captions from the labels.
frmInfo& frmInfo::hiddenInstance() {
    return fw::OneWindow<frmInfo>::get([] { return new frmInfo; });
}

bool frmInfo::exists() {
    return fw::OneWindow<frmInfo>::exists();
}

frmInfo::frmInfo() {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setWindowTitle(QStringLiteral("Informationen"));
    setFixedSize(500, 353);
    // Comes after setFixedSize so that the final size is the one being centred.
    fw::WindowPlace::centre(*this);

    fraDatabase = new QGroupBox(QStringLiteral("Über die KV-Horatally-Datenbank"), this);
    // The box needs its geometry before its first label is made, because label subtracts the box's
    // position.
    fraDatabase->setGeometry(13, 8, 474, 100);
    fraDatabase->setFont(smallFont(fraDatabase->font()));
    lblRecordsInDB =
        label(fraDatabase, 20, 29, QStringLiteral("RDB"),
              QStringLiteral("Dies ist die Anzahl der Buchungen in Ihrer aktuellen Datenbank"));
    lblProjectsInDB =
        label(fraDatabase, 20, 47, QStringLiteral("PDB"),
              QStringLiteral("Dies ist die Anzahl der Projekte in Ihrer aktuellen Datenbank"));
    lblProjectSetsInDB = label(
        fraDatabase, 20, 67, QStringLiteral("PGDB"),
        QStringLiteral("Dies ist die Anzahl der Projektgruppen in Ihrer aktuellen Datenbank"));

    fraProjects =
        new QGroupBox(QStringLiteral("Über die aktuellen Einstellungen im Projekt/Set"), this);
    // The box covers 115 to 337 in window coordinates. The lowest label starts at 311 and is 20
    // high, so it ends at 331; a further row below it needs a taller box and window.
    fraProjects->setGeometry(13, 115, 474, 222);
    fraProjects->setFont(smallFont(fraProjects->font()));
    lblRecordsInProjects = label(
        fraProjects, 20, 135, QStringLiteral("R"),
        QStringLiteral("Dies ist die Anzahl der Buchungen in Ihrem ausgewählten Projekt bzw. in "
                       "der aktuellen Projektgruppe"));
    lblPriceAtHour =
        label(fraProjects, 21, 171, QStringLiteral("P"),
              QStringLiteral("Dies ist der allgemeine Stundensatz in Ihrem ausgewählten Projekt"));
    lblPriceAtHourUST = label(
        fraProjects, 21, 189, QStringLiteral("P2"),
        QStringLiteral("Dies ist der reale Stundensatz in einem Projekt bzw. in einer "
                       "Projektgruppe ohne dem Mehwertsteuerabzug. Dieser reale Stundensatz "
                       "ermittelt sich aus den Daten Ihres Projektes bzw. ihrer Projektgruppe. "
                       "Hier wird letztlich der gesamte Bruttobetrag durch die gesamte Zeit "
                       "geteilt"));
    lblPriceAtHourReal = label(
        fraProjects, 21, 207, QStringLiteral("PR"),
        QStringLiteral("Dies ist der reale Stundensatz in einem Projekt bzw. in einer "
                       "Projektgruppe mit dem Mehwertsteuerabzug. Dieser reale Stundensatz "
                       "ermittelt sich aus den Daten Ihres Projektes bzw. ihrer Projektgruppe. "
                       "Hier wird letztlich der gesamte Nettobetrag durch die gesamte Zeit "
                       "geteilt"));
    lblDaysInProject = label(
        fraProjects, 21, 225, QStringLiteral("D"),
        QStringLiteral("Hier sehen Sie die Anzahl der Tage in Ihren aktuellem Aktionslog an denen "
                       "Buchungen vorhanden sind"));
    lblTimePerDay = label(
        fraProjects, 21, 293, QStringLiteral("TD"),
        QStringLiteral("Dies ist die durchschnittliche Arbeitszeit pro Tag! Die Tage werden über "
                       "die Buchungen in Ihrem aktuellem Aktionslog ermittelt"));
    lblAmountPerDay = label(
        fraProjects, 21, 311, QStringLiteral("AD"),
        QStringLiteral("Hier sehen Sie den aktuellen Nettoumsatz pro Tag in Ihrem Aktionslog"));
    // The rows are ordered by their top value, not by creation: this one, at 153, sits between the
    // bookings of the project at 135 and the hourly rate at 171.
    lblRecordsInView =
        label(fraProjects, 20, 153, QStringLiteral("RV"),
              QStringLiteral("Dies ist die Anzahl der Buchungen in Ihrem aktuellem Aktionslog. Die "
                             "Anzahl ist von Ihren gewählten Einstellungen abhängig"));
    lblRestTimeBudget = label(
        fraProjects, 21, 276, QStringLiteral("RTB"),
        QStringLiteral("Hier sehen Sie die restliche Zeit Ihres aktuellen Projektes bzw. Ihrer "
                       "aktuellen Projektgruppe. Diese wird über den realen Stundensatz (netto) "
                       "und dem Restbudget auf Minutenbasis ermittelt. Die restliche Zeit bezieht "
                       "sich auf die aktuellen Einstellungen in Ihrem Aktionslog"));
    lblRestBudget = label(
        fraProjects, 21, 259, QStringLiteral("RB"),
        QStringLiteral("Dies ist das verbleibende Budget Ihres aktuellen Projektes bzw. Ihrer "
                       "aktuellen Projektgruppe. Das Restbudget bezieht sich auf die aktuellen "
                       "Einstellungen in Ihrem Aktionslog"));
    lblBudget = label(fraProjects, 21, 242, QStringLiteral("B"),
                      QStringLiteral("Dies ist das Budget Ihres aktuellen Projekts bzw. Ihrer "
                                     "aktuellen Projektgruppe"));
}

// A label of the group box, placed by its position in the window.
QLabel* frmInfo::label(QGroupBox* box, int left, int top, const QString& caption,
                       const QString& tip) {
    auto* l = new QLabel(caption, box);
    // Child widgets are placed relative to their parent, so the window position is converted: left
    // 20 and top 29 in the box at 13, 8 become 7 and 21.
    l->setGeometry(left - box->x(), top - box->y(), 460, 20);
    l->setFont(smallFont(l->font()));
    // Captions are shown literally; with QLabel's automatic format, text that looks like markup
    // would be rendered as rich text.
    l->setTextFormat(Qt::PlainText);
    l->setToolTip(tip);
    return l;
}

// Does not check for an open database itself; showEvent and changeEvent do that before calling,
// and other callers must too. Each field of Captions goes to one label, so a new field needs a
// label in the constructor and a line here.
void frmInfo::SetInfos() {
    const StatisticsFigures::Captions c = StatisticsFigures::compute(gatherInputs());
    lblRecordsInDB->setText(c.recordsInDB);
    lblRecordsInView->setText(c.recordsInView);
    lblRecordsInProjects->setText(c.recordsInProjects);
    lblPriceAtHour->setText(c.priceAtHour);
    lblAmountPerDay->setText(c.amountPerDay);
    lblPriceAtHourUST->setText(c.priceAtHourUST);
    lblPriceAtHourReal->setText(c.priceAtHourReal);
    lblTimePerDay->setText(c.timePerDay);
    lblRestTimeBudget->setText(c.restTimeBudget);
    lblBudget->setText(c.budget);
    lblRestBudget->setText(c.restBudget);
    lblDaysInProject->setText(c.daysInProject);
    lblProjectsInDB->setText(c.projectsInDB);
    lblProjectSetsInDB->setText(c.projectSetsInDB);
}

// The figures follow the database; without one (after the quit) the captions stay.
void frmInfo::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (mdlMain::ProjectsDBOpen())
        SetInfos();
}

void frmInfo::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // ActivationChange arrives on gaining and on losing the focus; isActiveWindow lets just the
    // first through, so the figures are renewed when the user comes back to the window.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && mdlMain::ProjectsDBOpen())
        SetInfos();
}

void frmInfo::closeEvent(QCloseEvent* event) {
    // Clearing the menu mark here covers each way of closing, by the title bar as well as by a
    // call to close.
    mdlMain::SetMenuCheck(QStringLiteral("frmInfo"), false);
    QWidget::closeEvent(event);
    // The next use makes a new window.
    fw::OneWindow<frmInfo>::forget(this);
}
