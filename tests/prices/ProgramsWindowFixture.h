/*
 * Prepares the programs window with rates that show its formatting: a plain one, a zero with the
 * ignore flag and one with three decimals above a thousand. Tests read the window through rows and
 * send it keys through press.
 */
#pragma once

#include "fw/ListBox.h"
#include "prices/PricesFixture.h"
#include "prices/frmProgs.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QWidget>

// Two projects, "Alpha" active with three entries, and the programs window's rows as
// "name | rate".
class ProgramsWindowFixture : public PricesFixture {
protected:
    void SetUp() override {
        PricesFixture::SetUp();
        useProjects({"Alpha", "Beta"});
        addProgram("Alpha", "TextEdit - Brief an Müller", 12.5);
        addProgram("Alpha", "Finder", 0, true);
        addProgram("Alpha", "Rechner", 1234.567);
        // Set after the base SetUp, which clears the active project.
        mdlMain::sgActiveProject = "Alpha";
    }
    frmProgs& window() { return frmProgs::instance(); }
    QStringList rows() {
        QStringList all;
        const fw::ListBox& list = *window().lstPrograms;
        for (int row = 0; row < list.ListCount(); ++row)
            all << list.Cell(row, 0) + " | " + list.Cell(row, 1);
        return all;
    }
    QList<QWidget*> projectControls() {
        // The instance is looked up on each call, so no pointer to a closed window is kept.
        frmProgs& w = window();
        return {w.txtProjectTaxes, w.txtProjectPrice,  w.chkMaster,
                w.chkLogAll,       w.chkWithMwSt,      w.cmdAddProgram,
                w.cmdCopyPrice,    w.cmdDeleteProgram, w.cmdEditProgram};
    }
    void press(QWidget* target, int key) {
        // Delete carries character 127 as its text, other keys none. The event goes straight to
        // the target, whatever has the focus, and is handled before sendEvent returns.
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier,
                        key == Qt::Key_Delete ? QString(QChar(127)) : QString());
        QApplication::sendEvent(target, &event);
    }
};
