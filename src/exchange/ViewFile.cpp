#include "exchange/ViewFile.h"

#include "db/mdlMain_options.h"
#include "fw/TextEncoder.h"
#include "log/LogRow.h"
#include "log/LogRowSink.h"
#include "log/LogTargets.h"
#include "log/mdlMain_fills.h"
#include "mainwindow/frmMainMenu.h"
#include "mainwindow/mdlKernelExtensionsDesktop_columns.h"
#include "view/mdlMain_view.h"

#include <QPixmap>

namespace {

// Pictures of the export's own list: only their identity tells the kind of a row.
struct KindPictures {
    QPixmap text, textCalc, costs, exchange;
};

const KindPictures& kindPictures() {
    static const KindPictures pictures;
    return pictures;
}

bool optionOn(const char* name) {
    return mdlMain::LoadOptionInteger(0, QString::fromLatin1(name)) == -1;
}

LogKinds storedKinds() {
    return {optionOn("FilterViewCosts"), optionOn("FilterViewExchanges"),
            optionOn("FilterActionsOnly"), optionOn("FilterProgramsOnly")};
}

// The counter takes activities and costs booking by booking, and revenues when the view shows
// them.
LogKinds counterKinds() {
    return {true, optionOn("FilterViewExchanges"), true, false};
}

BookingFile::Kind kindOf(const QPixmap* picture) {
    const KindPictures& p = kindPictures();
    if (picture == &p.text || picture == &p.textCalc)
        return BookingFile::Kind::Activity;
    if (picture == &p.costs)
        return BookingFile::Kind::Cost;
    if (picture == &p.exchange)
        return BookingFile::Kind::Revenue;
    return BookingFile::Kind::Program;
}

// Writes each row of the fill as its line of the file, encoded a stretch of lines at a time:
// the file never stands whole as characters.
class Lines final : public LogRowSink {
public:
    explicit Lines(const BookingFile& file) : m_file(file) { begin(); }

    void add(LogRow&& row) override {
        m_file.appendLine(m_text, BookingFile::Row{std::move(row.cells[0]), std::move(row.cells[1]),
                                                   std::move(row.cells[2]), std::move(row.cells[3]),
                                                   std::move(row.cells[4]), row.amount,
                                                   kindOf(row.picture)});
        ++m_rows;
        if (m_text.size() >= kStretch)
            encodeText();
    }
    void clear() override { begin(); }

    int rows() const { return m_rows; }
    QByteArray bytes() {
        encodeText();
        return m_encoder.bytes();
    }

private:
    static constexpr qsizetype kStretch = 1 << 16;

    void begin() {
        m_encoder = fw::TextEncoder(m_file.encoding());
        m_text = m_file.header() + QLatin1Char('\r');
        m_rows = 0;
    }
    // Keeps the room of the text for the next stretch.
    void encodeText() {
        m_encoder.append(m_text);
        m_text.resize(0);
    }

    const BookingFile& m_file;
    fw::TextEncoder m_encoder{fw::Encoding::Utf8};
    QString m_text;
    int m_rows = 0;
};

void fill(Lines& lines, const LogView& view, bool counter) {
    LogTargets targets;
    targets.rows = &lines;
    const KindPictures& p = kindPictures();
    targets.pictures = {&p.text, &p.textCalc, &p.costs, &p.exchange};
    targets.allTimeCells = true;
    if (counter) {
        targets.dateFormat = QStringLiteral("30.05.2003");
        targets.timeFormat = QStringLiteral("hh:mm:ss");
    }
    if (view.aggregate >= 0)
        mdlMain::FillRecordedProgramsAggregate(targets, view, view.activeProjectSet,
                                               mdlMain::sgStartDateView, mdlMain::sgStartTimeView,
                                               mdlMain::sgEndTimeView);
    else
        mdlMain::FillRecordedPrograms(targets, view, view.activeProjectSet, false,
                                      mdlMain::sgStartDateView, mdlMain::sgStartTimeView,
                                      mdlMain::sgEndTimeView);
}

} // namespace

ViewFile ViewFile::write(BookingFile::Flavour flavour, bool masked) {
    const bool counter = flavour == BookingFile::Flavour::Horacounter;
    LogView view = frmMainMenu::instance().CurrentLogView();
    view.unattended = true;
    view.kinds = counter ? counterKinds() : storedKinds();
    if (counter)
        view.aggregate = -1;
    const BookingFile file(
        flavour,
        mdlKernelExtensionsDesktop::ColumnHeading(view.kinds->actions, view.kinds->programs,
                                                  view.kinds->costs, view.kinds->revenues),
        masked);
    Lines lines(file);
    fill(lines, view, counter);
    return {lines.rows(), lines.bytes()};
}
