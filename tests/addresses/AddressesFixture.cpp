/*
 * Runs the address tests on an empty database with a menu bar of their own, and answers the
 * dialogs that open so that a test does not wait for a user. SetUp installs the menu bar and the
 * answerer, which passes each dialog to answer(). There the type of the dialog decides the reply,
 * and titles and texts are recorded for the test. The remaining helpers store addresses and read
 * the database, the list and the window menu back as plain values.
 */
#include "addresses/AddressesFixture.h"

#include "addresses/frmAddress.h"
#include "confirm/frmYesNo.h"
#include "fw/Cursor.h"
#include "fw/ListBox.h"
#include "support/FensterMenuBar.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

AddressesFixture::AddressesFixture() = default;
AddressesFixture::~AddressesFixture() = default;

void AddressesFixture::SetUp() {
    EmptyDatabase::SetUp();
    m_menuBar = std::make_unique<FensterMenuBar>(QStringList{"mnuMainWindow"});
    MenuBar::setProvider([this]() -> MenuBar& { return *m_menuBar; });
    answers.reset(); // the old answerer leaves before the new one comes
    answers = std::make_unique<DialogAnswers>([this](QDialog& dialog) { answer(dialog); });
}

void AddressesFixture::TearDown() {
    // The windows go first, while the menu bar and the database still exist: closing the address
    // book stores its place and takes its entry out of the menu.
    closeAllWindows();
    fw::Cursor::setArrow();
    // The provider dereferences m_menuBar, so it is removed before the menu bar is destroyed.
    MenuBar::setProvider({});
    m_menuBar.reset();
    EmptyDatabase::TearDown();
}

void AddressesFixture::answer(QDialog& dialog) {
    if (auto* question = qobject_cast<frmYesNo*>(&dialog)) {
        questions << question->windowTitle() << question->lblMessage->text();
        (confirm ? question->cmdOk : question->cmdBreak)->click();
    } else if (auto* book = qobject_cast<frmAddress*>(&dialog)) {
        if (onPick)
            onPick(*book);
    } else if (auto* print = qobject_cast<QPrintDialog*>(&dialog)) {
        if (frmAddress::exists())
            bookTitleAtPrint = frmAddress::instance().windowTitle();
        // Output goes to a PDF file, so no printer is needed. Format and file name have to be set
        // before done() ends the dialog.
        print->printer()->setOutputFormat(QPrinter::PdfFormat);
        print->printer()->setOutputFileName(pdf);
        print->done(QDialog::Accepted);
    } else if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
        alerts << box->text().trimmed();
        box->accept();
    } else {
        // An unknown dialog fails the test but is still rejected, so that the run goes on instead
        // of hanging.
        ADD_FAILURE() << "unexpected window " << dialog.windowTitle().toStdString();
        dialog.reject();
    }
}

void AddressesFixture::addAddresses(const QList<CInvProjects::Address>& addresses) {
    for (const CInvProjects::Address& one : addresses)
        CInvProjects().AddAddress(one);
}

CInvProjects::Address AddressesFixture::address(const QString& lastName, const QString& company,
                                                const QString& place) {
    CInvProjects::Address one;
    one.sLastName = lastName;
    one.sCompany = company;
    one.sLocation = place;
    return one;
}

QList<CInvProjects::Address> AddressesFixture::storedAddresses() {
    CInvProjects all;
    all.GetAddresses(QString(), QString());
    // QMap sorts by key, so the result does not depend on the order of the query. Until something
    // is deleted, key n stands at index n - 1.
    QMap<int, CInvProjects::Address> byKey;
    // The filled lists are read from index 1; index 0 holds no address.
    for (int i = 1; i < all.TKey.size(); ++i)
        byKey.insert(all.TKey[i], all.AddressAt(i));
    return byKey.values();
}

QStringList AddressesFixture::rows(const frmAddress& book) {
    QStringList shown;
    for (int row = 0; row < book.lstAddress->ListCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < 10; ++column)
            cells << book.lstAddress->Cell(row, column);
        shown << cells.join(QLatin1Char('|'));
    }
    return shown;
}

QStringList AddressesFixture::windowEntries() const {
    QStringList names;
    // Entry 0 is the fixed main window entry given in SetUp, so only those of the opened windows
    // are listed.
    const QList<QAction*> items = m_menuBar->windows.actions();
    for (int i = 1; i < items.size(); ++i)
        names << items[i]->objectName();
    return names;
}

void AddressesFixture::doubleClick(frmAddress& book, int row) {
    book.lstAddress->setListIndex(row);
    // A negative row has no item to send with the signal, so the handler is called directly.
    if (row < 0) {
        book.lstAddress_DoubleClick();
        return;
    }
    emit book.lstAddress->itemDoubleClicked(book.lstAddress->topLevelItem(row), 1);
}

void AddressesFixture::closeAllWindows() {
    for (QWidget* window : QApplication::topLevelWidgets())
        window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
