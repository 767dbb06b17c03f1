#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;

// The statistics window "Informationen": counts of the database and figures of the active
// project or set and the main window's current view. The figures are computed when the window
// opens, when it becomes active and on SetInfos, never while it paints.
class frmInfo : public QWidget {
    Q_OBJECT
public:
    static frmInfo& instance();
    static bool exists();
    // The instance; when there is none it is made without being shown (a report reads its
    // figures from it).
    static frmInfo& hiddenInstance();

    QGroupBox* fraDatabase;
    QLabel* lblRecordsInDB;
    QLabel* lblProjectsInDB;
    QLabel* lblProjectSetsInDB;
    QGroupBox* fraProjects;
    QLabel* lblRecordsInProjects;
    QLabel* lblPriceAtHour;
    QLabel* lblPriceAtHourUST;
    QLabel* lblPriceAtHourReal;
    QLabel* lblDaysInProject;
    QLabel* lblTimePerDay;
    QLabel* lblAmountPerDay;
    QLabel* lblRecordsInView;
    QLabel* lblRestTimeBudget;
    QLabel* lblRestBudget;
    QLabel* lblBudget;

    // Recomputes every figure and writes the captions.
    void SetInfos();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    frmInfo();
    QLabel* label(QGroupBox* box, int left, int top, const QString& caption, const QString& tip);
};
