#include "report/engine/CReportGenerator.h"

#include "report/engine/ReportLine.h"

// The line interpreter: a comment is cut off, a block word opens, closes or runs a block, a line
// of an open block is collected, and any other line begins a page when the position has passed
// the forced break, has its fields replaced and runs the one command it holds.

namespace {

const QString kCarriageReturn = QStringLiteral("\r");
const QString kCaseWhen = QStringLiteral("CASE WHEN");
// Conditions in a row that one line may hold; a line with more is not run.
constexpr int kMaxRewrites = 16;

} // namespace

QString CReportGenerator::Interpreter(ReportLine line, bool pass) {
    // A line that a condition rewrote is interpreted once more, in this loop, as a line of its own;
    // its result is the line's. Each rewrite takes template characters away, so the loop ends.
    for (int rewrites = 0;; ++rewrites) {
        line.trimLeft();
        const int comment = line.find(QStringLiteral("//"));
        if (comment >= 0) {
            line.truncate(comment);
            if (line.isEmpty())
                return QString();
        }
        QString result;
        if (runBlockWord(line, pass, result))
            return result;
        if (collectIntoBlock(line))
            return line.text();
        // The page breaks once for the template's line, not again for its rewrites.
        if (rewrites == 0 && m_run.iPageBreak > 0 && m_run.iKVHTPos >= m_run.iPageBreak &&
            !m_run.bPageBreakOff)
            NextPage(pass);
        replaceFields(line, pass);
        KLen(line);
        if (!line.holds(kCaseWhen))
            break;
        if (rewrites == kMaxRewrites) {
            guard(QStringLiteral("Die Zeile enthält mehr als %1 Bedingungen").arg(kMaxRewrites));
            return QString();
        }
        line = CaseWhen(line);
        if (line.isEmpty())
            return QString();
    }
    return runCommand(line, pass);
}

bool CReportGenerator::runBlockWord(ReportLine& line, bool pass, QString& result) {
    if (line.holds(QStringLiteral("BEGINHeader")))
        result = BEGINHeader(line);
    else if (line.holds(QStringLiteral("ENDHeader")))
        result = ENDHeader(line, pass);
    else if (line.holds(QStringLiteral("BEGINActionLog")))
        result = BEGINActionLog(line);
    else if (line.holds(QStringLiteral("ENDActionLog")))
        result = ENDActionLog(line, pass);
    else if (line.holds(QStringLiteral("BEGINFooter")))
        result = BEGINFooter(line);
    else if (line.holds(QStringLiteral("ENDFooter")))
        result = ENDFooter(line, pass);
    else
        return false;
    return true;
}

bool CReportGenerator::collectIntoBlock(const ReportLine& line) {
    if (m_run.bHeader)
        m_run.sScriptHeader += line.text() + kCarriageReturn;
    else if (m_run.bActionLog)
        m_run.sScriptActionLog += line.text() + kCarriageReturn;
    else if (m_run.bFooter)
        m_run.sScriptFooter += line.text() + kCarriageReturn;
    else
        return false;
    return true;
}

QString CReportGenerator::runCommand(ReportLine& line, bool pass) {
    using Command = QString (CReportGenerator::*)(const ReportLine&);
    static const struct {
        const char* word;
        Command run;
    } commands[] = {
        {"KDrawPicture", &CReportGenerator::KDrawPicture},
        {"KDrawString", nullptr}, // takes the pass as well
        {"KDrawLine", &CReportGenerator::KDrawLine},
        {"KInterpreterElements", nullptr}, // takes the pass as well
        {"KTextFont", &CReportGenerator::KTextFont},
        {"KTextSize", &CReportGenerator::KTextSize},
        {"KTextBold", &CReportGenerator::KTextBold},
        {"KTextItalic", &CReportGenerator::KTextItalic},
        {"KTextUnderline", &CReportGenerator::KTextUnderLine},
        {"KPenColor", &CReportGenerator::KPenColor},
        {"KPenWidth", &CReportGenerator::KPenWidth},
        {"KDateFormat", &CReportGenerator::KDateFormat},
        {"KTimeFormat", &CReportGenerator::KTimeFormat},
        {"KAmountFormat", &CReportGenerator::KAmountFormat},
        {"KADDPos", &CReportGenerator::KADDPos},
        {"KPageBreakOff", nullptr}, // takes the pass as well
        {"KPageBreak", &CReportGenerator::KPageBreak},
        {"KNPos", &CReportGenerator::KNPos},
    };
    for (const auto& command : commands) {
        const QString word = QString::fromLatin1(command.word);
        if (!line.holds(word))
            continue;
        if (word == QLatin1String("KPageBreakOff"))
            return KPageBreakOff(line, pass);
        if (word == QLatin1String("KInterpreterElements"))
            return KInterpreterElements(line, pass);
        if (word == QLatin1String("KDrawString"))
            return KDrawString(line, pass);
        return (this->*command.run)(line);
    }
    return line.text();
}
