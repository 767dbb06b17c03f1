#include "report/authoring/frmReportEditor.h"

#include "fw/ListBox.h"
#include "report/engine/CReportGenerator.h"

#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QTextCursor>

namespace {

const QString kSeparator = QStringLiteral("----------------------");

bool isWord(const QString& row) {
    return !row.isEmpty() && !row.contains(QLatin1String("--"));
}

// The description of a word: each catalogue is searched to its end, a later match wins.
template <typename Record, typename Word>
void describe(const std::vector<Record>& records, Word word, const QString& row,
              QString& description) {
    for (std::size_t i = 1; i < records.size(); ++i)
        if ((records[i].*word)().compare(row, Qt::CaseInsensitive) == 0)
            description = records[i].sDescription();
}

} // namespace

// The commands, the block words and the fields, each group in catalogue order.
void frmReportEditor::fillNavigator() {
    fw::ListBox& list = *lstObjectNavigator;
    const QSignalBlocker quiet(list);
    list.DeleteAllRows();
    for (std::size_t i = 1; i < oReportGenerator->oCommandos.size(); ++i)
        list.AddRow({oReportGenerator->oCommandos[i].sCommando()});
    list.AddRow({kSeparator});
    for (std::size_t i = 1; i < oReportGenerator->oBlocks.size(); ++i)
        list.AddRow({oReportGenerator->oBlocks[i].sBlock()});
    list.AddRow({kSeparator});
    for (std::size_t i = 1; i < oReportGenerator->oFields.size(); ++i)
        list.AddRow({oReportGenerator->oFields[i].sField()});
    list.setListIndex(-1);
}

QString frmReportEditor::selectedWord() const {
    const int row = lstObjectNavigator->ListIndex();
    return row < 0 ? QString() : lstObjectNavigator->Cell(row, 0);
}

void frmReportEditor::lstObjectNavigator_Change() {
    const QString row = selectedWord();
    QString description;
    if (isWord(row)) {
        describe(oReportGenerator->oCommandos, &stCommandos::sCommando, row, description);
        describe(oReportGenerator->oFields, &stFields::sField, row, description);
        describe(oReportGenerator->oBlocks, &stBlocks::sBlock, row, description);
    }
    description.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    txtDescription->setPlainText(description);
}

// The double-click takes a snapshot first and colours the whole text anew; it marks the report
// unsaved also when a separator row inserted nothing.
void frmReportEditor::lstObjectNavigator_DoubleClick() {
    HandleRollbackFiles(false, false);
    bReload = false;
    const QString word = selectedWord();
    if (isWord(word)) {
        {
            const QScopedValueRollback<bool> quiet(m_quiet, true);
            insertWord(word);
        }
        rememberText();
        colourAnew();
    }
    bSaved = false;
}

// The word goes in at the caret, in front of a selection, which stays selected; the caret
// follows the word.
void frmReportEditor::insertWord(const QString& word) {
    if (!isWord(word))
        return;
    QTextCursor at(txtSourceCode->document());
    at.setPosition(txtSourceCode->textCursor().selectionStart());
    at.insertText(word);
}

// Home moves up, End down, each wrapping around; no selection counts as before the first row.
void frmReportEditor::moveNavigatorSelection(int step) {
    fw::ListBox& list = *lstObjectNavigator;
    const int count = list.ListCount();
    if (count == 0)
        return;
    int row = list.ListIndex() + step;
    if (row < 0)
        row = count - 1;
    else if (row >= count)
        row = 0;
    list.setListIndex(row);
    list.scrollToItem(list.topLevelItem(row));
}
