/*
 * Asks the user how a start goes on when its database cannot be opened. ask() has told() join the
 * German message from one part for each way that Ways offers, logs that text, shows it in a box
 * with a button for each such way, and turns the clicked button into a Choice. Nothing is opened
 * or created here: the caller only gets the Choice. Text and buttons test the same fields
 * separately, so a changed condition has to be changed in both.
 */
#include "db/StartWays.h"

#include "db/Log.h"
#include "db/mdlMain_database.h"
#include "fw/Modal.h"

#include <QDir>
#include <QMessageBox>
#include <QPushButton>

namespace StartWays {
namespace {

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString refusedToo(const QStringList& folders) {
    QString text;
    // Each sentence brings its own leading space, as it is appended to the text before it; without
    // folders the result is empty.
    for (const QString& folder : folders)
        text += QStringLiteral(" Auch die Datenbank im Ordner „%1“ lässt sich mit dem Schlüssel "
                               "dieses Programms nicht öffnen.")
                    .arg(native(folder));
    return text;
}

QString backTold(const Ways& ways) {
    if (ways.backStands.current())
        return QStringLiteral(" „Zurück“ öffnet wieder die Datenbank im Ordner „%1“, mit der "
                              "KV-Horatally zuletzt gestartet ist, auch bei den nächsten Starts.")
            .arg(native(ways.back));
    // Both texts go in with one call of arg(): in two calls, a folder name containing "%2" would
    // take in the sentence.
    return QStringLiteral(" „Zurück“ öffnet die Datenbank im Ordner „%1“, in dem KV-Horatally "
                          "zuletzt gestartet ist, auch bei den nächsten Starts. %2")
        .arg(native(ways.back), ways.backStands.sentence(DatabaseStanding::Own::LastStart));
}

QString standardTold(const Ways& ways) {
    const QString when = ways.standardNamed ? QStringLiteral(", auch bei den nächsten Starts.")
                                            : QStringLiteral(" für diesen Start.");
    // An empty sentence is taken to mean that no database is there yet, so the text announces a
    // new one. The text in when carries its own comma or space: "öffnet sie, auch bei den nächsten
    // Starts." or "öffnet sie für diesen Start."
    const QString sentence = ways.standardStands.sentence(DatabaseStanding::Own::LastStart);
    QString text =
        sentence.isEmpty()
            ? QStringLiteral(" „Standardordner“ legt im Ordner „%1“ eine neue Datenbank an und "
                             "öffnet sie%2")
                  .arg(native(ways.standard), when)
            : QStringLiteral(" „Standardordner“ öffnet die Datenbank im Ordner „%1“%2 %3")
                  .arg(native(ways.standard), when, sentence);
    if (ways.standardNamed)
        text += QStringLiteral(" Einen anderen Ordner wählen Sie danach unter „Einstellungen › "
                               "Speicherort Datenbanken“.");
    return text;
}

// With no way on, what the user can do so that a later start opens a database.
QString noWayTold() {
    return QStringLiteral(
               " So starten Sie KV-Horatally wieder: Schreiben Sie in die Datei „%1“ als einzige "
               "Zeile den Ordner Ihrer Datenbank oder einen leeren Ordner, in dem KV-Horatally "
               "dann eine neue Datenbank anlegt. Gehört die Datenbank Ihnen und ist sie mit einem "
               "anderen Schlüssel verschlüsselt, starten Sie KV-Horatally mit diesem Schlüssel "
               "(Umgebungsvariable KVHT_DB_KEY).")
        .arg(native(mdlMain::DatabaseFolderFile()));
}

QString told(const QString& problem, const Ways& ways) {
    QString text = problem + refusedToo(ways.refused);
    if (!ways.back.isEmpty())
        text += backTold(ways);
    if (!ways.standard.isEmpty())
        text += standardTold(ways);
    if (ways.own)
        text +=
            QStringLiteral(" Ist es Ihre eigene Datenbank, legt „Neue Datenbank“ hier eine neue "
                           "an; die alte und ihre Sicherungskopie bleiben unter anderem Namen "
                           "erhalten.");
    if (!ways.lost.isEmpty())
        text += QStringLiteral(" „Neue Datenbank“ legt im Ordner „%1“ eine neue Datenbank an und "
                               "öffnet sie, auch bei den nächsten Starts; eine Sicherungskopie "
                               "dort bleibt unter anderem Namen erhalten, eine Datensicherung "
                               "bleibt, wo sie ist.")
                    .arg(native(ways.lost));
    // These are the conditions of the three buttons in ask(), all unmet: "Beenden" is then the
    // only button, and the text has to say how to get on.
    if (ways.back.isEmpty() && ways.standard.isEmpty() && !ways.own && ways.lost.isEmpty())
        text += noWayTold();
    return text + QStringLiteral(" „Beenden“ beendet KV-Horatally, ohne etwas zu schreiben.");
}

} // namespace

Choice ask(const QString& problem, const Ways& ways) {
    QMessageBox box;
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(QStringLiteral("KV-Horatally"));
    const QString text = told(problem, ways);
    qCWarning(lcDb).noquote() << text;
    box.setText(text);
    // A way that is not offered leaves a null pointer, which the choice of the default button
    // relies on. fromUtf8 is needed for the umlaut in "Zurück".
    const auto offer = [&box](bool offered, const char* caption, QMessageBox::ButtonRole role) {
        return offered ? box.addButton(QString::fromUtf8(caption), role) : nullptr;
    };
    QPushButton* back = offer(!ways.back.isEmpty(), "&Zurück", QMessageBox::AcceptRole);
    QPushButton* standard =
        offer(!ways.standard.isEmpty(), "&Standardordner", QMessageBox::AcceptRole);
    QPushButton* fresh =
        offer(ways.own || !ways.lost.isEmpty(), "&Neue Datenbank", QMessageBox::DestructiveRole);
    QPushButton* end = box.addButton(QStringLiteral("&Beenden"), QMessageBox::RejectRole);
    // Return takes a way on only into a database that holds everything of the user's (or a new
    // one in the default folder), and writes nothing in this folder; Escape and the window's
    // close end the start without writing anything. A database gone leaves Return to the end: the
    // drive it lies on may only be away, and any other database would take its bookings.
    const bool standardWhole =
        ways.standardStands.current() || ways.standardStands.kind() == DatabaseStanding::Kind::None;
    // The first test that holds decides: with hisLost set, Return ends the start even if back is
    // current. A back that is not current is passed over, and standard is tried next.
    box.setDefaultButton(ways.hisLost                        ? end
                         : back && ways.backStands.current() ? back
                         : standard && standardWhole         ? standard
                                                             : end);
    box.setEscapeButton(end);
    fw::Modal::exec(box);
    const QAbstractButton* clicked = box.clickedButton();
    // This test has to come before the comparisons: a button not offered is null too, and a null
    // clicked would equal a null back and choose that way.
    if (!clicked)
        return Choice::End;
    if (clicked == back)
        return Choice::Back;
    if (clicked == standard)
        return Choice::Standard;
    return clicked == fresh ? Choice::New : Choice::End;
}

} // namespace StartWays
