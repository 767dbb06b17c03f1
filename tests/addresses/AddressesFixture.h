#pragma once

#include "db/CInvProjects.h"
#include "support/EmptyDatabase.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

class FensterMenuBar;
class QDialog;
class frmAddress;

// A database without sample data, a Fenster menu, and answers to every modal window: the
// yes/no question is answered with `confirm`, the address book in pick mode by `onPick`, the
// print dialog with the PDF file `pdf`; plain alerts are accepted and kept in `alerts`.
class AddressesFixture : public EmptyDatabase {
public:
    AddressesFixture();
    ~AddressesFixture() override;

protected:
    void SetUp() override;
    void TearDown() override;

    // Adds the addresses in this order; each gets its index + 1 as key.
    static void addAddresses(const QList<CInvProjects::Address>& addresses);
    static CInvProjects::Address address(const QString& lastName, const QString& company,
                                         const QString& place = QString());
    // Every address in the store, ordered by key.
    static QList<CInvProjects::Address> storedAddresses();
    // The book's rows as "key|field1|...|field9".
    static QStringList rows(const frmAddress& book);
    // The Windows-menu entry names after the first.
    QStringList windowEntries() const;
    // Double-clicks the row of the list as the mouse would (-1: beside every row).
    static void doubleClick(frmAddress& book, int row);
    static void closeAllWindows();

    bool confirm = true;
    std::function<void(frmAddress&)> onPick;
    QString pdf;
    QStringList alerts;
    QStringList questions;    // the title and the text of each yes/no question
    QString bookTitleAtPrint; // the address book's title when the print dialog came

private:
    void answer(QDialog& dialog);

    std::unique_ptr<FensterMenuBar> m_menuBar;
};
