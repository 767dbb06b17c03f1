#pragma once

#include <QWidget>

class QLabel;

// "Import-Status": names the file that the import window is reading. It stays above the import
// window, takes no input and has no close button; the import window shows and closes it.
class frmImportState : public QWidget {
    Q_OBJECT
public:
    static frmImportState& instance();
    static bool exists();

    QLabel* lblImport;

    // Shows the text and paints it at once, before the import holds the program.
    void showText(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    frmImportState();
};
