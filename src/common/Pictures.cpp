/*
 * Loads pictures on demand and hands out pointers to the kept copies. Each picture accessor owns
 * one static slot and passes it with a file name and a transparency to picture(), which loads into
 * an empty slot and leaves a filled one untouched. Files come from the data folder or, where that
 * folder does not exist, from the resources built into the program. As the pictures are QPixmaps,
 * a QGuiApplication has to exist before an accessor is called. ProgramIcon() stands apart: it
 * builds a new icon at each call.
 */
#include "common/Pictures.h"

#include "fw/Folders.h"

#include <QBitmap>
#include <QDir>
#include <QIcon>
#include <QPixmap>
#include <optional>

// Outside every namespace, as the resource initialiser requires.
static void initBuiltInResources() {
    // Needed where the resources are linked from a static library, since the linker may then drop
    // their automatic registration.
    Q_INIT_RESOURCE(kvht);
}

namespace {

enum class Transparency { Opaque, WhiteIsClear };

void useBuiltInResources() {
    // The comma expression lets a void call initialise a static, so the registration runs once
    // however often this is called.
    static const bool initialised = (initBuiltInResources(), true);
    Q_UNUSED(initialised);
}

// The data folder beside the program; without one, the copy built into the program.
QString resourceFolder() {
    const QString beside = fw::Folders::resources();
    // The choice is made for the folder as a whole: where it exists, a picture missing from it is
    // not looked for in the built-in copy. The file name is appended directly, so the path has to
    // end in a slash, as the built-in one does.
    if (QDir(beside).exists())
        return beside;
    useBuiltInResources();
    return QStringLiteral(":/Resources/");
}

const QPixmap* picture(std::optional<QPixmap>& slot, const char* file, Transparency mode) {
    // Assigning to a filled slot would change the picture behind pointers already given out.
    if (slot)
        return &*slot;
    QPixmap loaded;
    // A failure leaves the slot empty, which is what makes the next call load again. No format is
    // passed, so Qt finds it out from the file.
    if (!loaded.load(resourceFolder() + QString::fromUtf8(file)))
        return nullptr;
    // The mask clears the pixels that are exactly white; an almost white one, such as 254, 254,
    // 254, stays opaque.
    if (mode == Transparency::WhiteIsClear)
        loaded.setMask(loaded.createMaskFromColor(Qt::white));
    slot = std::move(loaded);
    return &*slot;
}

} // namespace

namespace Pictures {

const QPixmap* Dummy() {
    // One slot per accessor: with a shared one, the first picture loaded would be returned for the
    // others too.
    static std::optional<QPixmap> slot;
    return picture(slot, "Dummy.pict", Transparency::Opaque);
}

const QPixmap* KUhrIcon() {
    static std::optional<QPixmap> slot;
    return picture(slot, "KUhrIcon.pict", Transparency::WhiteIsClear);
}

const QPixmap* Drucken() {
    static std::optional<QPixmap> slot;
    return picture(slot, "Drucken.pict", Transparency::WhiteIsClear);
}

const QPixmap* Stundensatz() {
    static std::optional<QPixmap> slot;
    return picture(slot, "Stundensatz.pict", Transparency::WhiteIsClear);
}

const QPixmap* KLogopoweredbyLittle() {
    static std::optional<QPixmap> slot;
    return picture(slot, "K-Logo (powered by) Little.jpg", Transparency::Opaque);
}

const QPixmap* Loeschen() {
    static std::optional<QPixmap> slot;
    return picture(slot, "Loeschen.pict", Transparency::WhiteIsClear);
}

const QPixmap* Hilfe() {
    static std::optional<QPixmap> slot;
    return picture(slot, "Hilfe.pict", Transparency::WhiteIsClear);
}

const QPixmap* Einstellungen() {
    static std::optional<QPixmap> slot;
    return picture(slot, "Einstellungen.pict", Transparency::WhiteIsClear);
}

const QPixmap* Archiv() {
    static std::optional<QPixmap> slot;
    return picture(slot, "Archiv.pict", Transparency::WhiteIsClear);
}

const QPixmap* NeuesProjekt() {
    static std::optional<QPixmap> slot;
    return picture(slot, "NeuesProjekt.pict", Transparency::WhiteIsClear);
}

const QPixmap* Sammelmappe() {
    static std::optional<QPixmap> slot;
    return picture(slot, "Sammelmappe.pict", Transparency::WhiteIsClear);
}

const QPixmap* Watch() {
    static std::optional<QPixmap> slot;
    return picture(slot, "Watch.pict", Transparency::WhiteIsClear);
}

const QPixmap* WatchKlein() {
    static std::optional<QPixmap> slot;
    return picture(slot, "WatchKlein.pict", Transparency::Opaque);
}

const QPixmap* Text() {
    static std::optional<QPixmap> slot;
    return picture(slot, "Text.pict", Transparency::Opaque);
}

const QPixmap* Costs() {
    static std::optional<QPixmap> slot;
    return picture(slot, "Costs.pict", Transparency::Opaque);
}

const QPixmap* FilterAn() {
    static std::optional<QPixmap> slot;
    return picture(slot, "FilterAn.pict", Transparency::WhiteIsClear);
}

const QPixmap* FilterAus() {
    static std::optional<QPixmap> slot;
    return picture(slot, "FilterAus.pict", Transparency::WhiteIsClear);
}

const QPixmap* TextCalc() {
    static std::optional<QPixmap> slot;
    return picture(slot, "TextCalc.pict", Transparency::Opaque);
}

const QPixmap* Exchange() {
    static std::optional<QPixmap> slot;
    return picture(slot, "Exchange.pict", Transparency::Opaque);
}

const QPixmap* TextCalcKlein() {
    static std::optional<QPixmap> slot;
    return picture(slot, "TextCalcKlein.pict", Transparency::Opaque);
}

const QPixmap* CostsKlein() {
    static std::optional<QPixmap> slot;
    return picture(slot, "CostsKlein.pict", Transparency::Opaque);
}

const QPixmap* TextKlein() {
    static std::optional<QPixmap> slot;
    return picture(slot, "TextKlein.pict", Transparency::Opaque);
}

const QPixmap* ExchangeKlein() {
    static std::optional<QPixmap> slot;
    return picture(slot, "ExchangeKlein.pict", Transparency::Opaque);
}

const QPixmap* LeftArrow() {
    static std::optional<QPixmap> slot;
    return picture(slot, "LeftArrow.pict", Transparency::WhiteIsClear);
}

const QPixmap* RightArrow() {
    static std::optional<QPixmap> slot;
    return picture(slot, "RightArrow.pict", Transparency::WhiteIsClear);
}

const QPixmap* WatchMaster() {
    static std::optional<QPixmap> slot;
    return picture(slot, "WatchMaster.pict", Transparency::Opaque);
}

const QPixmap* WatchLogAll() {
    static std::optional<QPixmap> slot;
    return picture(slot, "WatchLogAll.pict", Transparency::Opaque);
}

const QPixmap* LeftArrowLocked() {
    static std::optional<QPixmap> slot;
    // This name ends in ".pct", unlike that of its right-hand partner; it must match the file's
    // exactly.
    return picture(slot, "LeftArrowLocked.pct", Transparency::WhiteIsClear);
}

const QPixmap* RightArrowLocked() {
    static std::optional<QPixmap> slot;
    return picture(slot, "RightArrowLocked.pict", Transparency::WhiteIsClear);
}

const QPixmap* StartDialogNew() {
    static std::optional<QPixmap> slot;
    return picture(slot, "StartDialogNew.pict", Transparency::Opaque);
}

const QPixmap* help() {
    static std::optional<QPixmap> slot;
    return picture(slot, "help.pict", Transparency::WhiteIsClear);
}

const QPixmap* floppy() {
    static std::optional<QPixmap> slot;
    return picture(slot, "floppy.pict", Transparency::WhiteIsClear);
}

const QPixmap* floppyDisabled() {
    static std::optional<QPixmap> slot;
    // The capital in ".Pict" counts: resource paths, and file names on many systems, are
    // case-sensitive.
    return picture(slot, "floppyDisabled.Pict", Transparency::WhiteIsClear);
}

const QPixmap* folder() {
    static std::optional<QPixmap> slot;
    return picture(slot, "folder.Pict", Transparency::WhiteIsClear);
}

const QPixmap* doc_broken() {
    static std::optional<QPixmap> slot;
    return picture(slot, "doc_broken.Pict", Transparency::WhiteIsClear);
}

const QPixmap* doc_txt() {
    static std::optional<QPixmap> slot;
    return picture(slot, "doc_txt.pct", Transparency::WhiteIsClear);
}

QIcon ProgramIcon() {
    // The paths below lie in the built-in resources, which no earlier call need have registered.
    useBuiltInResources();
    QIcon icon;
    // Gives the names ending in "-48.png" and "-256.png"; QIcon then picks the size that suits the
    // place it is drawn in.
    for (const int size : {48, 256})
        icon.addFile(QStringLiteral(":/desktop/kv-horatally-%1.png").arg(size), QSize(size, size));
    return icon;
}

} // namespace Pictures
