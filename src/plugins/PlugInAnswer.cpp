#include "plugins/PlugInAnswer.h"

#include "common/mdlMain_dates.h"
#include "fw/Encoding.h"
#include "fw/Regional.h"
#include "fw/Row.h"
#include "plugins/mdlMain_pluginexchange.h"

#include <QDate>
#include <QRegularExpression>

namespace {

QString dateField(const QString& stored) {
    QDate date;
    if (!fw::Regional::readDate(mdlMain::FormatDateToSystem(stored), date))
        return stored;
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// A text reads as the number it begins with, as the engine reads one ("2009-03-05" is 2009).
double numberOf(const QVariant& value) {
    if (value.typeId() != QMetaType::QString)
        return value.toDouble();
    static const QRegularExpression leading(
        QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    return leading.match(value.toString()).captured(0).trimmed().toDouble();
}

// One form for every number: plain digits for whole ones, up to 15 significant digits with the
// regional decimal point for the others.
QString numberField(double value) {
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('.'), fw::Regional::settings().decimalPoint);
    return text;
}

} // namespace

PlugInAnswer::PlugInAnswer(const QStringList& columns) {
    for (int i = 0; i < columns.size(); ++i) {
        const QString& name = columns[i];
        if (i == 0 && name.compare(QLatin1String("sStartDate"), Qt::CaseInsensitive) == 0)
            m_forms << Form::Date;
        else if (name.compare(QLatin1String("TKey"), Qt::CaseInsensitive) == 0 ||
                 name.startsWith(QLatin1Char('d'), Qt::CaseInsensitive))
            m_forms << Form::Number;
        else
            m_forms << Form::Text;
    }
}

void PlugInAnswer::append(const fw::Row& row) {
    for (int i = 0; i < m_forms.size(); ++i) {
        if (i > 0)
            m_text += QLatin1Char(';');
        m_text += field(row, i);
    }
    m_text += QLatin1String("\r\n");
}

QString PlugInAnswer::field(const fw::Row& row, int column) const {
    switch (m_forms[column]) {
    case Form::Date:
        return dateField(row.text(column + 1));
    case Form::Number:
        return numberField(numberOf(row.value(column + 1)));
    case Form::Text:
        break;
    }
    return mdlMain::CastFromDBToFile(row.text(column + 1));
}

QByteArray PlugInAnswer::bytes() const {
    return fw::encode(m_text, fw::Encoding::MacRoman);
}
