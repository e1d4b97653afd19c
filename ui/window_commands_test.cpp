// The four commands as a user meets them: real clicks, real files in a
// temporary folder, real error boxes, and the in-progress label watched
// from inside the run.

#include "testing/button_rows.h"
#include "testing/failure_reasons.h"
#include "testing/pipe_without_writer.h"
#include "testing/scripted_file_layer.h"
#include "testing/temporary_folder.h"
#include "ui/FICHE_PRINCIPALE_UPDATING.h"
#include "ui/find_control.h"
#include "window/help_text.h"
#include "ui/message_box_watcher.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using testing_support::SKELETON;
using testing_support::ScriptedFileLayer;
using testing_support::TemporaryFolder;
using testing_support::new_file_for;
using testing_support::old_file_for;
using testing_support::too_many_lines;
using testing_support::write_every_row_input;
using ui::TForm1;
using ui_testing::MessageBoxWatcher;

namespace {

const auto& ROWS = testing_support::BUTTON_ROWS;

// A name as the report writes it: ç is the only character of the table's
// names beyond ASCII.
std::string in_windows_1252(const std::string& name)
{
    std::string written;
    for (std::size_t at = 0; at < name.size(); ++at) {
        // In UTF-8 ç takes the two bytes C3 A7, in Windows-1252 the single byte E7. The extra step
        // of at passes over the second byte, so seven bytes of "garçon" become six. At the last
        // byte of a name, compare sees one byte only and cannot match.
        if (name.compare(at, 2, "\xC3\xA7") == 0) {
            written.push_back('\xE7');
            ++at;
        } else {
            written.push_back(name[at]);
        }
    }
    return written;
}

std::string report_for(const testing_support::ButtonRow& row)
{
    const auto old_name = in_windows_1252(row.old_translation);
    const auto skeleton_name = in_windows_1252(row.skeleton);
    return "Update of " + old_name + " with " + skeleton_name + " / Mise \xE0 jour de " + old_name + " avec "
        + skeleton_name
        + "\r\n2 pairs written, 1 translations carried over, 1 to translate\r\n"
          "\r\nTo translate / \xC0 traduire: 1\r\nLine 3: B\r\n         (no similar old wording / aucun libell\xE9 semblable dans l'ancien fichier)\r\n"
          "\r\nNo longer in the skeleton / Plus dans le squelette: 0\r\n"
          "\r\nTranslated differently in the old file / Traduit diff\xE9remment dans l'ancien fichier: 0\r\n";
}

QString q(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

// Counts what happens to the in-progress label.
class LabelEvents : public QObject {
public:
    explicit LabelEvents(QWidget& label) { label.installEventFilter(this); }

    int shows = 0;
    int paints = 0;

protected:
    // Returns false so that the label still receives each event: the counting must not change what
    // is shown or painted.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            ++shows;
        else if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// How a data row makes its run fail. Each test acts on the values that its own rows use, so a
// value added to a table needs its set-up in the test function beside it.
enum class Failure {
    None,
    SkeletonMissing,
    OldMissing,
    OldEmpty,
    SkeletonTooLong,
    SkeletonHoldsNul,
    WriteFails,
    CreateFails,
    Throws
};

}

// Stands outside the unnamed namespace because the macro specializes a Qt template, which has to
// be done at global scope.
Q_DECLARE_METATYPE(Failure)

class WindowCommandsTest : public QObject {
    Q_OBJECT

private:
    // Made by init and dropped by cleanup around each data row, so no file, window or recorded box
    // passes from one row to the next.
    std::unique_ptr<TemporaryFolder> folder;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<MessageBoxWatcher> boxes;

    // Looks in the window that form holds now; a pointer found here must not be used once form has
    // been reset.
    template <typename Widget>
    Widget* control(const QString& name)
    {
        return ui_testing::find_control<Widget>(*form, name);
    }

    QLabel* en_cours() { return control<QLabel>("En_Cours"); }

    // The run takes place inside this call, which sends the press and release straight to the
    // button. Any box it opens is closed by the watcher's timer from the box's own event loop, so
    // a test can check the results on the next line.
    void click(const char* name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }

    // Looks for the new file of every row, in table order. Comparing the result with a single name
    // therefore also shows that no other row's file was written.
    std::vector<std::string> new_files_present()
    {
        std::vector<std::string> present;
        for (const auto& row : ROWS)
            if (folder->exists(row.new_translation))
                present.push_back(row.new_translation);
        return present;
    }

    std::vector<std::string> reports_present()
    {
        std::vector<std::string> present;
        for (const auto& row : ROWS)
            if (folder->exists(row.report))
                present.push_back(row.report);
        return present;
    }

    // Every box is the error box: critical icon, plain text, OK alone,
    // and the caller waits for it.
    void verify_boxes(const QStringList& expected)
    {
        // The comparison covers number and order. The watcher never clears its list, so a second
        // call in the same test must name the earlier boxes again.
        QCOMPARE(boxes->texts(), expected);
        for (const auto& box : boxes->seen()) {
            QCOMPARE(box.icon, QMessageBox::Critical);
            QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
            QCOMPARE(box.format, Qt::PlainText);
            QVERIFY(box.application_modal);
        }
    }

private slots:
    void init()
    {
        // The window is given no folder, yet its runs are checked in the temporary one, so that
        // folder is made first.
        folder = std::make_unique<TemporaryFolder>();
        form = std::make_unique<TForm1>();
        form->show();
        // A window that is not yet exposed gets no paint events, and the tests of the in-progress
        // label count paints.
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        boxes = std::make_unique<MessageBoxWatcher>();
    }

    // Undoes init in reverse: the watcher's timer stops first, then the window goes while the
    // folder it worked in still stands.
    void cleanup()
    {
        boxes.reset();
        form.reset();
        folder.reset();
    }

    void each_button_runs_its_own_row_data()
    {
        QTest::addColumn<int>("row");
        // The column holds the row's index rather than the row, as an int needs no metatype
        // declaration; the tag is the button's name, so a failure names the button.
        for (int row = 0; row < 4; ++row)
            QTest::newRow(ROWS[row].control) << row;
    }

    void each_button_runs_its_own_row()
    {
        QFETCH(int, row);
        // The inputs of all rows are present, so a button tied to the wrong row would write the
        // wrong file and be noticed, instead of merely stopping for want of input.
        write_every_row_input(*folder);

        click(ROWS[row].control);

        QCOMPARE(new_files_present(), std::vector<std::string>({ ROWS[row].new_translation }));
        QCOMPARE(folder->read(ROWS[row].new_translation), new_file_for(ROWS[row]));
        QCOMPARE(reports_present(), std::vector<std::string>({ ROWS[row].report }));
        QCOMPARE(folder->read(ROWS[row].report), report_for(ROWS[row]));
        verify_boxes({});
        QVERIFY(!en_cours()->isVisible());
    }

    void link_under_the_new_name_never_writes_through_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("symbolic");
        // An English row and a French one, each with a hard and a symbolic link: four cases in
        // all.
        for (const int row : { 0, 2 })
            for (const bool symbolic : { false, true })
                QTest::newRow((std::string(ROWS[row].control) + (symbolic ? " symbolic" : " hard")).c_str())
                    << row << symbolic;
    }

    // The new file's name a link to the old translation file: a click
    // says so in a box and changes nothing.
    void link_under_the_new_name_never_writes_through()
    {
        QFETCH(int, row);
        QFETCH(bool, symbolic);
        const auto& chosen = ROWS[row];
        write_every_row_input(*folder);
        const auto link = folder->path() / chosen.new_translation;
        const auto target = folder->path() / chosen.old_translation;
        if (symbolic)
            std::filesystem::create_symlink(target, link);
        else
            std::filesystem::create_hard_link(target, link);

        click(chosen.control);

        // The literal is cut in two after \xA9 because the c of "criture" is a hexadecimal digit
        // and would otherwise be read as part of the escape.
        verify_boxes({ q("Impossible d'ouvrir le fichier " + chosen.new_translation
            + " en \xC3\xA9" "criture. \xE2\x80\x94 it is the old file / c'est l'ancien fichier") });
        // Unchanged bytes in the old file show that nothing was written through the link. The next
        // check tells whether a symbolic link is still one; for a hard link it is false before and
        // after, so there the bytes carry the proof.
        QCOMPARE(folder->read(chosen.old_translation), old_file_for(chosen));
        QCOMPARE(std::filesystem::is_symlink(link), symbolic);
        QVERIFY(!std::filesystem::exists(folder->path() / (chosen.new_translation + ".bak")));
    }

    // A translator who has begun to fill the new file and clicks again
    // finds the work in the .bak, told in no box; a third click, which
    // writes the same file again, leaves the .bak alone.
    void clicking_again_keeps_the_translators_work()
    {
        const auto& row = ROWS[1];
        const auto bak = row.new_translation + ".bak";
        write_every_row_input(*folder);
        click(row.control);
        // The new file as a translator leaves it halfway: A with the translation carried over, and
        // B, which the run had left to translate, now filled in.
        const auto begun = "A\r\n" + testing_support::translation_for(row) + "\r\nB\r\nBe, in another language\r\n";
        folder->write(row.new_translation, begun);

        click(row.control);

        verify_boxes({});
        // The second click gives the same file as the first, since neither the skeleton nor the
        // old translation has changed. The translator's wording for B is not merged into it but
        // kept whole in the .bak.
        QCOMPARE(folder->read(row.new_translation), new_file_for(row));
        QCOMPARE(folder->read(bak), begun);

        // The new file now holds exactly what the run would write, so there is no work in it to
        // keep. Were it kept all the same, it would replace the translator's text in the .bak, the
        // only copy left.
        click(row.control);

        verify_boxes({});
        QCOMPARE(folder->read(row.new_translation), new_file_for(row));
        QCOMPARE(folder->read(bak), begun);
    }

    void in_progress_label_while_writing_data()
    {
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QStringList>("expected_boxes");
        const auto& name = ROWS[0].new_translation;
        QTest::newRow("written") << Failure::None << QStringList {};
        QTest::newRow("writing fails") << Failure::WriteFails
                                       << QStringList { q(testing_support::SHORT_WRITE_FULL) };
        QTest::newRow("creating fails") << Failure::CreateFails
                                        << QStringList { q("Impossible d'ouvrir le fichier " + name + " en écriture."
                                               + testing_support::FAILING_DISK) };
    }

    // Shown and painted before the new file is written, though the run has
    // not given the thread back; still shown while a box of the writing is
    // open; hidden when the run is over.
    void in_progress_label_while_writing()
    {
        QFETCH(Failure, failure);
        QFETCH(QStringList, expected_boxes);
        const auto& row = ROWS[0];
        write_every_row_input(*folder);
        ScriptedFileLayer layer;
        if (failure == Failure::WriteFails)
            layer.add({ row.new_translation, ScriptedFileLayer::Operation::Write, 0 });
        if (failure == Failure::CreateFails)
            layer.add({ row.new_translation, ScriptedFileLayer::Operation::CreateNew, 0 });
        // Attached before the click, so that the counts cover the whole run and start from zero.
        LabelEvents events(*en_cours());
        std::vector<std::pair<bool, int>> at_opening; // visible, paints so far
        // Called from inside the run at each file operation. The new file is first created under a
        // name that begins with its own name and .tmp, so this test picks the moment just before
        // its content is written. A paint counted by then took place while the click handler still
        // held the thread.
        layer.on_call = [&](ScriptedFileLayer::Operation operation, const std::string& name) {
            if (operation == ScriptedFileLayer::Operation::CreateNew && name.starts_with(row.new_translation + ".tmp"))
                at_opening.emplace_back(en_cours()->isVisible(), events.paints);
        };
        std::vector<bool> visible_at_box;
        // The watcher calls this before it closes the box, so what is noted is the label's state
        // while the user would be reading the message.
        boxes->on_box = [&](QMessageBox&) { visible_at_box.push_back(en_cours()->isVisible()); };

        click(row.control);

        // Must come before the two checks below: a failed comparison leaves the test, so
        // at_opening[0] is never read from an empty vector.
        QCOMPARE(at_opening.size(), std::size_t(1));
        QVERIFY(at_opening[0].first);
        QVERIFY2(at_opening[0].second > 0, "En_Cours was not painted before the writing");
        verify_boxes(expected_boxes);
        // Expects one true for each box; for the row without boxes both vectors are empty.
        QCOMPARE(visible_at_box, std::vector<bool>(std::size_t(expected_boxes.size()), true));
        QVERIFY(!en_cours()->isVisible());
        // One show for the whole run: the label is not hidden and shown again between its steps.
        QCOMPARE(events.shows, 1);
        if (failure == Failure::None)
            QCOMPARE(folder->read(row.new_translation), new_file_for(row));
    }

    void run_stopped_before_merge_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QStringList>("expected_boxes");
        const auto& english = ROWS[0];
        const auto& french = ROWS[2];
        // A missing file gives two boxes, the reason first and then the notice that the file is
        // absent. The files that exist but cannot be used give one.
        QTest::newRow("skeleton missing")
            << 0 << Failure::SkeletonMissing
            << QStringList { q("Impossible d'ouvrir le fichier " + english.skeleton + " en lecture." + testing_support::NOT_FOUND),
                   q("No presence of the file / Pas de présence du fichier " + english.skeleton) };
        QTest::newRow("French skeleton missing")
            << 2 << Failure::SkeletonMissing
            << QStringList { q("Impossible d'ouvrir le fichier " + french.skeleton + " en lecture." + testing_support::NOT_FOUND),
                   q("No presence of the file / Pas de présence du fichier " + french.skeleton) };
        QTest::newRow("old file missing")
            << 0 << Failure::OldMissing
            << QStringList { q("Impossible d'ouvrir le fichier " + english.old_translation + " en lecture."
                                   + testing_support::NOT_FOUND),
                   q("No presence of the file / Pas de présence du fichier " + english.old_translation) };
        QTest::newRow("old file empty")
            << 0 << Failure::OldEmpty
            << QStringList { q("Interpretable file empty / Fichier interprétable vide — " + english.old_translation) };
        QTest::newRow("skeleton too long")
            << 0 << Failure::SkeletonTooLong
            << QStringList { q("More than 100000 lines in the file / Plus de 100000 lignes dans le fichier "
                + english.skeleton) };
        // The file is there: its refusal says all, with no "No presence" after it.
        QTest::newRow("skeleton holds a NUL byte")
            << 2 << Failure::SkeletonHoldsNul
            << QStringList { q("Le fichier " + french.skeleton
                + " contient un octet nul : ce n'est pas un fichier texte 8 bits.") };
    }

    void run_stopped_before_merge()
    {
        QFETCH(int, row);
        QFETCH(Failure, failure);
        QFETCH(QStringList, expected_boxes);
        const auto& chosen = ROWS[row];
        write_every_row_input(*folder);
        if (failure == Failure::SkeletonMissing)
            std::filesystem::remove(folder->path() / chosen.skeleton);
        if (failure == Failure::OldMissing)
            std::filesystem::remove(folder->path() / chosen.old_translation);
        if (failure == Failure::OldEmpty)
            folder->write(chosen.old_translation, "");
        if (failure == Failure::SkeletonTooLong)
            folder->write(chosen.skeleton, too_many_lines());
        // The length has to be given: built from the literal alone, the string would end before
        // the NUL. The six bytes are A, CR, LF, NUL, CR, LF.
        if (failure == Failure::SkeletonHoldsNul)
            folder->write(chosen.skeleton, std::string("A\r\n\0\r\n", 6));
        LabelEvents events(*en_cours());

        click(chosen.control);

        verify_boxes(expected_boxes);
        // The count catches a label shown and hidden again during the run, which the look at
        // isVisible afterwards would miss.
        QCOMPARE(events.shows, 0);
        QVERIFY(!en_cours()->isVisible());
        // A run stopped this early leaves neither a new file nor a report, for its own row or for
        // another.
        QVERIFY(new_files_present().empty());
        QVERIFY(reports_present().empty());
    }

    // The new file stays written; one more box names the report.
    void report_not_written_is_shown()
    {
        const auto& row = ROWS[3];
        write_every_row_input(*folder);
        // A folder under the report's name stands in the way of the file whoever runs the test,
        // whereas taking away permissions would not stop the superuser.
        std::filesystem::create_directory(folder->path() / row.report);

        click(row.control);

        QCOMPARE(folder->read(row.new_translation), new_file_for(row));
        const auto texts = boxes->texts();
        QVERIFY(!texts.isEmpty());
        // Only the last box is compared; what is said before it is left open.
        QCOMPARE(texts.back(), q("The report could not be written / Le rapport n'a pas pu être écrit : " + row.report));
        QVERIFY(!en_cours()->isVisible());
    }

    void earlier_report_stays_data()
    {
        QTest::addColumn<bool>("old_missing");
        QTest::addColumn<bool>("new_file_written");
        QTest::addColumn<QString>("failing_write"); // of this file, if any
        const auto& row = ROWS[2];
        // The rows stop at three points: before anything is written, while the new file is
        // written, and while the report is written. Only in the last is a new file expected. A
        // null failing_write sets no fault.
        QTest::newRow("old file missing") << true << false << QString();
        QTest::newRow("new file not written") << false << false << q(row.new_translation);
        QTest::newRow("report cut short") << false << true << q(row.report);
    }

    // A click whose run wrote no new file, or whose report could not be
    // written, leaves the report of an earlier run whole and nothing else
    // beside it.
    void earlier_report_stays()
    {
        QFETCH(bool, old_missing);
        QFETCH(bool, new_file_written);
        QFETCH(QString, failing_write);
        const auto& row = ROWS[2];
        write_every_row_input(*folder);
        if (old_missing)
            std::filesystem::remove(folder->path() / row.old_translation);
        // No real report reads like this, so any rewriting of the file would show in the
        // comparison below.
        folder->write(row.report, "earlier report");
        ScriptedFileLayer layer;
        if (!failing_write.isEmpty())
            layer.add({ failing_write.toStdString(), ScriptedFileLayer::Operation::Write, 10 });

        click(row.control);

        QVERIFY(!boxes->texts().isEmpty());
        QCOMPARE(folder->read(row.report), std::string("earlier report"));
        // The earlier report is the only one: the failed run left none under another row's name.
        QCOMPARE(reports_present(), std::vector<std::string>({ row.report }));
        QCOMPARE(new_files_present(),
            new_file_written ? std::vector<std::string>({ row.new_translation }) : std::vector<std::string>());
        // Files in the course of being written carry .tmp in their names; one found here would be
        // the remains of the failed write.
        for (const auto& entry : std::filesystem::directory_iterator(folder->path()))
            QVERIFY2(entry.path().filename().string().find(".tmp") == std::string::npos,
                entry.path().filename().string().c_str());
    }

    void pairless_skeleton_is_refused_data()
    {
        QTest::addColumn<bool>("pipe");
        QTest::addColumn<QByteArray>("skeleton");
        QTest::addColumn<QString>("advice");
        const QString lf_advice = QString::fromUtf8(" (lines ended by LF alone: save it with CR LF line ends / "
                                                    "lignes terminées par LF seul : enregistrez-le avec des fins de ligne CR LF)");
        QTest::newRow("empty") << false << QByteArray() << QString();
        QTest::newRow("one line") << false << QByteArray("A") << QString();
        // These would be two pairs, A and B each with an empty line, if LF alone ended a line. As
        // it does not, no pair is found, and the message adds the advice on line ends.
        QTest::newRow("line feeds alone") << false << QByteArray("A\n\nB\n\n") << lf_advice;
        // Opening a named pipe for reading normally waits until something opens it for writing, so
        // a run that did so plainly would hang on this row instead of failing. The message
        // expected is that of the empty skeleton.
        QTest::newRow("named pipe without writer") << true << QByteArray() << QString();
    }

    // One box, the label never shown, and the translator's earlier new
    // file as it was.
    void pairless_skeleton_is_refused()
    {
        QFETCH(bool, pipe);
        QFETCH(QByteArray, skeleton);
        QFETCH(QString, advice);
        const auto& row = ROWS[2];
        write_every_row_input(*folder);
        // Optional, so that a pipe is made for its own row alone, and only after the skeleton has
        // given up the name. Declared out here, it lives until the click has been checked.
        std::optional<testing_support::PipeWithoutWriter> writerless;
        std::filesystem::remove(folder->path() / row.skeleton);
        if (pipe)
            writerless.emplace(row.skeleton);
        else
            folder->write(row.skeleton, skeleton.toStdString());
        const std::string earlier = "A\r\nmon travail\r\n";
        // Work already in the new file's place, unlike anything a run would write; the refusal
        // must come before that file is touched.
        folder->write(row.new_translation, earlier);
        LabelEvents events(*en_cours());

        click(row.control);

        // The advice is a null string on the rows without one and then adds nothing to the
        // expected text.
        verify_boxes({ q("No pair of lines in the skeleton / Aucune paire de lignes dans le squelette " + row.skeleton)
            + advice });
        QCOMPARE(events.shows, 0);
        QVERIFY(!en_cours()->isVisible());
        QCOMPARE(new_files_present(), std::vector<std::string>({ row.new_translation }));
        QCOMPARE(folder->read(row.new_translation), earlier);
    }

    void window_runs_on_after_an_escaped_failure_data()
    {
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<QString>("expected_box");
        // The first failure comes before the label is shown, the second during the writing, when
        // it is already up; so the second row also shows that the label is taken down on the way
        // out of an exception.
        QTest::newRow("range failure")
            << Failure::SkeletonTooLong
            << q("More than 100000 lines in the file / Plus de 100000 lignes dans le fichier " + ROWS[1].skeleton);
        QTest::newRow("other exception, label shown")
            << Failure::Throws << QString::fromUtf8("Unexpected error / Erreur inattendue : disk gone");
    }

    // Caught before Qt's event loop, the indicator off, one box, and the
    // next click runs normally.
    void window_runs_on_after_an_escaped_failure()
    {
        QFETCH(Failure, failure);
        QFETCH(QString, expected_box);
        const auto& row = ROWS[1];
        write_every_row_input(*folder);
        if (failure == Failure::SkeletonTooLong)
            folder->write(row.skeleton, too_many_lines());
        // Held by pointer so that it can be dropped before the second click, which must run
        // without the hook that throws.
        auto layer = std::make_unique<ScriptedFileLayer>();
        if (failure == Failure::Throws)
            layer->on_call = [&](ScriptedFileLayer::Operation operation, const std::string& name) {
                if (operation == ScriptedFileLayer::Operation::CreateNew
                    && name.starts_with(row.new_translation + ".tmp"))
                    throw std::runtime_error("disk gone");
            };

        click(row.control);

        verify_boxes({ expected_box });
        QVERIFY(!en_cours()->isVisible());
        // The exception came as the temporary file was being created, so nothing may stand under
        // the new file's own name.
        QVERIFY(!folder->exists(row.new_translation));

        layer.reset();
        // Needed after the range failure, whose skeleton was replaced by one too long; in the
        // other row it writes the usual skeleton again.
        folder->write(row.skeleton, SKELETON);
        click(row.control);

        // The list still holds the first click's box and nothing more, so the second click opened
        // none.
        verify_boxes({ expected_box });
        QCOMPARE(folder->read(row.new_translation), new_file_for(row));
    }

    void every_stopped_run_shows_a_box_data()
    {
        QTest::addColumn<QString>("stop");
        // Each text is both the row's tag and the key that the test compares with. A text without
        // a matching branch there would set up no fault, and the run would then succeed and fail
        // the test for want of a box.
        for (const char* stop : { "skeleton missing", "old file missing", "old file empty", "skeleton too long",
                 "skeleton holds a NUL byte", "skeleton without a pair", "writing fails", "creating fails",
                 "renaming fails", "earlier file may not be written", "new file is a folder",
                 "folder may not be written", "earlier file cannot be kept", "exception" })
            QTest::newRow(stop) << QString(stop);
    }

    // However a run stops, a box has said why, and the status keeps its
    // first words once the box is closed: a run never stops in silence.
    void every_stopped_run_shows_a_box()
    {
        QFETCH(QString, stop);
        const auto& row = ROWS[0];
        write_every_row_input(*folder);
        ScriptedFileLayer layer;
        using Operation = ScriptedFileLayer::Operation;
        // Adds a fault together with its system error. The cause is given by hand, so errors of
        // POSIX and of Windows can both be played out on whichever system runs the test.
        const auto fault = [&](const std::string& name, Operation operation, text::SystemError cause) {
            layer.add({ name, operation, 0, false, cause });
        };
        if (stop == "skeleton missing")
            std::filesystem::remove(folder->path() / row.skeleton);
        if (stop == "old file missing")
            std::filesystem::remove(folder->path() / row.old_translation);
        if (stop == "old file empty")
            folder->write(row.old_translation, "");
        if (stop == "skeleton too long")
            folder->write(row.skeleton, too_many_lines());
        if (stop == "skeleton holds a NUL byte")
            folder->write(row.skeleton, std::string("A\r\n\0\r\n", 6));
        if (stop == "skeleton without a pair")
            folder->write(row.skeleton, "A");
        if (stop == "writing fails")
            fault(row.new_translation, Operation::Write, text::posix_error(ENOSPC));
        if (stop == "creating fails")
            fault(row.new_translation, Operation::CreateNew, text::posix_error(EIO));
        if (stop == "renaming fails")
            fault(row.new_translation, Operation::RenameOver, text::windows_error(32));
        // The earlier file has to be there, or the run would have no existing file to open and the
        // fault would never be met.
        if (stop == "earlier file may not be written") {
            folder->write(row.new_translation, "earlier");
            fault(row.new_translation, Operation::OpenExisting, text::posix_error(EACCES));
        }
        if (stop == "new file is a folder")
            std::filesystem::create_directory(folder->path() / row.new_translation);
        // What a folder that may not be written gives, whoever runs the
        // test (the superuser writes anywhere).
        if (stop == "folder may not be written")
            fault(row.new_translation, Operation::CreateNew, text::posix_error(EACCES));
        // A folder takes up the .bak's name, so the earlier file has nowhere to go. Its text
        // differs from what the run would write, which is why it has to be kept at all.
        if (stop == "earlier file cannot be kept") {
            folder->write(row.new_translation, "earlier");
            std::filesystem::create_directory(folder->path() / (row.new_translation + ".bak"));
        }
        // The hook throws at the creation of the temporary new file, in the middle of the run, and
        // the failure must still end in a box.
        if (stop == "exception")
            layer.on_call = [&](Operation operation, const std::string& name) {
                if (operation == Operation::CreateNew && name.starts_with(row.new_translation + ".tmp"))
                    throw std::runtime_error("disk gone");
            };

        click(row.control);

        const auto texts = boxes->texts();
        // Also guards the comparison below, which reads the first box's text.
        QVERIFY2(!texts.isEmpty(), "the run stopped without a box");
        // Read from the tooltip because it holds the lines whole, while the labels may show them
        // shortened in the middle.
        const auto status = control<QWidget>("StatusArea")->toolTip();
        QCOMPARE(status.section('\n', 0, 0), QString::fromUtf8("Stopped / Arrêtée : ") + texts.front());
        QVERIFY(!en_cours()->isVisible());
    }

    // A click made while a run holds the thread waits for the end of the
    // run: runs never nest.
    void click_during_a_run_is_handled_after_it()
    {
        const auto& first = ROWS[0];
        const auto& second = ROWS[1];
        write_every_row_input(*folder);
        // Connected after the window's own handler, so called once it has
        // returned.
        bool first_run_over = false;
        connect(control<QPushButton>(first.control), &QPushButton::clicked, this, [&] { first_run_over = true; });
        ScriptedFileLayer layer;
        // One entry for each file operation on the second row's files, telling whether the first
        // click's handler had returned by then. A nested run would leave a false here.
        std::vector<bool> first_over_at_second_run;
        bool posted = false;
        layer.on_call = [&](ScriptedFileLayer::Operation, const std::string& name) {
            if (name == second.skeleton || name == second.old_translation || name == second.new_translation)
                first_over_at_second_run.push_back(first_run_over);
            // The first file operation of all posts the second click, so it falls within the first
            // run. The flag keeps the later operations, including those of the second run, from
            // posting more.
            if (posted)
                return;
            posted = true;
            auto* button = control<QPushButton>(second.control);
            // The events need a point inside the button, as a release outside it would not count
            // as a click; the global point is the same place on the screen.
            const QPointF centre = QRectF(button->rect()).center();
            const QPointF global = button->mapToGlobal(centre);
            // Posted, not sent: postEvent leaves the event in the queue and takes ownership of it,
            // hence the new without a delete. Delivering it at once, as click does, would nest the
            // runs by the test's own doing.
            QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, centre, global,
                                                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
            // The last button argument is the state after the event, so the press gives the left
            // button as held and the release gives none.
            QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, centre, global,
                                                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        };

        click(first.control);
        // The posted click needs an event loop to deliver it, and this macro runs one while it
        // waits. The condition is looked at between events, so the file is seen only once the
        // second run has returned.
        QTRY_VERIFY(folder->exists(second.new_translation));

        // Without this, an empty list would equal the empty list built on the next line, and the
        // test would pass without having seen the second run.
        QVERIFY(!first_over_at_second_run.empty());
        QCOMPARE(first_over_at_second_run, std::vector<bool>(first_over_at_second_run.size(), true));
        QCOMPARE(folder->read(first.new_translation), new_file_for(first));
        QCOMPARE(folder->read(second.new_translation), new_file_for(second));
        verify_boxes({});
    }

    void typing_into_the_help_changes_nothing_else()
    {
        write_every_row_input(*folder);
        // Focus takes effect only in the active window, so the window is activated and waited for
        // before the help memo is given the focus.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        auto* aide = control<QPlainTextEdit>("Aide");
        aide->setFocus();
        // The text typed resembles a file name, and Return and Space are the keys that could press
        // a button, so a memo that let them through would start a run or change a caption.
        QTest::keyClicks(aide, "Skeleton_Vantor");
        QTest::keyClick(aide, Qt::Key_Return);
        QTest::keyClick(aide, Qt::Key_Space);
        QVERIFY(aide->toPlainText().contains("Skeleton_Vantor"));

        QVERIFY(new_files_present().empty());
        verify_boxes({});
        QVERIFY(!en_cours()->isVisible());
        QCOMPARE(control<QPushButton>(ROWS[0].control)->text(),
            QString("Update of Vantor_English_to_another_language.TXT with Skeleton_Vantor_English_to_another_language.TXT"));

        // The typed text is still in the memo, and the run must write the same file as it would
        // without it.
        click(ROWS[0].control);
        QCOMPARE(folder->read(ROWS[0].new_translation), new_file_for(ROWS[0]));

        // Nothing of it is kept for the next window.
        form.reset();
        // The first window is gone before this one is made, so typed text could reach it only by
        // having been stored somewhere. The pointer aide belonged to the first window; the memo is
        // looked up afresh.
        form = std::make_unique<TForm1>();
        QCOMPARE(control<QPlainTextEdit>("Aide")->toPlainText(), QString::fromStdString(ui::help_text()));
    }
};

// Starts a full QApplication, which the widgets, message boxes and mouse events of these tests
// need.
QTEST_MAIN(WindowCommandsTest)
#include "window_commands_test.moc"
