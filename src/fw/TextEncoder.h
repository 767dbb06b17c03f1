#pragma once

#include "fw/Encoding.h"

#include <QByteArray>
#include <QString>
#include <QStringEncoder>

namespace fw {

// Encodes a text piece by piece into one run of bytes, as encode() encodes it whole: for a long
// text built line by line, which then never exists whole as characters.
class TextEncoder {
public:
    explicit TextEncoder(Encoding encoding);

    void append(const QString& piece);
    // Characters the encoding lacks are "?".
    QByteArray bytes() const;
    // The bytes encoded since the last take, which leave the encoder: for a text written out a
    // stretch at a time. A character the encoding lacks is the substitute control character
    // 0x1A here; bytes() makes it "?" only while no piece held U+001A itself, and a writer of
    // stretches keeps that rule over the whole text.
    QByteArray takeEncoded();
    // A piece held U+001A.
    bool substituteInText() const { return m_substituteInText; }

private:
    QStringEncoder m_encoder;
    QByteArray m_bytes;
    bool m_substituteInText = false;
};

} // namespace fw
