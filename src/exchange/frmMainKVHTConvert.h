#pragma once

#include <QDialog>

class QGroupBox;
class QPushButton;
namespace fw {
class Canvas;
class ElidedComboBox;
} // namespace fw

// "Service von Korvane! Anwendungsdaten nach KV-Horatally konvertieren": converts a file of
// another application, chosen by its system and name, into a file beside it that the import
// window then imports; for a missing application it opens a request mail to the maker. Modal
// and movable; closing it ends the instance.
class frmMainKVHTConvert : public QDialog {
    Q_OBJECT
public:
    static frmMainKVHTConvert& instance();
    static bool exists();

    QGroupBox* fraSystem;
    fw::ElidedComboBox* cmbSystem;
    QGroupBox* fraApplication;
    fw::ElidedComboBox* cmbApplication;
    QPushButton* cmdConvert;
    QPushButton* cmdClose;
    fw::Canvas* canHelp;

    void cmbSystem_Change();
    // The user chose an entry, the same one again included.
    void cmbApplication_Change();
    void cmdConvert_Action();
    void cmdClose_Action();
    bool canHelp_MouseDown(int x, int y);

protected:
    void done(int result) override;

private:
    frmMainKVHTConvert();
    void createControls();
    void connectControls();
    void Event_Open();
    void FillSystemListBox();
    void FillAppListBox();
    void SendInterface();
};
