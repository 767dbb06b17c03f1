#pragma once

class QIcon;
class QPixmap;

// The pictures of the program's data folder, each read on first use and kept for the whole run:
// every call of an accessor gives the same object, so a list row's picture can be compared with
// an accessor's result by identity. Null while the picture's file cannot be read; a later call
// tries again.
namespace Pictures {

const QPixmap* Dummy();
const QPixmap* KUhrIcon();
const QPixmap* Drucken();
const QPixmap* Stundensatz();
const QPixmap* KLogopoweredbyLittle();
const QPixmap* Loeschen();
const QPixmap* Hilfe();
const QPixmap* Einstellungen();
const QPixmap* Archiv();
const QPixmap* NeuesProjekt();
const QPixmap* Sammelmappe();
const QPixmap* Watch();
const QPixmap* WatchKlein();
const QPixmap* Text();
const QPixmap* Costs();
const QPixmap* FilterAn();
const QPixmap* FilterAus();
const QPixmap* TextCalc();
const QPixmap* Exchange();
const QPixmap* TextCalcKlein();
const QPixmap* CostsKlein();
const QPixmap* TextKlein();
const QPixmap* ExchangeKlein();
const QPixmap* LeftArrow();
const QPixmap* RightArrow();
const QPixmap* WatchMaster();
const QPixmap* WatchLogAll();
const QPixmap* LeftArrowLocked();
const QPixmap* RightArrowLocked();
const QPixmap* StartDialogNew();
const QPixmap* help();
const QPixmap* floppy();
const QPixmap* floppyDisabled();
const QPixmap* folder();
const QPixmap* doc_broken();
const QPixmap* doc_txt();

// The program's icon, the one the install gives the desktop's menu, in its two sizes; always the
// copy built into the program.
QIcon ProgramIcon();

} // namespace Pictures
