#pragma once

#include "fw/PageSurface.h"
#include "fw/PrinterSetup.h"
#include "report/engine/CatalogueRecord.h"
#include "report/engine/ReportBookings.h"
#include "report/engine/ReportRunState.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class QTextDocument;
class ReportLine;
class ViewRows;
namespace fw {
class ListBox;
} // namespace fw

// The report engine: runs a report template (a text file in the report language) twice, a count
// pass and a draw pass, onto a print job or onto preview pages, and carries the catalogue of the
// language's keywords. A caller fills the public properties and calls Generate. A generator
// serves one run at a time and its properties are not changed while it runs (running()); a
// generator held by a std::shared_ptr stays alive until its run ends, even when its holder lets it
// go during the run.
class CReportGenerator : public std::enable_shared_from_this<CReportGenerator> {
public:
    using stCommandos = ::stCommandos;
    using stFields = ::stFields;
    using stBlocks = ::stBlocks;

    CReportGenerator();
    virtual ~CReportGenerator();
    CReportGenerator(const CReportGenerator&) = delete;
    CReportGenerator& operator=(const CReportGenerator&) = delete;

    // Starts a run: with dialogs allowed, the address book (when the template names an address)
    // or the subject window (when it names the subject) comes first and continues the run.
    virtual void Generate();
    // The run proper, without dialogs.
    virtual void Generate_Start();
    // A run is under way: from Generate, through the dialogs that continue it, until it ends.
    bool running() const { return m_running || m_asking; }
    // A generator prints: from the printer chosen until its pages have gone to it.
    static bool printing();
    // A report's name, which names its resource folder too: its file name without the first
    // ".krpt", trimmed.
    static QString nameOf(const QString& fileName);
    // Creates "Reports/" in the database folder when missing; a new database also gets "Global
    // Resources/" with empty invoice and offer counters, which no later start makes again. Copies
    // the reports delivered with the program ("Resources/Reports") that are not there yet and
    // renews copies that still hold a template an earlier version delivered.
    virtual void CreateReportFolder();
    // Prepares a preview page: black, the desktop font at 12 points, pen width 1, no styles, and
    // the page cleared.
    virtual void InitPreview(fw::PageSurface& canvas);
    // The report editor's colouring of template text, done by a colouring object made on first
    // use.
    virtual void SyntaxHighlighting(QTextDocument& text);
    virtual void SyntaxHighlightingInit();

    const QString& sReportName() const { return m_sReportName; }
    void setSReportName(const QString& name) { m_sReportName = name; }
    // The report folder, ending with "/".
    const QString& sReportPath() const { return m_sReportPath; }
    void setSReportPath(const QString& path) { m_sReportPath = path; }
    // The rows of the run: those the list holds, as they stand when the run reads them.
    void setLstActionLog(fw::ListBox* list);
    // The rows of the run: every row of a view, however many it holds.
    void setActionLogRows(std::shared_ptr<ViewRows> rows) { m_actionLogRows = std::move(rows); }
    void setOPrinterSetup(const fw::PrinterSetup& setup) { m_oPrinterSetup = setup; }
    // The name of the project or set the run reports on, whatever subject is typed.
    const QString& sProjectName() const { return m_sProjectName; }
    void setSProjectName(const QString& name) { m_sProjectName = name; }
    // The subject the subject window took for the run under way, else the project name.
    QString sSubject() const { return m_sSubject.value_or(m_sProjectName); }
    void setSSubject(const QString& subject) { m_sSubject = subject; }
    const QString& sCurrency() const { return m_sCurrency; }
    void setSCurrency(const QString& currency) { m_sCurrency = currency; }
    bool bSubject() const { return m_bSubject; }
    bool bThumbnail() const { return m_bThumbnail; }
    void setBThumbnail(bool on) { m_bThumbnail = on; }
    bool bDisplayDialogs() const { return m_bDisplayDialogs; }
    void setBDisplayDialogs(bool on) { m_bDisplayDialogs = on; }
    // Amounts hidden (Silent Mode): every field that reads an amount, a rate or a share of the
    // budget prints its mask.
    void setBAmountsHidden(bool hidden) { m_bAmountsHidden = hidden; }
    // With a preview set, a run draws its count pass on the thumbnail and its draw pass on the
    // preview instead of printing.
    fw::PageSurface* oPreview() const { return m_oPreview; }
    void setOPreview(fw::PageSurface* preview) { m_oPreview = preview; }
    fw::PageSurface* oPreviewThumbnail() const { return m_oPreviewThumbnail; }
    void setOPreviewThumbnail(fw::PageSurface* thumbnail) { m_oPreviewThumbnail = thumbnail; }

    // The figures of the view, as texts.
    QString sActionLogCompleteTime, sActionLogCompleteAmount, sActionLogCompleteTax,
        sActionLogCompleteTaxes, sActionLogCompleteAmountWithTaxes, sBudget, sBudgetAvailable,
        sBudgetPercent, sBudgetAvailablePercent;
    // The invoice address picked for the run.
    QString sAddressTitle, sAddressFirstName, sAddressLastName, sAddressCompany, sAddress1,
        sAddress2, sAddressCountry, sAddressZipCode, sAddressPlace;

    // The run log: the template's lines as read for this run, then every line's result, each
    // followed by CR LF.
    const QString& sScript() const { return m_sScript; }
    // The state the last run left (positions, page counters, formats).
    const ReportRunState& run() const { return m_run; }

    // The keyword catalogue; position 0 of each holds an empty record.
    std::vector<stCommandos> oCommandos;
    std::vector<stFields> oFields;
    std::vector<stBlocks> oBlocks;

private:
    void AddCommandos();
    void AddFields();
    void AddBlocks();

    // The run (CReportGenerator_run.cpp).
    bool readTemplate();
    // The count pass; true when the draw pass may follow, the counters it advanced stored first
    // for a print.
    bool countPass(fw::PageSurface& surface);
    void drawPass(fw::PageSurface& surface);
    void startDrawPass();
    void LoadScript(bool pass);
    void guard(const QString& reason);
    void tellGuard();
    void tell(const QString& message) const;
    QString templatePath() const;

    // The interpreter (CReportGenerator_interpreter.cpp).
    QString Interpreter(ReportLine line, bool pass);
    bool runBlockWord(ReportLine& line, bool pass, QString& result);
    bool collectIntoBlock(const ReportLine& line);
    void replaceFields(ReportLine& line, bool pass);
    QString runCommand(ReportLine& line, bool pass);

    // Header, footer and pages (CReportGenerator_pages.cpp).
    QString BEGINHeader(const ReportLine& line);
    QString ENDHeader(const ReportLine& line, bool pass);
    QString BEGINFooter(const ReportLine& line);
    QString ENDFooter(const ReportLine& line, bool pass);
    void StartHeaderScript(bool pass);
    void StartFooterScript(bool pass);
    void runScript(const QString& script, bool pass);
    void NextPage(bool pass);
    QString KPageBreak(const ReportLine& line);
    QString KPageBreakOff(const ReportLine& line, bool pass);

    // Drawing and text (CReportGenerator_drawing.cpp).
    QString KDrawString(const ReportLine& line, bool pass);
    QString drawText(const QString& text, int x, int y, int wrap, bool pass);
    bool placed(const QRectF& box);
    bool placed(const fw::PageSurface::TextLine& line);
    bool roomFor(double bottom, bool clearOfFurniture);
    void moveBelow(const QString& text, int wrap);
    double wrappedRows(const QString& text, int wrap) const;
    QString KDrawLine(const ReportLine& line);
    QString KDrawPicture(const ReportLine& line);
    QString KTextFont(const ReportLine& line);
    QString KTextSize(const ReportLine& line);
    QString KTextBold(const ReportLine& line);
    QString KTextItalic(const ReportLine& line);
    QString KTextUnderLine(const ReportLine& line);
    QString KPenColor(const ReportLine& line);
    QString KPenWidth(const ReportLine& line);
    QString KADDPos(const ReportLine& line);
    QString KNPos(const ReportLine& line);
    QString KDateFormat(const ReportLine& line);
    QString KTimeFormat(const ReportLine& line);
    QString KAmountFormat(const ReportLine& line);

    // The action-log block (CReportGenerator_actionlog.cpp).
    QString BEGINActionLog(const ReportLine& line);
    QString ENDActionLog(const ReportLine& line, bool pass);
    bool StartActionLogScript(bool pass);
    void StartActionLogScriptGetGroupValues();
    static void setGroupAmounts(ReportGroup& group, double taxes, double vatOnTop);
    void setProjectGroupAmounts(ReportGroup& group, double projectKey);
    void setViewGroupAmounts(ReportGroup& group);
    qint64 rowEstimate(const QStringList& lines) const;
    bool rowBeginsPage(qint64 rowHeight) const;
    void runRow(const QStringList& lines, bool pass);
    bool tryRow(const QStringList& lines, bool pass, bool& ran);
    void tellTimeOut();

    // Expressions and the keyword listing (CReportGenerator_expressions.cpp).
    struct ListingPlace {
        int x = 0;
        int y = 0;
        int wrap = 400;
    };
    void KLen(ReportLine& line);
    ReportLine CaseWhen(const ReportLine& line);
    QString KInterpreterElements(const ReportLine& line, bool pass);
    static ListingPlace readPlace(const ReportLine& line);
    void listingHeading(const QString& heading, const ReportLine& line, bool pass,
                        ListingPlace& place);
    void listingEntry(const QString& keyword, const QString& description, const ReportLine& line,
                      bool pass, ListingPlace& place);
    void ExecuteInterpreterElements(const QString& text, bool pass, const ReportLine& line,
                                    ListingPlace& place);

    // The list's fields (CReportGenerator_logfields.cpp).
    static QString plainNumber(double value);
    static QString groupedAmount(double value);
    double amountOfCell(const QString& cell) const;
    QString ActionLogFormatTime(const QString& text) const;
    QString ActionLogFormatTimeWithoutCheck(const QString& text) const;
    QString ActionLogFormatTimeToLong(const ReportBookings::Booking& booking,
                                      const QString& duration) const;
    void replaceActionLogFields(ReportLine& line);
    void replaceDateParts(ReportLine& line, const QString& which, const QString& date);
    void replaceProjectFields(ReportLine& line, int row);
    void replaceCalculatedFields(ReportLine& line);

    // Fields (CReportGenerator_fields.cpp).
    void KVHTSpace(ReportLine& line);
    void GetAmountCommands(ReportLine& line, const QString& tag, const QString& value);
    // A rate or a share of the budget, or while amounts are hidden its mask: "x" and the unit
    // that the value carries ("x%" for "19%").
    QString shownRate(const QString& value, const QString& unit = {}) const;
    QString GetTokensForFillRow(int width, const QString& text, const QString& token);
    int fillCount(const QString& fill, double each, double room, int most) const;
    double widthUpTo(const QString& text, double limit);
    void replaceAddressFields(ReportLine& line);
    QString KVHTActualDate() const;
    QString KVHTActualMonth() const;

    // Counters (CReportGenerator_counters.cpp).
    void KVHTLoad(ReportLine& line, bool pass);
    bool loadCounter(ReportLine& line, int start, bool pass);
    QString counterValue(const QString& name, bool advance, bool pass);
    std::optional<QString> currentCounter(const QString& name, const QString& path);
    QString counterPath(const QString& name);
    bool storeCounters();
    // What the user does so that the counter gives a number again: pastHighest when it has given
    // its highest one.
    QString counterAdvice(const QString& name, const QString& path, bool pastHighest) const;
    void stopCounter(const QString& reason);
    void tellCounters();
    // The report's own resource folder: its name (nameOf), then " Resources/".
    QString resourceFolder() const;

    QString m_sReportName;
    QString m_sReportPath;
    std::shared_ptr<ViewRows> m_actionLogRows;
    fw::PrinterSetup m_oPrinterSetup;
    QString m_sProjectName;
    std::optional<QString> m_sSubject;
    QString m_sCurrency;
    bool m_bSubject = false;
    bool m_bThumbnail = false;
    bool m_bDisplayDialogs = false;
    fw::PageSurface* m_oPreview = nullptr;
    fw::PageSurface* m_oPreviewThumbnail = nullptr;
    std::unique_ptr<CReportGenerator> oSyntaxHighLight;
    bool m_bAmountsHidden = false;

    stCommandos AddCommando;
    stFields AddField;
    stBlocks AddBlock;

    QString m_sScript;
    ReportRunState m_run;
    ReportBookings m_bookings;
    fw::PageSurface* oGraphic = nullptr;
    // The template as read for the run under way; read anew by each run.
    QStringList m_lines;
    bool m_linesRead = false;
    bool m_running = false;
    // Generate's dialogs are open and continue the run.
    bool m_asking = false;
    // The counters of the run under way, by path: as their files held them when the run first
    // read them, and as the print stored them. Kept apart from the run state, which a row tried
    // and sent to the next page winds back.
    QHash<QString, QString> m_countersRead;
    QHash<QString, QString> m_countersStored;
    // Why the run stops before its draw pass: a counter that cannot be read, advanced or stored.
    QStringList m_counterStops;
};
