#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// Data access for settings: program price lists, display options, the option store, the plug-in
// list and the version stamp. A caller makes a new object for each use; reading operations append
// their rows behind the placeholder at index 0 of each array.
class CPrefs {
public:
    QList<QString> sProgramName{QString()};
    QList<double> dPrice{0.0};
    QList<bool> bIgnoreProgram{false};
    bool bEndTimeCol = false;
    bool bHideProjectWindow = false;
    bool bPrintWithPrice = false;
    bool bStartTimeCol = false;
    int iStopAfterMinutes = 0;
    QString sBeforeAmount;
    QString sBehindAmount;
    QString sDateFormat;
    QString sTimeFormat;
    double dTaxes = 0;
    QList<QString> sPlugIn{QString()};
    QList<QString> sPlugInPath{QString()};
    // Each plug-in's row key (TKey), which names it while rows come and go.
    QList<double> dPlugInKey{0.0};
    int iPlugInCounter = 0;
    QString sVersionStamp;

    // The statements that create this class's tables in a new database.
    QString GetStructureString(int number) const;
    int GetObjectNumbers() const;

    // Program price list of a project.
    bool AddProgram(const QString& program, double price, bool ignore, double projectKey,
                    bool update);
    QString IsProgramAvailable(const QString& program, double projectKey);
    void EditProgram(const QString& program, double price, bool ignore, double projectKey);
    void DeleteProgram(const QString& program, double projectKey);
    void GetAvailiblePrograms(double projectKey);
    double GetPriceFromAProgram(const QString& program, double projectKey);

    // Display options, the single row of T_SysOptions.
    void SetProgramOptions(bool endTimeCol, bool hideProjectWindow, bool printWithPrice,
                           bool startTimeCol, int stopAfterMinutes, double taxes,
                           const QString& beforeAmount, const QString& behindAmount,
                           const QString& dateFormat, const QString& timeFormat);
    void GetProgramOptions();

    void GetAvailablePlugIns();
    // Sets sVersionStamp, or "Nil" for a database without the version stamp table.
    void GetVersionStamp();

    QString CastToDB(const QString& text);
    QString CastFromDB(const QString& stored);

    // The option store: values are passed as texts, "Null" for a value that is not given.
    void SaveOption(double projectKey, const QString& option, const QString& text,
                    const QString& integer, const QString& dbl);
    double LoadOptionDouble(double projectKey, const QString& option);
    int LoadOptionInteger(double projectKey, const QString& option);
    QString LoadOptionString(double projectKey, const QString& option);
    // Several options of one project in one read, each as LoadOptionInteger and LoadOptionDouble
    // load it; a missing one is left out (both values 0).
    struct OptionNumbers {
        int integer = 0;
        double dbl = 0;
    };
    QHash<QString, OptionNumbers> LoadOptionNumbers(double projectKey, const QStringList& options);
    void DeleteOption(double projectKey, const QString& option, bool all);
    void DeleteAllProjectOptions(double projectKey);
    // Leaves one row per project and option, the one the loads read (the lowest key): files made
    // by earlier versions hold two rows for some options.
    void RemoveSecondOptionRows();

private:
    double GetNewTKey(const QString& table);
};
