#include "exchange/ViewFile.h"

#include "db/mdlMain_options.h"
#include "fw/Encoding.h"
#include "fw/TextEncoder.h"
#include "log/LogRow.h"
#include "log/LogRowSink.h"
#include "log/LogTargets.h"
#include "log/mdlMain_fills.h"
#include "mainwindow/frmMainMenu.h"
#include "mainwindow/mdlKernelExtensionsDesktop_columns.h"
#include "view/MainView.h"
#include "view/mdlMain_view.h"

#include <QFileDevice>
#include <QList>
#include <QPixmap>

#include <utility>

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

// A text written into a file a stretch at a time, with the bytes the text encoded whole would
// have: what the encoding lacks is "?", unless the text held U+001A itself, which keeps the
// encoder's substitute 0x1A wherever it stands. So each 0x1A goes out as "?" with its place
// noted, and is put back at the end should such a text come.
class EncodedFile {
public:
    EncodedFile(fw::Encoding encoding, QFileDevice& out) : m_encoding(encoding), m_out(out) {
        restart();
    }

    void write(const QString& text) {
        m_encoder.append(text);
        QByteArray bytes = m_encoder.takeEncoded();
        for (qsizetype at = bytes.indexOf('\x1a'); at >= 0; at = bytes.indexOf('\x1a', at + 1)) {
            m_substitutes.append(m_written + at);
            bytes[at] = '?';
        }
        m_failed = m_failed || m_out.write(bytes) != bytes.size();
        m_written += bytes.size();
    }
    // Starts the file again, empty.
    void restart() {
        if (m_written > 0)
            m_failed = m_failed || !m_out.seek(0) || !m_out.resize(0);
        m_encoder = fw::TextEncoder(m_encoding);
        m_written = 0;
        m_substitutes.clear();
    }
    // False when a byte did not reach the file.
    bool finish() {
        if (m_encoder.substituteInText()) {
            for (const qint64 at : std::as_const(m_substitutes))
                m_failed = m_failed || !m_out.seek(at) || m_out.write("\x1a", 1) != 1;
        }
        return !m_failed;
    }

private:
    fw::Encoding m_encoding;
    QFileDevice& m_out;
    fw::TextEncoder m_encoder{fw::Encoding::Utf8};
    qint64 m_written = 0;
    // Where a 0x1A was written as "?".
    QList<qint64> m_substitutes;
    bool m_failed = false;
};

// Writes each row of the fill as its line of the file, a stretch of lines at a time.
class Lines final : public LogRowSink {
public:
    Lines(const BookingFile& file, QFileDevice& out) : m_file(file), m_out(file.encoding(), out) {
        begin();
    }

    void add(LogRow&& row) override {
        noteText(row.cells[0]);
        m_file.appendLine(m_text, BookingFile::Row{std::move(row.cells[0]), std::move(row.cells[1]),
                                                   std::move(row.cells[2]), std::move(row.cells[3]),
                                                   std::move(row.cells[4]), row.amount,
                                                   kindOf(row.picture)});
        ++m_rows;
        if (m_text.size() >= kStretch)
            writeText();
    }
    void clear() override {
        m_out.restart();
        begin();
    }

    int rows() const { return m_rows; }
    int textsNotHeld() const { return m_textsNotHeld; }
    const QString& firstNotHeld() const { return m_firstNotHeld; }
    // Writes what waits; false when a byte did not reach the file.
    bool finish() {
        writeText();
        return m_out.finish();
    }

private:
    static constexpr qsizetype kStretch = 1 << 16;

    void begin() {
        m_text = m_file.header() + QLatin1Char('\r');
        m_rows = 0;
        m_textsNotHeld = 0;
        m_firstNotHeld.clear();
    }
    void noteText(const QString& text) {
        if (fw::holds(m_file.encoding(), text))
            return;
        if (m_textsNotHeld++ == 0)
            m_firstNotHeld = text;
    }
    // Keeps the room of the text for the next stretch.
    void writeText() {
        m_out.write(m_text);
        m_text.resize(0);
    }

    const BookingFile& m_file;
    EncodedFile m_out;
    QString m_text;
    int m_rows = 0;
    int m_textsNotHeld = 0;
    QString m_firstNotHeld;
};

// Only looks whether a row comes.
class FirstRow final : public LogRowSink {
public:
    struct Found {};

    void add(LogRow&&) override { throw Found(); }
    void clear() override {}
};

LogView viewOf(BookingFile::Flavour flavour) {
    const bool counter = flavour == BookingFile::Flavour::Horacounter;
    LogView view = frmMainMenu::instance().CurrentLogView();
    view.unattended = true;
    view.kinds = counter ? counterKinds() : storedKinds();
    if (counter)
        view.aggregate = -1;
    return view;
}

void fill(LogRowSink& rows, const LogView& view, bool counter) {
    LogTargets targets;
    targets.rows = &rows;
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

bool ViewFile::hasRows(BookingFile::Flavour flavour) {
    const LogView view = viewOf(flavour);
    if (view.aggregate >= 0)
        return MainView::RowCount() > 0;
    FirstRow first;
    try {
        fill(first, view, flavour == BookingFile::Flavour::Horacounter);
    } catch (const FirstRow::Found&) {
        return true;
    }
    return false;
}

ViewFile ViewFile::write(QFileDevice& out, BookingFile::Flavour flavour, bool masked) {
    const LogView view = viewOf(flavour);
    const BookingFile file(
        flavour,
        mdlKernelExtensionsDesktop::ColumnHeading(view.kinds->actions, view.kinds->programs,
                                                  view.kinds->costs, view.kinds->revenues),
        masked);
    Lines lines(file, out);
    fill(lines, view, flavour == BookingFile::Flavour::Horacounter);
    const bool written = lines.finish();
    return {lines.rows(), written, lines.textsNotHeld(), lines.firstNotHeld()};
}
