#include "report/engine/CReportGenerator.h"

#include "fw/PageSurface.h"
#include "report/engine/ReportLine.h"
#include "report/engine/ReportNumbers.h"

#include <QCoreApplication>

// Header and footer blocks, drawn again on every new page, and the page breaks.

namespace {

// Room a page keeps at its bottom when page breaks are switched off.
constexpr int kBottomRoom = 25;

} // namespace

QString CReportGenerator::BEGINHeader(const ReportLine&) {
    m_run.bHeader = true;
    return QString();
}

QString CReportGenerator::ENDHeader(const ReportLine&, bool pass) {
    StartHeaderScript(pass);
    return QString();
}

QString CReportGenerator::BEGINFooter(const ReportLine& line) {
    const qsizetype equals = line.text().indexOf(QLatin1Char('='));
    const int position = equals < 0 ? 0 : ReportNumbers::integer(line.text().mid(equals + 1));
    m_run.iKVHTPos = position;
    m_run.iKVHTPosBeginFooter = position;
    m_run.bFooter = true;
    return QString();
}

QString CReportGenerator::ENDFooter(const ReportLine&, bool pass) {
    StartFooterScript(pass);
    return QString();
}

void CReportGenerator::StartHeaderScript(bool pass) {
    m_run.bHeader = false;
    runScript(m_run.sScriptHeader, pass);
}

void CReportGenerator::StartFooterScript(bool pass) {
    m_run.bFooter = false;
    runScript(m_run.sScriptFooter, pass);
}

// Header and footer lines run with the pass's flag; while they run no page begins, so a break
// that a header or footer line would start cannot begin the page again and again.
void CReportGenerator::runScript(const QString& script, bool pass) {
    QStringList lines = script.split(QLatin1Char('\r'));
    lines.removeLast(); // every collected line ends with CR
    ++m_run.furnitureDepth;
    for (const QString& line : lines) {
        Interpreter(ReportLine(line), pass);
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
    }
    --m_run.furnitureDepth;
}

void CReportGenerator::NextPage(bool pass) {
    if (m_run.furnitureDepth > 0) {
        guard(QStringLiteral("Ein Seitenumbruch im Kopf- oder Fußbereich wurde übergangen"));
        return;
    }
    if (pass)
        m_run.iPageCount = ReportNumbers::add(m_run.iPageCount, 1);
    else
        oGraphic->NextPage();
    m_run.iActualPage = ReportNumbers::add(m_run.iActualPage, 1);
    m_run.iKVHTPos = m_run.iKVHTPosBeginPage2 != 0 ? m_run.iKVHTPosBeginPage2 : m_run.iKVHTPosBegin;
    m_run.furnitureBoxes.clear();
    m_run.rowsOnPage = 0;
    StartHeaderScript(pass);
    StartFooterScript(pass);
}

QString CReportGenerator::KPageBreak(const ReportLine& line) {
    m_run.iPageBreak = ReportNumbers::integer(ReportNumbers::afterEquals(line.text()));
    return QString();
}

QString CReportGenerator::KPageBreakOff(const ReportLine& line, bool pass) {
    const QString value = ReportNumbers::afterEquals(line.text()).trimmed();
    m_run.bPageBreakOff = value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
    if (m_run.bPageBreakOff &&
        (ReportNumbers::add(m_run.iKVHTPos, kBottomRoom) >= oGraphic->Height() ||
         (m_run.iPageBreak >= 1 && m_run.iKVHTPos >= m_run.iPageBreak)))
        NextPage(pass);
    return line.text();
}
