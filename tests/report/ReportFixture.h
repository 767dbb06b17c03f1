#pragma once

#include "fw/RecordingSurface.h"
#include "report/engine/CReportGenerator.h"
#include "support/DialogAnswers.h"
#include "support/TempHome.h"

#include <QStringList>
#include <memory>

// A report folder in a temporary home and a generator that previews onto two recording pages:
// the count pass on the thumbnail, the draw pass on the preview. Pages are 500 x 800 points.
class ReportFixture : public TempHome {
protected:
    void SetUp() override;
    void TearDown() override;

    // The report folder, ending with "/".
    QString reports() const;
    // Writes the template (lines joined by CR) as "<name>.krpt" in MacRoman.
    void writeTemplate(const QString& name, const QStringList& lines);
    // Writes the template, runs it as a preview without dialogs and gives the draw pass's draws.
    QStringList run(const QStringList& lines);
    // Answers the print dialog with a PDF file; every other dialog is kept in answers and gets
    // its default.
    void printTo(const QString& pdf);
    // The line results of the run log (both passes, in order).
    QStringList results() const;
    // The draws of that kind ("text", "line", "picture", "clear", "page"), or with the word in
    // them.
    static QStringList drawsWith(const QStringList& draws, const QString& word);

    // Every message of a run is answered and kept.
    std::unique_ptr<DialogAnswers> answers;
    std::shared_ptr<CReportGenerator> generator;
    fw::RecordingSurface preview{500, 800};
    fw::RecordingSurface thumbnail{500, 800};
};
