#include "report/engine/CReportGenerator.h"

#include "common/mdlMain_display.h"
#include "common/mdlMain_messages.h"
#include "fw/Encoding.h"
#include "fw/MeasuringSurface.h"
#include "fw/PageSurface.h"
#include "fw/PrinterSurface.h"
#include "log/ListedRows.h"
#include "report/engine/Log.h"
#include "report/engine/ReportDialogs.h"
#include "report/engine/ReportLine.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPrinter>
#include <QRegularExpression>

namespace {

// A template larger than this is not read: no report needs it, and it would only fill memory.
constexpr qint64 kMaxTemplateBytes = 32 * 1024 * 1024;
// The run log keeps line results up to this length; what follows is not logged.
constexpr qsizetype kMaxRunLog = 40 * 1024 * 1024;

// A template line holding control characters is binary data, not report language.
bool holdsControlCharacters(const QString& line) {
    for (QChar c : line)
        if ((c.unicode() < 0x20 && c != QLatin1Char('\t')) || c.unicode() == 0x7F)
            return true;
    return false;
}

void letEventsRun() {
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// Marks a generator as running for the length of a run.
class RunningFlag {
public:
    explicit RunningFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~RunningFlag() { m_flag = false; }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;

private:
    bool& m_flag;
};

// The prints under way, in every generator.
int printsUnderWay = 0;

class PrintUnderWay {
public:
    PrintUnderWay() { ++printsUnderWay; }
    ~PrintUnderWay() { --printsUnderWay; }
    PrintUnderWay(const PrintUnderWay&) = delete;
    PrintUnderWay& operator=(const PrintUnderWay&) = delete;
};

} // namespace

bool CReportGenerator::printing() {
    return printsUnderWay > 0;
}

CReportGenerator::CReportGenerator() {
    oCommandos.emplace_back();
    oFields.emplace_back();
    oBlocks.emplace_back();
    AddCommandos();
    AddFields();
    AddBlocks();
}

CReportGenerator::~CReportGenerator() = default;

QString CReportGenerator::templatePath() const {
    return m_sReportPath + m_sReportName;
}

void CReportGenerator::tell(const QString& message) const {
    qCInfo(lcReport).noquote() << m_sReportName << message;
    if (!m_bThumbnail)
        mdlMain::MsgBox(true, message, QString(), QStringLiteral("KV-Horatally"));
}

bool CReportGenerator::readTemplate() {
    static const QRegularExpression lineEnds(QStringLiteral("\r\n|\r|\n"));
    m_lines.clear();
    m_linesRead = false;
    QString text;
    const QFileInfo file(templatePath());
    if (!file.isFile() || file.size() > kMaxTemplateBytes ||
        !fw::readTextFile(file.filePath(), fw::Encoding::MacRoman, text)) {
        tell(QStringLiteral("Der Bericht „%1“ konnte nicht gelesen werden.").arg(m_sReportName));
        return false;
    }
    m_lines = text.split(lineEnds);
    // A final line end closes the last line; it begins no empty one.
    if (!m_lines.isEmpty() && m_lines.last().isEmpty())
        m_lines.removeLast();
    m_linesRead = true;
    return true;
}

void CReportGenerator::Generate() {
    if (running()) {
        qCWarning(lcReport) << "a run is under way: the new one is not started";
        return;
    }
    // Each run asks for its own subject.
    m_sSubject.reset();
    if (!readTemplate())
        return;
    // The run log begins with this template only, so that the tests below see nothing else.
    m_sScript = m_lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
    m_bSubject = m_sScript.contains(QLatin1String("<KVHT-Subject>"), Qt::CaseInsensitive);
    if (!m_bDisplayDialogs || m_bThumbnail) {
        Generate_Start();
        return;
    }
    // The dialogs let events run: a holder that lets the generator go meanwhile keeps it alive
    // here.
    const std::shared_ptr<CReportGenerator> keep = weak_from_this().lock();
    const RunningFlag asking(m_asking);
    if (m_sScript.contains(QLatin1String("<KVHT-Address"), Qt::CaseInsensitive)) {
        ReportDialogs::pickAddress()(*this);
        return;
    }
    if (m_bSubject) {
        ReportDialogs::askSubject()(*this);
        return;
    }
    Generate_Start();
}

void CReportGenerator::setLstActionLog(fw::ListBox* list) {
    m_actionLogRows = list ? std::make_shared<ListedRows>(*list) : nullptr;
}

void CReportGenerator::Generate_Start() {
    if (m_running) {
        qCWarning(lcReport) << "a run is under way: the new one is not started";
        return;
    }
    // A holder that lets the generator go while the run lets events run keeps it alive here.
    const std::shared_ptr<CReportGenerator> keep = weak_from_this().lock();
    RunningFlag running(m_running);
    if (!m_linesRead && !readTemplate())
        return;
    m_run = ReportRunState();
    if (m_actionLogRows)
        m_actionLogRows->refresh();
    m_bookings.reset(m_actionLogRows.get());
    m_run.sActualDateFormat = mdlMain::sgDateFormat;
    m_run.sActualTimeFormat = mdlMain::sgTimeFormat;
    m_run.iPageCount = 1;
    m_countersRead.clear();
    m_countersStored.clear();
    m_counterStops.clear();
    if (m_oPreview) {
        fw::MeasuringSurface measure(m_oPreview->Width(), m_oPreview->Height());
        if (countPass(m_oPreviewThumbnail ? *m_oPreviewThumbnail : measure))
            drawPass(*m_oPreview);
    } else if (std::unique_ptr<QPrinter> printer = fw::PrinterSurface::choose(m_oPrinterSetup)) {
        const PrintUnderWay underWay;
        m_run.printing = true;
        // The count pass draws on paper nothing that the draw pass would have to hide, and the
        // printer begins its job only once the numbers it prints are stored.
        const QSize page = fw::PrinterSurface::pageSize(*printer);
        fw::MeasuringSurface measure(page.width(), page.height());
        if (countPass(measure)) {
            if (std::unique_ptr<fw::PrinterSurface> job =
                    fw::PrinterSurface::start(std::move(printer)))
                drawPass(*job);
        }
    }
    m_linesRead = false;
    tellGuard();
    tellCounters();
}

bool CReportGenerator::countPass(fw::PageSurface& surface) {
    oGraphic = &surface;
    oGraphic->resetStyle();
    LoadScript(true);
    oGraphic = nullptr;
    return m_counterStops.isEmpty() && (!m_run.printing || storeCounters());
}

void CReportGenerator::drawPass(fw::PageSurface& surface) {
    oGraphic = &surface;
    InitPreview(surface);
    startDrawPass();
    LoadScript(false);
    oGraphic = nullptr;
}

// The draw pass makes the pages that the count pass counted: it begins at the top of the first
// page, without blocks and with the page breaks of a new run. The formats the count pass set go
// on, and so do the page count and a guard's note.
void CReportGenerator::startDrawPass() {
    ReportRunState next;
    next.sActualDateFormat = m_run.sActualDateFormat;
    next.sActualTimeFormat = m_run.sActualTimeFormat;
    next.sActualAmountFormat = m_run.sActualAmountFormat;
    next.iPageCount = m_run.iPageCount;
    next.iActualPage = 1;
    next.guardLine = m_run.guardLine;
    next.guardReason = m_run.guardReason;
    next.printing = m_run.printing;
    next.timedOut = m_run.timedOut;
    m_run = std::move(next);
}

void CReportGenerator::LoadScript(bool pass) {
    for (int i = 0; i < m_lines.size() && !m_run.timedOut; ++i) {
        m_run.line = i + 1;
        QString result;
        if (holdsControlCharacters(m_lines[i]))
            guard(QStringLiteral("Die Zeile enthält Steuerzeichen"));
        else
            result = Interpreter(ReportLine(m_lines[i]), pass);
        if (m_sScript.size() < kMaxRunLog)
            m_sScript += result + QStringLiteral("\r\n");
        letEventsRun();
    }
}

void CReportGenerator::guard(const QString& reason) {
    qCWarning(lcReport).noquote() << m_sReportName << "line" << m_run.line << reason;
    if (m_run.guardLine > 0)
        return;
    m_run.guardLine = m_run.line;
    m_run.guardReason = reason;
}

void CReportGenerator::tellGuard() {
    if (m_run.guardLine == 0)
        return;
    tell(QStringLiteral("Der Bericht „%1“ konnte in Zeile %2 nicht ausgeführt werden: %3.")
             .arg(m_sReportName)
             .arg(m_run.guardLine)
             .arg(m_run.guardReason));
}

void CReportGenerator::InitPreview(fw::PageSurface& canvas) {
    canvas.resetStyle();
    canvas.ClearRect(0, 0, canvas.Width(), canvas.Height());
}

void CReportGenerator::SyntaxHighlighting(QTextDocument& text) {
    if (!oSyntaxHighLight)
        oSyntaxHighLight = ReportDialogs::makeHighlighter()();
    if (oSyntaxHighLight)
        oSyntaxHighLight->SyntaxHighlighting(text);
}

void CReportGenerator::SyntaxHighlightingInit() {
    if (!oSyntaxHighLight)
        oSyntaxHighLight = ReportDialogs::makeHighlighter()();
    if (oSyntaxHighLight)
        oSyntaxHighLight->SyntaxHighlightingInit();
}
