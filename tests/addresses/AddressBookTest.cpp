/*
 * Tests the address book and its edit form by driving the real widgets and then comparing the
 * list, the stored addresses and the menu entries. Each test starts from the four addresses that
 * SetUp stores. Questions and message boxes are answered by the fixture, which records their texts
 * for the test. A closed window is deleted by a posted event, so the tests send the pending
 * deletions before they check that it is gone.
 */
#include "addresses/AddressesFixture.h"
#include "addresses/frmAddress.h"
#include "addresses/frmEditAddress.h"
#include "addresses/mdlMain_addresswindows.h"
#include "common/mdlMain_menus.h"
#include "db/mdlMain_options.h"
#include "fw/ListBox.h"
#include "mainwindow/mdlMain_windows.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {

using Address = CInvProjects::Address;

class AddressBook : public AddressesFixture {
protected:
    void SetUp() override {
        AddressesFixture::SetUp();
        // The keys follow this order (1 Zander, 2 Müller, 3 Ärmel, 4 Maier), but the list goes by
        // company and shows 3, 2, 4, 1. "Äpfel AG" comes before "Beta", which a plain comparison
        // of character codes would not give.
        addAddresses({address("Zander", "zeta"), address("Müller", "Beta", "Köln"),
                      address("Ärmel", "Äpfel AG", "Mainz"), address("Maier", "Gamma", "Mainz")});
    }
    void TearDown() override {
        // The screen source outlives a single test. Resetting it here, even after a failed test,
        // keeps a made-up screen from reaching the next one.
        mdlMain::setScreenSource({});
        AddressesFixture::TearDown();
    }

    static frmAddress& book() {
        mdlMain::OpenAddressBook();
        return frmAddress::instance();
    }
    // Replaces the whole content of the field. setText emits textChanged but not textEdited, so a
    // handler on the latter would not run.
    static void type(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->setText(text);
    }
    // The widgets have to stand in the order of Address::fields(). shown() reads them back in the
    // same order, so a change to one needs the same change in the other.
    static void fill(frmEditAddress& form, const Address& address) {
        const QStringList texts = address.fields();
        const QList<QLineEdit*> fields = {form.txtCalling, form.txtFirstName, form.txtLastName,
                                          form.txtCompany, form.txtAddress1,  form.txtAddress2,
                                          form.txtCountry, form.txtPLZ,       form.txtLocation};
        for (int i = 0; i < 9; ++i)
            type(fields[i], texts[i]);
    }
    static Address shown(const frmEditAddress& form) {
        return Address::of(
            {form.txtCalling->text(), form.txtFirstName->text(), form.txtLastName->text(),
             form.txtCompany->text(), form.txtAddress1->text(), form.txtAddress2->text(),
             form.txtCountry->text(), form.txtPLZ->text(), form.txtLocation->text()});
    }
    // sendEvent hands the key straight to the field and returns once it is handled, so the test
    // does not depend on which window the desktop has made active.
    static void pressReturn(QWidget* field) {
        QKeyEvent down(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(field, &down);
    }
    // Searches column 3, the last name, and gives the first match, or -1 when the name is not
    // listed. Tests look rows up by name because the row number depends on the sorting and the
    // filter.
    static int rowOf(const frmAddress& window, const QString& lastName) {
        for (int row = 0; row < window.lstAddress->ListCount(); ++row)
            if (window.lstAddress->Cell(row, 3) == lastName)
                return row;
        return -1;
    }
    // Closing only posts the deletion; sending the posted events carries it out before the return,
    // so exists() can be checked at once. The reference passed in must not be used afterwards.
    static void closeDeleted(QWidget& window) {
        window.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(AddressBook, OpensWithTheAddressesByCompanyInTenColumnsAndItsMenuEntry) {
    frmAddress& window = book();
    EXPECT_EQ(window.windowTitle(), "Adressen pflegen");
    EXPECT_EQ(window.metaObject()->className(), QByteArray("frmAddress"));
    EXPECT_TRUE(window.isVisible() && !window.isModal());
    // Each row is its ten cells joined by "|", with the key first: "3|||Ärmel" is key 3 with an
    // empty Anrede and Vorname.
    EXPECT_EQ(rows(window), QStringList({"3|||Ärmel|Äpfel AG|||||Mainz", "2|||Müller|Beta|||||Köln",
                                         "4|||Maier|Gamma|||||Mainz", "1|||Zander|zeta|||||"}));
    QStringList headings;
    for (int column = 0; column < 10; ++column)
        headings << window.lstAddress->Heading(column);
    EXPECT_EQ(headings, QStringList({"Tkey", "Anrede", "Vorname", "Name", "Firma", "Adresse 1",
                                     "Adresse 2", "Land", "PLZ", "Ort"}));
    // The key column is hidden from the user but still filled, which is how the rows above can be
    // compared by key.
    EXPECT_TRUE(window.lstAddress->isColumnHidden(0));
    EXPECT_EQ(window.lstAddress->columnWidth(4), 40);
    EXPECT_EQ(window.lstAddress->header()->sectionResizeMode(4), QHeaderView::Fixed);
    EXPECT_EQ(window.lstAddress->ListIndex(), -1);
    EXPECT_EQ(window.cmbSearch->currentText(), "Anrede");
    EXPECT_EQ(window.cmbSearch->count(), 9);
    EXPECT_EQ(window.minimumSize(), QSize(779, 289));
    EXPECT_TRUE(window.cmdAddAdress->isVisible() && window.cmdEdit->isVisible() &&
                window.cmdDelete->isVisible());
    EXPECT_EQ(windowEntries(), QStringList({"mnu_Adressen_pflegen"}));
    EXPECT_TRUE(mdlMain::IsWindowsOpen("Adressen pflegen"));

    // The list grows with the window; the controls below it keep their distance to the bottom.
    window.resize(979, 389);
    // At 979 x 389 the list leaves 10 pixels on the right (979 - 11 - 958) and 34 below (389 - 8 -
    // 347). The button at 362 lies in that lower strip.
    EXPECT_EQ(window.lstAddress->geometry(), QRect(11, 8, 958, 347));
    EXPECT_EQ(window.cmdDelete->geometry(), QRect(532, 362, 84, 18));

    mdlMain::CloseAddress();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmAddress::exists());
    EXPECT_TRUE(windowEntries().isEmpty());
    EXPECT_FALSE(mdlMain::IsWindowsOpen("Adressen pflegen"));
}

TEST_F(AddressBook, TheFilterRefillsAtEveryKeystrokeInTheChosenField) {
    frmAddress& window = book();
    window.cmbSearch->setCurrentText("Ort");
    EXPECT_EQ(rows(window).size(), 4); // a new field refills nothing
    window.txtSearch->setText("M");
    EXPECT_EQ(rows(window),
              QStringList({"3|||Ärmel|Äpfel AG|||||Mainz", "4|||Maier|Gamma|||||Mainz"}));
    // A row is selected only to show that the next refill drops the selection.
    window.lstAddress->setListIndex(0);
    window.txtSearch->setText("Ma");
    EXPECT_EQ(window.lstAddress->ListIndex(), -1);
    window.cmbSearch->setCurrentText("Name");
    // "Ma" as a name would fit Maier alone. Two rows mean that the result for Ort stands until the
    // text changes.
    EXPECT_EQ(rows(window).size(), 2);
    window.txtSearch->setText("M"); // ASCII letters in either case
    // Ärmel is found by the small m inside the word, so the text may stand anywhere in the field,
    // not only at its start.
    EXPECT_EQ(rows(window), QStringList({"3|||Ärmel|Äpfel AG|||||Mainz", "2|||Müller|Beta|||||Köln",
                                         "4|||Maier|Gamma|||||Mainz"}));
    window.txtSearch->setText("Mü");
    EXPECT_EQ(rows(window), QStringList({"2|||Müller|Beta|||||Köln"}));
    // In an SQL LIKE pattern "_" stands for any one character and would match every name. Here it
    // has to count as a plain character, which no name contains.
    window.txtSearch->setText("_");
    EXPECT_TRUE(rows(window).isEmpty());
    window.txtSearch->clear();
    EXPECT_EQ(rows(window).size(), 4);
}

TEST_F(AddressBook, AddingShowsAnEmptyFormWhoseSaveListsTheAddressAsTyped) {
    frmAddress& window = book();
    window.txtSearch->setText("Beta"); // Anrede: no address has one
    ASSERT_TRUE(rows(window).isEmpty());
    // The change of field does not refill the list, so it is still empty when the form opens. The
    // new filter, "Beta" in Firma, first shows in the refill after the save.
    window.cmbSearch->setCurrentText("Firma");
    window.cmdAddAdress->click();
    ASSERT_TRUE(frmEditAddress::exists());
    frmEditAddress& form = frmEditAddress::instance();
    EXPECT_EQ(form.windowTitle(), "Adresse bearbeiten");
    EXPECT_FALSE(form.bEdit);
    EXPECT_EQ(shown(form), Address());
    EXPECT_EQ(windowEntries(), QStringList({"mnu_Adressen_pflegen", "mnu_Adresse_bearbeiten"}));

    // 24 characters and 230 times "x" make 254, with a leading space, a quote, both LIKE wildcards
    // and non-ASCII letters. Trimming, cutting or wrong quoting on the way to the database would
    // break the comparison below.
    const QString odd = QString::fromUtf8(" O'Neil 100% a_b äÄ ß € ") + QString(230, QChar(u'x'));
    const Address typed =
        Address::of({"Dr.", odd, odd, "Beta & Söhne", "Weg 1", "", "Österreich", "1010", "Wien"});
    fill(form, typed);
    pressReturn(form.txtLocation);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmEditAddress::exists());
    EXPECT_EQ(windowEntries(), QStringList({"mnu_Adressen_pflegen"}));
    // storedAddresses() is ordered by key, so the new address is the last one: key 5 at index 4.
    ASSERT_EQ(storedAddresses().size(), 5);
    EXPECT_EQ(storedAddresses()[4], typed);
    // The save refills with the filter as it is now: "Beta" and "Beta & Söhne" fit, the other
    // three companies do not.
    EXPECT_EQ(rows(window),
              QStringList({"2|||Müller|Beta|||||Köln", "5|" + typed.fields().join('|')}));
    EXPECT_EQ(window.lstAddress->ListIndex(), -1);

    // Every field may stay empty.
    window.cmdAddAdress->click();
    frmEditAddress::instance().cmdSave->click();
    ASSERT_EQ(storedAddresses().size(), 6);
    EXPECT_EQ(storedAddresses()[5], Address());
}

TEST_F(AddressBook, AnEditKeepsWhatWasTypedWhileOtherWindowsComeForward) {
    frmAddress& window = book();
    window.lstAddress->setListIndex(rowOf(window, "Müller"));
    window.cmdEdit->click();
    frmEditAddress& form = frmEditAddress::instance();
    EXPECT_TRUE(form.bEdit);
    EXPECT_EQ(form.iTKey, 2);
    EXPECT_EQ(shown(form), address("Müller", "Beta", "Köln"));
    type(form.txtLastName, "Müller-Lüdenscheidt");

    // Another window and another row come forward, then the form again.
    window.lstAddress->setListIndex(rowOf(window, "Maier"));
    window.activateWindow();
    // This may only bring the form forward. If it loaded the selected row again, the typed name
    // would be lost and Maier would appear in the form.
    mdlMain::ShowEditAddress();
    EXPECT_EQ(form.txtLastName->text(), "Müller-Lüdenscheidt");
    form.cmdSave->click();
    // The save goes to key 2, taken when the form was opened, although Maier is the selected row
    // by now.
    EXPECT_EQ(storedAddresses()[1], address("Müller-Lüdenscheidt", "Beta", "Köln"));
    EXPECT_EQ(storedAddresses()[3], address("Maier", "Gamma", "Mainz"));
    EXPECT_EQ(window.lstAddress->ListIndex(), -1);
}

TEST_F(AddressBook, AddingWhileEditingNeverWritesOverTheEditedAddress) {
    frmAddress& window = book();
    doubleClick(window, rowOf(window, "Zander"));
    ASSERT_TRUE(frmEditAddress::exists());
    frmEditAddress& form = frmEditAddress::instance();
    EXPECT_EQ(form.iTKey, 1);
    type(form.txtCompany, "geändert");
    window.cmdAddAdress->click();
    // The open form is reused: it is emptied and leaves edit mode, which drops the unsaved company
    // typed for key 1.
    EXPECT_EQ(&frmEditAddress::instance(), &form);
    EXPECT_FALSE(form.bEdit);
    EXPECT_EQ(shown(form), Address());
    type(form.txtLastName, "Neu");
    form.cmdSave->click();
    // Five addresses mean that the save added one. Had the form kept key 1, there would still be
    // four, and Zander would be overwritten.
    ASSERT_EQ(storedAddresses().size(), 5);
    EXPECT_EQ(storedAddresses()[0], address("Zander", "zeta"));
    EXPECT_EQ(storedAddresses()[4], address("Neu", ""));

    // An adding form keeps what the user began to type.
    window.cmdAddAdress->click();
    // The form is fetched anew because the save has closed the one that `form` refers to.
    type(frmEditAddress::instance().txtLastName, "Halb");
    window.cmdAddAdress->click();
    EXPECT_EQ(frmEditAddress::instance().txtLastName->text(), "Halb");
}

TEST_F(AddressBook, CancelAndTheCloseBoxStoreNothing) {
    frmAddress& window = book();
    for (bool closeBox : {false, true}) {
        // Row 0 is Ärmel, the first by company. Its key is 3, so it is checked at index 2 of the
        // stored addresses.
        doubleClick(window, 0);
        frmEditAddress& form = frmEditAddress::instance();
        type(form.txtLastName, "verworfen");
        if (closeBox)
            closeDeleted(form);
        else
            form.cmdBreak->click();
        // Needed for the button, whose close only posts the deletion. After closeDeleted there is
        // nothing left to send.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(frmEditAddress::exists());
        EXPECT_EQ(storedAddresses()[2], address("Ärmel", "Äpfel AG", "Mainz"));
        EXPECT_EQ(windowEntries(), QStringList({"mnu_Adressen_pflegen"}));
    }
}

TEST_F(AddressBook, DeletingAsksFirstAndKeepsTheFilter) {
    frmAddress& window = book();
    window.cmbSearch->setCurrentText("Ort");
    window.txtSearch->setText("Mainz");
    window.lstAddress->setListIndex(rowOf(window, "Maier"));
    // Decides which button the fixture presses in the question: first the refusal, then the
    // consent.
    confirm = false;
    window.cmdDelete->click();
    EXPECT_EQ(questions,
              QStringList({"KV-Horatally", "Wollen Sie diese Adresse wirklich löschen?"}));
    EXPECT_EQ(storedAddresses().size(), 4);

    confirm = true;
    // The refused deletion has left the row selected, so the second click needs no new selection;
    // the empty alerts below confirm it.
    window.cmdDelete->click();
    EXPECT_EQ(storedAddresses().size(), 3);
    // Three addresses are left, but only Ärmel is in Mainz, so a refill that lost the filter would
    // show two rows more.
    EXPECT_EQ(rows(window), QStringList({"3|||Ärmel|Äpfel AG|||||Mainz"}));
    EXPECT_EQ(window.lstAddress->ListIndex(), -1);
    EXPECT_TRUE(alerts.isEmpty());
}

TEST_F(AddressBook, EditAndDeleteWithoutASelectedRowOnlyAlert) {
    frmAddress& window = book();
    window.cmdEdit->click();
    window.cmdDelete->click();
    // Row -1 stands for a double-click that hits no row. It has to stay silent, so the list below
    // holds only the alerts of the two buttons.
    doubleClick(window, -1);
    EXPECT_EQ(alerts,
              QStringList({"Sie müssen eine Adresse auswählen um diese bearbeiten zu können!",
                           "Sie müssen eine Adresse markieren um diese löschen zu können!"}));
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_FALSE(frmEditAddress::exists());
    EXPECT_EQ(storedAddresses().size(), 4);
}

TEST_F(AddressBook, ASaveAfterTheBookClosedMakesNoNewBook) {
    frmAddress& window = book();
    window.cmdAddAdress->click();
    closeDeleted(window);
    // The form outlives the book. Its save must not reach for the book through instance() without
    // checking, as that would make a new one.
    ASSERT_FALSE(frmAddress::exists());
    type(frmEditAddress::instance().txtLastName, "Später");
    frmEditAddress::instance().cmdSave->click();
    EXPECT_FALSE(frmAddress::exists());
    EXPECT_EQ(storedAddresses().size(), 5);
}

TEST_F(AddressBook, ThePlaceIsKeptAndRestoredOnlyOntoAScreenThatHoldsIt) {
    const QRect screen(0, 0, 1280, 900);
    // A fixed screen of 1280 x 900 makes the result independent of the machine. The second
    // rectangle starts 25 pixels lower, at y = 25.
    mdlMain::setScreenSource([screen](const QWidget&) {
        return mdlMain::ScreenArea{screen, screen.adjusted(0, 25, 0, 0)};
    });
    frmAddress& window = book();
    window.setGeometry(100, 120, 900, 400);
    closeDeleted(window);
    EXPECT_EQ(mdlMain::LoadOptionDouble(0, "frmAddressTop"), 120);
    EXPECT_EQ(mdlMain::LoadOptionDouble(0, "frmAddressLeft"), 100);
    EXPECT_EQ(mdlMain::LoadOptionDouble(0, "frmAddressWidth"), 900);
    EXPECT_EQ(mdlMain::LoadOptionDouble(0, "frmAddressHeight"), 400);
    // The stored place fits the screen (100 + 900 = 1000 of 1280, 120 + 400 = 520 of 900), so the
    // new window takes it unchanged.
    EXPECT_EQ(book().geometry(), QRect(100, 120, 900, 400));
    closeDeleted(frmAddress::instance());

    struct Case {
        const char* why;
        QRect stored;
    };
    // The rectangles are left, top, width, height. The first starts above y = 25, the second
    // begins at 1500, right of 1280, and the third ends at 700 + 400 = 1100, below 900.
    const Case cases[] = {{"top 0", {100, 0, 900, 400}},
                          {"off the screen", {1500, 120, 900, 400}},
                          {"below the screen", {100, 700, 900, 400}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The order has to match the option names below: top comes before left, unlike in QRect.
        const int values[] = {c.stored.top(), c.stored.left(), c.stored.width(), c.stored.height()};
        const char* const options[] = {"frmAddressTop", "frmAddressLeft", "frmAddressWidth",
                                       "frmAddressHeight"};
        for (int i = 0; i < 4; ++i)
            mdlMain::SaveOption(0, options[i], "Null", "Null", QString::number(values[i]));
        // Every case stores 900 x 400, so the default size alone shows that the stored place was
        // refused.
        EXPECT_EQ(book().size(), QSize(779, 289));
        // Closing stores the window's own place over the values of this case, so the next case
        // writes all four again.
        closeDeleted(frmAddress::instance());
    }
}

TEST_F(AddressBook, TheWindowsMenuBringsOpenWindowsForwardAndOpensNoNewOnes) {
    mdlMain::ShowAddress();
    mdlMain::ShowEditAddress();
    EXPECT_FALSE(frmAddress::exists());
    EXPECT_FALSE(frmEditAddress::exists());
    frmAddress& window = book();
    window.cmdAddAdress->click();
    // Hidden windows still exist, unlike closed ones, so the menu calls below have something to
    // bring back.
    frmEditAddress::instance().hide();
    window.hide();
    mdlMain::ShowAddress();
    mdlMain::ShowEditAddress();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.bEdit);
    EXPECT_TRUE(frmEditAddress::instance().isVisible());
}

} // namespace
