/*
 * Holds a page layout and a printer name, and carries them to and from a settings text, a QPrinter
 * and the page-setup dialog. Text and dialog input reach the two members only after the whole
 * input has been accepted, so a refused text or a cancelled dialog leaves the setup as it was.
 * Sizes are in points throughout.
 */
#include "fw/PrinterSetup.h"

#include "fw/Modal.h"

#include <QPageSetupDialog>
#include <QPrinter>
#include <QStringList>
#include <QUrl>

namespace fw {
namespace {

const QString kVersion = QStringLiteral("KVHT-Seite 1");

} // namespace

PrinterSetup::PrinterSetup()
    : m_layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(36, 36, 36, 36),
               QPageLayout::Point) {}

int PrinterSetup::Width() const {
    // The paint rectangle is the page less its margins, already turned for landscape: the A4
    // default gives 595 - 72 = 523 wide and 770 high in portrait.
    return qRound(m_layout.paintRect(QPageLayout::Point).width());
}

int PrinterSetup::Height() const {
    return qRound(m_layout.paintRect(QPageLayout::Point).height());
}

// "KVHT-Seite 1;<width>x<height>;<P|L>;<left>,<top>,<right>,<bottom>;<printer>", sizes in points,
// the printer's name percent-encoded.
QString PrinterSetup::SetupString() const {
    const QSizeF size = m_layout.pageSize().size(QPageSize::Point);
    const QMarginsF margins = m_layout.margins(QPageLayout::Point);
    // The printer's name must be filled in last: its escapes, such as %20, would be taken for
    // place markers by a further arg().
    return QStringLiteral("%1;%2x%3;%4;%5,%6,%7,%8;%9")
        .arg(kVersion)
        .arg(size.width())
        .arg(size.height())
        .arg(m_layout.orientation() == QPageLayout::Landscape ? QLatin1Char('L') : QLatin1Char('P'))
        .arg(margins.left())
        .arg(margins.top())
        .arg(margins.right())
        .arg(margins.bottom())
        .arg(QString::fromLatin1(QUrl::toPercentEncoding(m_printer)));
}

bool PrinterSetup::setSetupString(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(';'));
    // Five parts are certain for a written text, because the encoding turns a semicolon in the
    // printer's name into %3B.
    if (parts.size() != 5 || parts[0] != kVersion)
        return false;
    const QStringList size = parts[1].split(QLatin1Char('x'));
    const QStringList margins = parts[3].split(QLatin1Char(','));
    if (size.size() != 2 || margins.size() != 4 || (parts[2] != "P" && parts[2] != "L"))
        return false;
    bool ok = true;
    auto read = [&ok](const QString& number) {
        bool good = false;
        const double value = number.toDouble(&good);
        ok = ok && good && value >= 0 && value < 100000;
        return value;
    };
    const QSizeF pageSize(read(size[0]), read(size[1]));
    const QMarginsF pageMargins(read(margins[0]), read(margins[1]), read(margins[2]),
                                read(margins[3]));
    if (!ok || pageSize.isEmpty())
        return false;
    const QPageLayout layout(QPageSize(pageSize, QPageSize::Point),
                             parts[2] == "L" ? QPageLayout::Landscape : QPageLayout::Portrait,
                             pageMargins, QPageLayout::Point);
    if (!layout.isValid() || layout.paintRect(QPageLayout::Point).isEmpty())
        return false;
    m_layout = layout;
    m_printer = QUrl::fromPercentEncoding(parts[4].toLatin1());
    return true;
}

void PrinterSetup::applyTo(QPrinter& printer) const {
    if (!m_printer.isEmpty())
        printer.setPrinterName(m_printer);
    // Set after the name, so that the layout goes to the printer that will be used.
    printer.setPageLayout(m_layout);
}

bool PrinterSetup::PageSetupDialog() {
    QPrinter printer;
    applyTo(printer);
    QPageSetupDialog dialog(&printer);
    if (Modal::exec(dialog) != QDialog::Accepted)
        return false;
    // An empty name, meaning the default printer, is replaced here by the name the QPrinter
    // reports.
    m_layout = printer.pageLayout();
    m_printer = printer.printerName();
    return true;
}

} // namespace fw
