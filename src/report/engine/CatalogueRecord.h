#pragma once

#include <QByteArray>
#include <QString>
#include <QtEndian>
#include <array>
#include <cstring>

// A record of the keyword catalogue: a keyword in a text field of KeyWidth bytes, its length in
// characters and a description in a text field of 500 bytes. A text field keeps the UTF-8 bytes
// of its text, cut to the field's width at a character's boundary, and zero bytes after it.
template <int KeyWidth> struct CatalogueRecord {
    static constexpr int kDescriptionWidth = 500;
    static constexpr int kImageSize = KeyWidth + 4 + kDescriptionWidth;

    std::array<char, KeyWidth> keywordBytes{};
    qint32 iLength = 0;
    std::array<char, kDescriptionWidth> descriptionBytes{};

    QString keyword() const { return read(keywordBytes); }
    void setKeyword(const QString& text) { write(keywordBytes, text); }
    QString sDescription() const { return read(descriptionBytes); }
    void setSDescription(const QString& text) { write(descriptionBytes, text); }

    // Reverses the byte order of iLength.
    CatalogueRecord& EndianSwap() {
        iLength = qbswap(iLength);
        return *this;
    }

    // The record's bytes: keyword field, iLength (little- or big-endian), description field.
    QByteArray StringValue(bool littleEndian) const {
        QByteArray image(kImageSize, '\0');
        std::memcpy(image.data(), keywordBytes.data(), KeyWidth);
        const qint32 length = littleEndian ? qToLittleEndian(iLength) : qToBigEndian(iLength);
        std::memcpy(image.data() + KeyWidth, &length, 4);
        std::memcpy(image.data() + KeyWidth + 4, descriptionBytes.data(), kDescriptionWidth);
        return image;
    }

    // Copies an image over the record from its first byte, at most the record's size.
    void setStringValue(bool littleEndian, const QByteArray& image) {
        QByteArray bytes = StringValue(true);
        std::memcpy(bytes.data(), image.constData(), std::min<qsizetype>(image.size(), kImageSize));
        std::memcpy(keywordBytes.data(), bytes.constData(), KeyWidth);
        qint32 length = 0;
        std::memcpy(&length, bytes.constData() + KeyWidth, 4);
        iLength = littleEndian ? qFromLittleEndian(length) : qFromBigEndian(length);
        std::memcpy(descriptionBytes.data(), bytes.constData() + KeyWidth + 4, kDescriptionWidth);
    }

private:
    template <std::size_t N> static QString read(const std::array<char, N>& field) {
        return QString::fromUtf8(field.data(), qstrnlen(field.data(), N));
    }
    template <std::size_t N> static void write(std::array<char, N>& field, const QString& text) {
        QByteArray bytes = text.toUtf8();
        qsizetype cut = std::min<qsizetype>(bytes.size(), N);
        // A cut never leaves half a character behind: continuation bytes go with it.
        if (cut < bytes.size())
            while (cut > 0 && (uchar(bytes[cut]) & 0xC0) == 0x80)
                --cut;
        field.fill('\0');
        std::memcpy(field.data(), bytes.constData(), cut);
    }
};

struct stCommandos : CatalogueRecord<20> {
    QString sCommando() const { return keyword(); }
    void setSCommando(const QString& text) { setKeyword(text); }
};

struct stFields : CatalogueRecord<40> {
    QString sField() const { return keyword(); }
    void setSField(const QString& text) { setKeyword(text); }
};

struct stBlocks : CatalogueRecord<40> {
    QString sBlock() const { return keyword(); }
    void setSBlock(const QString& text) { setKeyword(text); }
};
