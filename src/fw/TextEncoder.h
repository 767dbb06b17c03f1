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

private:
    QStringEncoder m_encoder;
    QByteArray m_bytes;
    bool m_substituteInText = false;
};

} // namespace fw
