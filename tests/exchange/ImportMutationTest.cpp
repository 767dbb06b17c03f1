/*
 * Feeds damaged files to the import and damaged sources to the converters, 120 rounds each.
 * Mutations makes one random change to a well-formed sample per round, and the tests check that
 * the outcome is all or nothing: no message, or a message with the bookings as they were. The
 * generator has a fixed seed and one state that runs through all rounds, so repeating a round
 * means running those before it too. Bookings pile up or are replaced from round to round, which
 * is why each comparison takes its own list beforehand.
 */
#include "exchange/CConvert.h"
#include "exchange/ImportFixture.h"
#include "exchange/mdlMain_import.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

#include <random>

using namespace mdlMain;

namespace {

// The rows cover all four letters, and the second holds doubled quotes, a ";" and a CR inside its
// quoted text, so a change can hit the places where a row's end is hardest to find.
const QByteArray kBookingFile =
    "Programme/Tätigkeiten/Kosten/Erträge;Datum;Start;Ende;Zeit;Betrag;Buchungstyp (P/T/K/E)\r"
    "\"Word – Bericht\";01.03.2025;09:00:00 Uhr;10:30:00 Uhr;01:30:00;75,50;P\r"
    "\"Planung für \"\"Kunde\"\"; Phase ä\rzweite Zeile\";02.03.2025;10:00:00 Uhr;12:00:00 "
    "Uhr;02:00:00;1234,50;T\r"
    "\"Material\";03.03.2025;12:00:00 Uhr;-;00:00:00;49,99;K\r"
    "\"Zahlung\";04.03.2025;13:00:00 Uhr;-;00:00:00;2000,00;E\r";

// The second blank after the fold belongs to the text, as unfolding takes away only the first: the
// summary reads "Planung, Phase zwei".
const QByteArray kCalendar = "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART:20250301T080000Z\r\n"
                             "DTEND:20250301T093000Z\r\nSUMMARY:Planung\\, Phase\r\n  zwei\r\n"
                             "END:VEVENT\r\nEND:VCALENDAR\r\n";

class Mutations {
public:
    explicit Mutations(unsigned seed) : m_random(seed) {}

    // Each of the eight kinds of change is equally likely; the last gives an empty file. The bytes
    // are taken by value, so the samples stay whole for the next round.
    QByteArray of(QByteArray bytes) {
        switch (pick(8)) {
        case 0: // a byte changed
            if (!bytes.isEmpty())
                bytes[pick(bytes.size())] = char(pick(256));
            return bytes;
        case 1: // a stretch cut out
            if (!bytes.isEmpty()) {
                const int at = pick(bytes.size());
                // The length runs from 1 to what is left: with 10 bytes and a start at 7, pick(3)
                // gives 0 to 2 and the cut takes 1 to 3 bytes.
                bytes.remove(at, pick(bytes.size() - at) + 1);
            }
            return bytes;
        case 2: // two lines joined
            // The search starts at a random place and takes the next CR; without one after it the
            // bytes stay as they are. Where CR LF ends the line, only the CR goes.
            if (const qsizetype end = bytes.indexOf('\r', pick(bytes.size() + 1)); end >= 0)
                bytes.remove(end, 1);
            return bytes;
        case 3: // a line cut in two
            // One more than the size is allowed, so the insertion can also fall after the last
            // byte.
            return bytes.insert(pick(bytes.size() + 1), '\r');
        case 4: // a NUL
            return bytes.insert(pick(bytes.size() + 1), '\0');
        case 5: // a line of a megabyte
            return bytes.insert(pick(bytes.size() + 1), QByteArray(1 << 20, 'x'));
        case 6: // nothing but binary
            return binary(pick(4096));
        default:
            return QByteArray();
        }
    }

private:
    // Gives 0 to below - 1, and 0 when there is nothing to pick from, because the distribution
    // must not be given an upper bound under its lower one.
    int pick(qsizetype below) {
        return below <= 0 ? 0 : std::uniform_int_distribution<int>(0, int(below) - 1)(m_random);
    }
    QByteArray binary(int size) {
        QByteArray bytes(size, '\0');
        for (char& b : bytes)
            b = char(pick(256));
        return bytes;
    }
    std::mt19937 m_random;
};

// Broken files never crash or hang the import: each is imported whole, or refused with a German
// message and nothing changed.
TEST_F(ImportFixture, MutatedFilesAreImportedWholeOrRefusedWithoutAChange) {
    Mutations mutations(20250602);
    int refused = 0;
    for (int n = 0; n < 120; ++n) {
        // Every third file is a calendar, which is not a booking file even before it is changed.
        const bool calendar = n % 3 == 2;
        const QByteArray bytes = mutations.of(calendar ? kCalendar : kBookingFile);
        SCOPED_TRACE(n);
        // Each round adds a booking to the target, so a refusal that had already removed or
        // written something would show in the comparison.
        book("Vorher", "01.02.2025", "09:00:00 Uhr", "10:00:00 Uhr", "01:00:00", 5, true, ziel);
        const QStringList before = bookings("Ziel");
        const QString shown = import(file(calendar ? "m.ics" : "m.csv", bytes), false);
        if (shown.isEmpty()) {
            EXPECT_FALSE(mdlMain::bgImportError);
            continue;
        }
        ++refused;
        EXPECT_TRUE(mdlMain::bgImportError);
        EXPECT_TRUE(shown.contains("Datei")) << shown.toStdString();
        EXPECT_EQ(bookings("Ziel"), before);
    }
    // Without enough refusals the checks on refused files would hardly have run, so the test asks
    // for more than ten.
    EXPECT_GT(refused, 10);
    expectKeptSumsAgree();
}

// One converter with a sample for it. output is what the converter appends to the source's path;
// bookingFile tells whether the result goes on to the import.
struct Source {
    QByteArray bytes;
    const char* output;
    bool bookingFile;
    std::function<CConvert::Outcome(const QString&)> convert;
};

// Broken sources of every converter: each gives a whole output that the import takes or refuses
// with a message, never a crash or a hang; a source that was read always converts.
TEST_F(ImportFixture, MutatedSourcesConvertWholeAndImportOrAreRefused) {
    const QList<Source> sources{
        {"Von: Werkstatt\r\nDatum: Dienstag 30. Mai 2003 14:35 \r\nMitteilung:\r\nBin gleich "
         "da\r\n==========\r\n",
         "Messages.csv", true, [](const QString& s) { return CConvert().ConvertMemoVaultPlus(s); }},
        {"Zahnarzt;01.03.2009;15.03.2009;09:30:00;3;-1\r\n\r\nZahnarzt;01.03.2009;16.03.2009;;3;"
         "0\r\n",
         "Ornab.csv", true, [](const QString& s) { return CConvert().ConvertOrnab(s); }},
        {kCalendar, "Ornab.csv", false,
         [](const QString& s) { return CConvert().ConvertICalToOrnab(s); }},
        {"Datum\tSoll\tHaben\tKategorie\tKommentar\r\r01.03.2025\t1.234,56\t\tB\x9Fro\tMiete; "
         "M\x8Arz\r02.03.2025\t\t500,00\tEinnahmen\tRechnung\r",
         "BankX.csv", true, [](const QString& s) { return CConvert().ConvertBankX(s, true); }},
    };
    Mutations mutations(20250603);
    for (int n = 0; n < 120; ++n) {
        const Source& source = sources[n % sources.size()];
        SCOPED_TRACE(n);
        const QString path = file("quelle.txt", mutations.of(source.bytes));
        const QString output = path + source.output;
        // Every round uses the same source name, and two converters share an ending, so the old
        // output is removed first. Otherwise the check for its existence could be met by an
        // earlier round.
        QFile::remove(output);
        // This holds for each kind of change, the empty file and pure binary included: a source
        // without usable entries still has to yield an output file.
        ASSERT_TRUE(source.convert(path).ok());
        ASSERT_TRUE(QFile::exists(output));
        if (!source.bookingFile)
            continue;
        const QStringList before = bookings("Ziel");
        const QString shown = import(output, false);
        if (!shown.isEmpty()) {
            EXPECT_TRUE(shown.contains("Datei")) << shown.toStdString();
            EXPECT_EQ(bookings("Ziel"), before);
        }
    }
    expectKeptSumsAgree();
}

} // namespace
