#include "booking/frmEditData.h"

#include "common/mdlMain_messages.h"
#include "db/CDictionary.h"
#include "db/CProjects.h"
#include "fw/ListBox.h"
#include "fw/Text.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace {

void message(const QString& text) {
    mdlMain::MsgBox(true, text, QString(), QStringLiteral("KV-Horatally"));
}

bool isCompletionKey(int code) {
    return code == 5 || code == 16;
}

// The word before the caret: what follows the last blank. A line break does not end a word.
QString wordBefore(const QString& text, int caret) {
    const QString before = text.left(caret);
    return before.mid(before.lastIndexOf(QLatin1Char(' ')) + 1);
}

int caretOf(const QPlainTextEdit& edit) {
    return edit.textCursor().position();
}

} // namespace

// Templates first (all of them for an empty filter), then, for a word, the dictionary's words
// that begin with it, the most used first. Both lookups are bounded.
void frmEditData::FillTemplates(const QString& filter) {
    m_listFilter = filter;
    lstTemplates->DeleteAllRows();
    CProjects templates;
    templates.GetAvailableTemplates(filter);
    for (qsizetype i = 1; i < templates.sTemplates.size(); ++i)
        lstTemplates->AddRow({templates.sTemplates[i]});
    if (filter.isEmpty())
        return;
    CDictionary dictionary;
    dictionary.GetWords(filter);
    for (qsizetype i = 1; i < dictionary.sWords.size(); ++i)
        lstTemplates->AddRow({dictionary.sWords[i]});
}

void frmEditData::setBookingText(const QString& text, int caret) {
    m_ownEdit = true;
    txtProgram->setPlainText(text);
    QTextCursor cursor = txtProgram->textCursor();
    cursor.setPosition(std::clamp(caret, 0, int(text.size())));
    txtProgram->setTextCursor(cursor);
    m_ownEdit = false;
}

// The list follows the word before the caret; it is read again only when that word changed.
void frmEditData::txtProgram_SelChange() {
    if (bClicked) {
        bClicked = false;
        return;
    }
    if (sKey == 1 || sKey == 4)
        return;
    const QString word = wordBefore(txtProgram->toPlainText(), caretOf(*txtProgram));
    smValue = word;
    if (word != m_listFilter)
        FillTemplates(word);
    if (lstTemplates->ListCount() > 0 && lstTemplates->ListIndex() < 0)
        lstTemplates->setListIndex(0);
}

// The entry replaces the word before the caret.
void frmEditData::takeEntry(const QString& entry, bool withBlank) {
    const QString text = txtProgram->toPlainText();
    const int caret = caretOf(*txtProgram);
    const int n = int(std::min<qsizetype>(smValue.size(), caret));
    iSelStart = caret + int(entry.size()) - n;
    const QString taken = text.left(caret - n) + entry +
                          (withBlank ? QStringLiteral(" ") : QString()) + text.mid(caret);
    setBookingText(taken, int(taken.size()));
}

bool frmEditData::txtProgram_KeyDown(int code) {
    switch (code) {
    case 11:
        PreviousEntryInActionLog();
        return true;
    case 12:
        NextEntryInActionLog();
        return true;
    case 13:
        cmdAddAction();
        return true;
    case 1:
    case 4: {
        const int count = lstTemplates->ListCount();
        if (count == 0)
            return true;
        const int row = lstTemplates->ListIndex();
        if (code == 1)
            lstTemplates->setListIndex(row <= 0 ? count - 1 : row - 1);
        else
            lstTemplates->setListIndex(row < 0 || row >= count - 1 ? 0 : row + 1);
        return true;
    }
    default:
        break;
    }
    if (!isCompletionKey(code))
        return false;
    bInsertedFromDic = true;
    const int row = lstTemplates->ListIndex();
    if (row >= 0)
        takeEntry(lstTemplates->Cell(row, 0), false);
    return true;
}

void frmEditData::txtProgram_KeyUp(int code) {
    sKey = code;
    if (isCompletionKey(code)) {
        FillTemplates(QString());
        smValue.clear();
        if (lstTemplates->ListCount() > 0)
            lstTemplates->setListIndex(0);
        QString text = txtProgram->toPlainText();
        text.remove(QChar(5)).remove(QChar(16));
        if (text.size() == iSelStart)
            setBookingText(text + QLatin1Char(' '), iSelStart + 1);
        else
            setBookingText(text, iSelStart);
    }
    updateDeleteTemplate(lstTemplates->ListIndex());
    const QString text = txtProgram->toPlainText();
    if (!fw::Text::contains(text, QStringLiteral("<br>")))
        return;
    const int caret = caretOf(*txtProgram);
    setBookingText(fw::Text::replaceAll(text, QStringLiteral("<br>"), QStringLiteral("\n")),
                   caret - 3);
}

void frmEditData::updateDeleteTemplate(int row) {
    cmdDeleteTemplate->setEnabled(row >= 0 &&
                                  CProjects().IsTemplateAvailable(lstTemplates->Cell(row, 0)));
}

void frmEditData::lstTemplates_CellClick(int row) {
    if (row < 0)
        return;
    updateDeleteTemplate(lstTemplates->ListIndex() < 0 ? -1 : row);
    takeEntry(lstTemplates->Cell(row, 0), true);
    txtProgram->setFocus();
    bTextChanged = true;
    bClicked = true;
    // The platform reports the caret moved by the click's own change once; that report only
    // clears the mark.
    txtProgram_SelChange();
}

void frmEditData::cmdSaveTemplate_Action() {
    const QString text = txtProgram->toPlainText();
    if (text.isEmpty()) {
        message(QStringLiteral("Sie müssen eine Tätigkeit hinterlegen!"));
        return;
    }
    CProjects templates;
    templates.GetAvailableTemplates(QString());
    for (qsizetype i = 1; i < templates.sTemplates.size(); ++i) {
        if (templates.sTemplates[i].compare(text, Qt::CaseInsensitive) == 0) {
            message(QStringLiteral("Diese Vorlage ist bereits vorhanden"));
            return;
        }
    }
    CProjects().AddNewTemplate(text);
    FillTemplates(QString());
}

void frmEditData::cmdDeleteTemplate_Action() {
    const int row = lstTemplates->ListIndex();
    if (row < 0) {
        message(QStringLiteral("Sie haben keine Vorlage gewählt! Zum löschen müssen Sie eine "
                               "Vorlage wählen!"));
        return;
    }
    CProjects().DeleteTemplate(lstTemplates->Cell(row, 0));
    FillTemplates(QString());
}
