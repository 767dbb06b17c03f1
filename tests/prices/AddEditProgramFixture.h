#pragma once

#include "fw/ListBox.h"
#include "fw/ScriptedFrontProbe.h"
#include "prices/PricesFixture.h"
#include "prices/frmAddProg.h"
#include "prices/frmProgs.h"

#include <QComboBox>

// Two projects, "Aktiv" active and "Gezeigt" with the entry "Mail" at 75, and a scripted front
// window.
class AddEditProgramFixture : public PricesFixture {
protected:
    void SetUp() override {
        PricesFixture::SetUp();
        useProjects({"Aktiv", "Gezeigt"});
        addProgram("Gezeigt", "Mail", 75);
        mdlMain::sgActiveProject = "Aktiv";
        auto desktop = std::make_unique<fw::ScriptedFrontProbe>();
        probe = desktop.get();
        fw::FrontProbe::setCurrent(std::move(desktop));
    }
    void TearDown() override {
        PricesFixture::TearDown();
        fw::FrontProbe::setCurrent(nullptr);
    }
    // The settings window showing the other project than the active one.
    frmProgs& settingsOf(const QString& project) {
        frmProgs& window = frmProgs::instance();
        window.cmbProjects->setCurrentText(project);
        return window;
    }
    // The dialog goes to the background while the user brings an application to the front,
    // and comes back.
    frmAddProg& chooseInBackground(const QList<std::pair<QString, QString>>& fronts) {
        frmAddProg& dialog = frmAddProg::instance();
        if (!dialog.isVisible()) {
            dialog.show();
            dialog.Event_Activate(); // the first activation comes with the opening
        }
        dialog.Event_Deactivate();
        for (const auto& [program, title] : fronts) {
            probe->show(program, title, program == "kv-horatally");
            dialog.tiAddProg_Action();
        }
        dialog.Event_Activate();
        return dialog;
    }
    QString listRate(int row) { return frmProgs::instance().lstPrograms->Cell(row, 1); }

    fw::ScriptedFrontProbe* probe = nullptr;
};
