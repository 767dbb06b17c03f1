/*
 * Shifts codes down to scramble and up by the same amount to restore, either over the bytes of a
 * file or over the code points of a text in memory. Codes that shifts() refuses pass unchanged in
 * both directions. Apart from this, WriteConsistens wraps a text in a counted frame between random
 * pieces.
 */
#include "common/CCryptData.h"

#include "fw/SafeFile.h"
#include "fw/Text.h"

#include <QFile>
#include <QRandomGenerator>

namespace {

// Codes below the threshold are control characters and stay; every printable character
// (32 and above) shifts to a code at or above it, so restoring undoes scrambling.
constexpr int kThreshold = 24;
constexpr int kTextShift = 5;
constexpr int kDatabaseShift = 8;

constexpr const char* kFirstFiller = "QWERTZUIOPASDFGHJKLYX";
constexpr const char* kSecondFiller = "MNBVCXYLKJHGFDSAPOIU";
constexpr int kFillerBound = 9;
constexpr int kSecondFillerNumber = 50;

bool shifts(uint code) {
    // A space, 32, is scrambled to 27 or, with the database shift, to 24; both pass this test
    // again on the way back.
    return code >= uint(kThreshold) && code != 13 && code != 10;
}

QString shifted(const QString& text, int shift) {
    QList<uint> codes = text.toUcs4();
    for (uint& code : codes)
        if (shifts(code))
            code = uint(int(code) + shift);
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(codes.constData()), codes.size());
}

QString filler() {
    QString pieces;
    for (int i = 0; i < 100; ++i) {
        // Numbers run from 0 to 99. Those with one digit give way to letters, so each number
        // written has two digits, and no piece holds the "#" of the frame.
        const int number = int(QRandomGenerator::global()->generateDouble() * 100);
        if (number <= kFillerBound)
            pieces += QLatin1String(kFirstFiller);
        else if (number == kSecondFillerNumber)
            pieces += QLatin1String(kSecondFiller);
        else
            pieces += QString::number(number);
    }
    return pieces;
}

} // namespace

bool CCryptData::CryptData(bool scramble, const QString& filePath) {
    if (filePath.isEmpty() || !QFile::exists(filePath))
        return false;
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = file.readAll();
    file.close();
    // Through uchar a byte above 127 counts as 128 to 255, not as negative where char is signed.
    for (char& byte : bytes)
        if (shifts(uchar(byte)))
            byte = char(uchar(byte) + (scramble ? -kTextShift : kTextShift));
    return fw::SafeFile::write(filePath, bytes);
}

QString CCryptData::WriteConsistens(const QString& text) {
    // The length counts UTF-16 units; "abc" gives "#00003abc#".
    const QString frame =
        QLatin1Char('#') + fw::Text::zeroPadded(text.size(), 5) + text + QLatin1Char('#');
    return WriteRandomBytes(frame);
}

QString CCryptData::CryptDataInMemory(bool scramble, const QString& text) {
    return shifted(text, scramble ? -kTextShift : kTextShift);
}

QString CCryptData::CryptDataInMemoryDB(bool scramble, const QString& text) {
    return shifted(text, scramble ? -kDatabaseShift : kDatabaseShift);
}

QString CCryptData::WriteRandomBytes(const QString& text) {
    return filler() + text + filler();
}
