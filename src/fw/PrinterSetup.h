#pragma once

#include <QPageLayout>
#include <QString>

class QPrinter;

namespace fw {

// A page setup: the page layout (size, orientation, margins) and the printer's name (empty: the
// default printer). Its settings text is one line of our own, with a version in front.
class PrinterSetup {
public:
    // A4 portrait with margins of 36 points on the default printer.
    PrinterSetup();

    const QPageLayout& pageLayout() const { return m_layout; }
    void setPageLayout(const QPageLayout& layout) { m_layout = layout; }
    const QString& printerName() const { return m_printer; }
    void setPrinterName(const QString& name) { m_printer = name; }

    // The printable area in points.
    int Width() const;
    int Height() const;

    QString SetupString() const;
    // Takes the settings of a text that SetupString wrote; false (and nothing changed) for any
    // other text.
    bool setSetupString(const QString& text);

    void applyTo(QPrinter& printer) const;
    // Shows the page-setup dialog; takes the user's choice, false when the user cancels.
    bool PageSetupDialog();

private:
    QPageLayout m_layout;
    QString m_printer;
};

} // namespace fw
