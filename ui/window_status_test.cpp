// The status area and the caption: the folder the window works in, and
// what each run did, with real clicks on real files in a temporary folder;
// the texts themselves for every kind of run; eliding and growing.

#include "testing/button_rows.h"
#include "testing/scripted_file_layer.h"
#include "testing/temporary_folder.h"
#include "ui/FICHE_PRINCIPALE_UPDATING.h"
#include "ui/find_control.h"
#include "ui/message_box_watcher.h"
#include "window/status_texts.h"
#include "update/update_run.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using testing_support::ScriptedFileLayer;
using testing_support::TemporaryFolder;
using ui::StatusLines;
using ui::TForm1;
using ui_testing::MessageBoxWatcher;

namespace {

// Most tests write a skeleton and an old file into a fresh temporary folder, open the window
// there, click Vantor_updating and read the three StatusLine labels and the tooltip of StatusArea.
// A label may show a shortened text, while the tooltip keeps it whole, so the two are checked
// differently. A watcher collects the texts of the message boxes a run raises. Unlike the folder
// and the watcher, the window is opened by the test itself, after it has arranged the files, the
// current folder and HOME. The two tests of the texts call the text functions directly and open no
// window.
const QString CAPTION = QString::fromUtf8(
    "Quorila and Vantor languages files updating / Mise à jour des fichiers de language Quorila et Vantor");

const std::string SKELETON_NAME = "Skeleton_Vantor_English_to_another_language.TXT";
const std::string OLD_NAME = "Vantor_English_to_another_language.TXT";
const std::string NEW_NAME = "New_Vantor_English_to_another_language.TXT";
const std::string NEW_FILE_LINE = "New file / Nouveau fichier : " + NEW_NAME;
// Both files hold pairs of lines, a text and then its translation. The skeleton has A, B and C
// untranslated and the old file translates A and B, hence 3 pairs written, 2 carried over and 1 to
// translate in FIGURES.
const std::string SKELETON = "A\r\n\r\nB\r\n\r\nC\r\n\r\n";
const std::string OLD = "A\r\nUn\r\nB\r\nDeux\r\n";
const std::string FIGURES = "3 pairs written, 2 translations carried over, 1 to translate / "
                            "3 paires écrites, 2 traductions reprises, 1 à traduire";

// Sets HOME for the life of a scope.
class ScopedHome {
public:
    // The old value is saved by the initialiser, before the body replaces it. Scopes may nest as
    // long as the inner one ends first: folder_at_start opens one inside that of init.
    explicit ScopedHome(const std::string& home)
        : m_previous(qgetenv("HOME"))
    {
        qputenv("HOME", QByteArray::fromStdString(home));
    }
    ~ScopedHome() { qputenv("HOME", m_previous); }
    // A copy would put HOME back a second time, at the end of its own life.
    ScopedHome(const ScopedHome&) = delete;
    ScopedHome& operator=(const ScopedHome&) = delete;

private:
    QByteArray m_previous;
};

// Counts the paints of a label that showed it empty.
class EmptyPaints : public QObject {
public:
    // The label is kept by reference and must outlive this object. Qt drops the filter by itself
    // when this object is destroyed.
    explicit EmptyPaints(QLabel& label)
        : m_label(label)
    {
        label.installEventFilter(this);
    }
    int count = 0;

protected:
    // The filter sees the event before the label does, so the text tested is the one about to be
    // painted. Returning false lets the label go on and paint itself.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && m_label.text().isEmpty())
            ++count;
        return false;
    }

private:
    QLabel& m_label;
};

// What is changed between the first and the second run of after_a_run; Written changes nothing.
enum class Run { Written, KeptEarlier, WithWarnings, SkeletonMissing, RangeFailure };

}

// Lets these types be columns of a test table. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Run)
Q_DECLARE_METATYPE(StatusLines)

class WindowStatusTest : public QObject {
    Q_OBJECT

private:
    // Declared in the order of their dependence: members are destroyed in reverse, so even without
    // cleanup the window would go before the folder it works in.
    std::unique_ptr<TemporaryFolder> folder;
    std::unique_ptr<ScopedHome> home;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<MessageBoxWatcher> boxes;

    template <typename Widget>
    Widget* control(const QString& name)
    {
        return ui_testing::find_control<Widget>(*form, name);
    }

    // Takes 1 to 3 and returns what the label shows, which may be shortened with an ellipsis.
    QString line(int number) { return control<QLabel>(QStringLiteral("StatusLine%1").arg(number))->text(); }

    void open_window()
    {
        form = std::make_unique<TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    // The run takes place inside the click, so the status lines and the collected boxes can be
    // read as soon as this returns.
    void click() { QTest::mouseClick(control<QPushButton>("Vantor_updating"), Qt::LeftButton); }

    // Asked afresh at each call, so the result follows a test that changes into another folder.
    static std::string here() { return std::filesystem::current_path().string(); }

private slots:
    // The watcher has to be there before a click: a message box holds up the run until it is
    // closed.
    void init()
    {
        folder = std::make_unique<TemporaryFolder>();
        // Away from the temporary folder, so that folders show as they are.
        home = std::make_unique<ScopedHome>("/nonexistent-home");
        boxes = std::make_unique<MessageBoxWatcher>();
    }

    // The reverse of the order of creation. For tests that opened no window, form is null and its
    // reset does nothing.
    void cleanup()
    {
        boxes.reset();
        form.reset();
        home.reset();
        folder.reset();
    }

    // Home is shortened only where its name ends at a slash or at the end of the folder:
    // "/home/anna" begins with "/home/ann", but the next character is an "a", so it stays whole. A
    // slash at the end of home makes no difference. A home that is "/" or empty shortens nothing.
    void folder_for_display_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("shown");
        QTest::newRow("home itself") << "/home/ann" << "/home/ann" << "~";
        QTest::newRow("under home") << "/home/ann/translations/de" << "/home/ann" << "~/translations/de";
        QTest::newRow("home given with a slash") << "/home/ann/translations" << "/home/ann/" << "~/translations";
        QTest::newRow("a name that home begins") << "/home/anna/translations" << "/home/ann" << "/home/anna/translations";
        QTest::newRow("elsewhere") << "/srv/translations" << "/home/ann" << "/srv/translations";
        QTest::newRow("home at the root") << "/srv/translations" << "/" << "/srv/translations";
        QTest::newRow("no home") << "/srv/translations" << "" << "/srv/translations";
    }

    void folder_for_display()
    {
        // The fetched names hide the members folder and home, which this test does not need.
        QFETCH(QString, folder);
        QFETCH(QString, home);
        QFETCH(QString, shown);
        QCOMPARE(QString::fromStdString(ui::folder_for_display(folder.toStdString(), home.toStdString())), shown);
    }

    void texts_after_a_written_run_data()
    {
        QTest::addColumn<update::RunSummary>("summary");
        QTest::addColumn<StatusLines>("lines");
        // Each summary below is a copy of an earlier one with a field or two changed, so a row
        // differs from its neighbour only in what its name says. The number to translate is in no
        // field: it is the pairs written less those carried over, 958 - 831 = 127.
        update::RunSummary plain;
        plain.merged = plain.written = true;
        plain.pairs_written = 958;
        plain.translations_carried = 831;
        const std::string figures = "958 pairs written, 831 translations carried over, 127 to translate / "
                                    "958 paires écrites, 831 traductions reprises, 127 à traduire";
        auto reported = plain;
        reported.report_name = "Report_Vantor_English_to_another_language.TXT";
        auto warned = reported;
        // Warnings are counted by kind and not by case: 66 unused wordings and 1 conflict make "2
        // warnings", not 67.
        warned.unused_old_wordings = 66;
        warned.conflicting_duplicates = 1;
        // Without a report its part of the second line goes, separator included, but the warnings
        // stay in the third.
        auto warned_without_report = warned;
        warned_without_report.report_name.clear();
        auto nothing_to_translate = plain;
        nothing_to_translate.translations_carried = 958;
        auto kept = warned;
        kept.kept_earlier_as = "New_Vantor_English_to_another_language.TXT.bak";
        auto kept_alone = plain;
        kept_alone.kept_earlier_as = kept.kept_earlier_as;

        // A single warning takes the singular in both languages.
        auto one_warning = reported;
        one_warning.unused_old_wordings = 1;
        const std::string files = "New file / Nouveau fichier : New_Vantor_English_to_another_language.TXT";
        const std::string report = " - Report / Rapport : Report_Vantor_English_to_another_language.TXT";
        const std::string kept_as
            = "earlier file kept as / ancien fichier gardé sous New_Vantor_English_to_another_language.TXT.bak";

        QTest::newRow("figures only") << plain << StatusLines { figures, files, "" };
        QTest::newRow("report") << reported << StatusLines { figures, files + report, "" };
        QTest::newRow("report and warnings")
            << warned << StatusLines { figures, files + report, "2 warnings / 2 avertissements" };
        QTest::newRow("one warning") << one_warning
                                     << StatusLines { figures, files + report, "1 warning / 1 avertissement" };
        QTest::newRow("warnings without a report")
            << warned_without_report << StatusLines { figures, files, "2 warnings / 2 avertissements" };
        // The kept file follows the warnings after " - ". In the next row, with no warnings, it
        // stands alone and without the separator.
        QTest::newRow("earlier file kept, last")
            << kept << StatusLines { figures, files + report, "2 warnings / 2 avertissements - " + kept_as };
        QTest::newRow("earlier file kept alone") << kept_alone << StatusLines { figures, files, kept_as };
        // 958 - 958 leaves 0, which is still written out.
        QTest::newRow("nothing left to translate")
            << nothing_to_translate
            << StatusLines { "958 pairs written, 958 translations carried over, 0 to translate / "
                             "958 paires écrites, 958 traductions reprises, 0 à traduire",
                   files, "" };
    }

    void texts_after_a_written_run()
    {
        QFETCH(update::RunSummary, summary);
        QFETCH(StatusLines, lines);
        // The three lines are compared one by one, as QString, so that a failure prints the text
        // that differs.
        const auto shown = ui::status_after_written_run(summary, "New_Vantor_English_to_another_language.TXT");
        QCOMPARE(QString::fromStdString(shown.first), QString::fromStdString(lines.first));
        QCOMPARE(QString::fromStdString(shown.second), QString::fromStdString(lines.second));
        QCOMPARE(QString::fromStdString(shown.third), QString::fromStdString(lines.third));
    }

    // Home shown as "~", in the first line and in the caption.
    void folder_at_start()
    {
        // The order matters: HOME is set to the temporary folder while that is still the current
        // one, then the test moves into the subfolder, and only then opens the window, which thus
        // finds itself in "~/translations".
        std::filesystem::create_directory("translations");
        const ScopedHome folder_home(here());
        std::filesystem::current_path("translations");
        open_window();

        QCOMPARE(line(1), QString("Folder / Dossier : ~/translations"));
        // Before a run there is only the folder to tell.
        QCOMPARE(line(2), QString());
        QCOMPARE(line(3), QString());
        QCOMPARE(form->windowTitle(), CAPTION + " - ~/translations");
        QCOMPARE(control<QWidget>("StatusArea")->toolTip(), QString("Folder / Dossier : ~/translations"));
    }

    // For the two stopped runs the column "first" holds only the beginning; the test adds the text
    // of the box, which it knows only after the run.
    void after_a_run_data()
    {
        QTest::addColumn<Run>("run");
        QTest::addColumn<QString>("first"); // after a stop, its start, before the first box
        QTest::addColumn<QString>("third");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<bool>("kept"); // the first run's new file as .bak
        const auto kept_line = QString::fromStdString("earlier file kept as / ancien fichier gardé sous " + NEW_NAME + ".bak");
        // The second run writes the same file again: nothing is kept.
        QTest::newRow("written") << Run::Written << QString::fromStdString(FIGURES) << "" << 0 << false;
        // Its old file changed, so the new file differs from the first
        // run's, which is kept; said in the status line, in no box.
        QTest::newRow("kept the earlier file") << Run::KeptEarlier << QString::fromStdString(FIGURES) << kept_line << 0
                                               << true;
        QTest::newRow("with warnings") << Run::WithWarnings << QString::fromStdString(FIGURES)
                                       << "2 warnings / 2 avertissements - " + kept_line << 0 << true;
        // A missing skeleton raises two boxes, the range failure below only one. Neither run
        // leaves a .bak file, as the column "kept" says.
        QTest::newRow("skeleton missing") << Run::SkeletonMissing << QString::fromStdString(testing_support::STOPPED) << "" << 2
                                          << false;
        QTest::newRow("range failure") << Run::RangeFailure << QString::fromStdString(testing_support::STOPPED) << "" << 1 << false;
    }

    // A written run first, so that a stopped one must replace its lines.
    void after_a_run()
    {
        QFETCH(Run, run);
        QFETCH(QString, first);
        QFETCH(QString, third);
        QFETCH(int, boxes);
        QFETCH(bool, kept);
        folder->write(SKELETON_NAME, SKELETON);
        folder->write(OLD_NAME, OLD);
        open_window();
        click();
        QCOMPARE(line(1), QString::fromStdString(FIGURES));
        // Read before the second click, which may move this file to .bak and write another in its
        // place.
        const auto first_new_file = folder->read(NEW_NAME);

        // "Un" becomes "One": the file differs, but still two of three pairs are translated, so
        // the figures stay the same.
        if (run == Run::KeptEarlier)
            folder->write(OLD_NAME, "A\r\nOne\r\nB\r\nDeux\r\n");
        // Z is not in the skeleton, so its pair is unused, and A now has two translations, "Un"
        // and "One". That makes the two kinds of warning, while the figures stay at 3, 2 and 1.
        if (run == Run::WithWarnings)
            folder->write(OLD_NAME, OLD + "Z\r\nZed\r\nA\r\nOne\r\n");
        if (run == Run::SkeletonMissing)
            std::filesystem::remove(SKELETON_NAME);
        if (run == Run::RangeFailure)
            folder->write(SKELETON_NAME, testing_support::too_many_lines());
        click();

        // The fetched number hides the member of the same name, hence "this->" for the watcher. A
        // wrong number ends the test here, so a stopped run is sure to have a first text to read
        // below.
        QCOMPARE(this->boxes->texts().size(), boxes);
        QCOMPARE(folder->exists(NEW_NAME + ".bak"), kept);
        if (kept)
            QCOMPARE(folder->read(NEW_NAME + ".bak"), first_new_file);
        const bool stopped = first == QString::fromStdString(testing_support::STOPPED);
        // A stop says what its first box said, which is gone once closed.
        if (stopped)
            first += this->boxes->texts().front();
        QString second = QString::fromStdString(NEW_FILE_LINE);
        // A stopped run has no new file to name, so its second line goes back to the folder. The
        // name of a file left from the first run would be wrong there.
        if (stopped) {
            second = QString::fromStdString("Folder / Dossier : " + here());
        } else {
            // The report named is the one the run wrote.
            const std::string report = "Report_" + OLD_NAME;
            QVERIFY(folder->exists(report));
            second += QString::fromStdString(" - Report / Rapport : " + report);
        }
        // A line too long for the window shows both its ends; the
        // tooltip has it whole.
        const QString expected[] = { first, second, third };
        // Where the label has an ellipsis (U+2026), what stands before it must begin the whole
        // text and what stands after it must end it: "Folder…end" is cut at 6 and gives "Folder"
        // and "end". Without one, the texts must be equal.
        for (int number = 1; number <= 3; ++number) {
            const auto shown = line(number);
            const auto& whole = expected[number - 1];
            if (const auto cut = shown.indexOf(QChar(0x2026)); cut >= 0) {
                QVERIFY2(whole.startsWith(shown.left(cut)) && whole.endsWith(shown.mid(cut + 1)), qPrintable(shown));
            } else {
                QCOMPARE(shown, whole);
            }
        }
        const auto tooltip = control<QWidget>("StatusArea")->toolTip();
        // An empty third line is left out together with its line break, so the tooltip does not
        // end in a blank line.
        QCOMPARE(tooltip, third.isEmpty() ? first + "\n" + second : first + "\n" + second + "\n" + third);
    }

    // At the window's opening size, the figures and the line of warnings
    // and the kept file show whole, on lines of their own. (The line of
    // the two files, longer than the window with the command table's
    // names, keeps both its ends.)
    void nothing_elided_at_the_opening_size()
    {
        // The first run makes the file that the second one keeps. The changed old file also gives
        // two warnings, so the third line carries both of its parts at once.
        folder->write(SKELETON_NAME, SKELETON);
        folder->write(OLD_NAME, OLD);
        open_window();
        click();
        folder->write(OLD_NAME, OLD + "Z\r\nZed\r\nA\r\nOne\r\n");
        click();
        for (const int number : { 1, 3 })
            QVERIFY2(!line(number).contains(QChar(0x2026)), qPrintable(line(number)));
        // Proves that the line ends in the kept file's name, as an empty line would pass the check
        // above too.
        QVERIFY(line(3).endsWith(QString::fromStdString(NEW_NAME + ".bak")));
    }

    // Cleared, and painted so, before the run reads anything, though it
    // does not give the thread back.
    void cleared_when_a_run_starts()
    {
        // The first run fills the lines; otherwise they would not show the run's result and the
        // clearing would go unseen.
        folder->write(SKELETON_NAME, SKELETON);
        folder->write(OLD_NAME, OLD);
        open_window();
        click();
        QCOMPARE(line(1), QString::fromStdString(FIGURES));

        // Deals with what is still waiting from the first run before the counting starts.
        QCoreApplication::processEvents();
        // It is handed to nothing: from its construction on, the file operations of the next run
        // reach its on_call.
        ScriptedFileLayer layer;
        EmptyPaints paints(*control<QLabel>("StatusLine1"));
        std::vector<QStringList> at_first_read;
        std::vector<int> paints_at_first_read;
        // Called from within the click, in the middle of the run. Only the first opening for
        // reading is recorded; other operations and later openings are ignored, since the lines
        // may have changed by then.
        layer.on_call = [&](ScriptedFileLayer::Operation operation, const std::string&) {
            if (operation != ScriptedFileLayer::Operation::OpenForReading || !at_first_read.empty())
                return;
            at_first_read.push_back({ line(1), line(2), line(3) });
            paints_at_first_read.push_back(paints.count);
        };
        click();

        // Asks for exactly one record of three empty lines. Had the run read nothing, the list
        // would be empty and the test would end here, before the first count is looked up.
        QCOMPARE(at_first_read, std::vector<QStringList>({ { QString(), QString(), QString() } }));
        QVERIFY2(paints_at_first_read[0] > 0, "the status area was not painted when the run started");
        QCOMPARE(line(1), QString::fromStdString(FIGURES));
    }

    // Both ends of a long folder name stay; the whole is the tooltip.
    void long_folder_name_is_elided_in_the_middle()
    {
        // 20 + 150 + 4 = 174 characters, too long for the label yet a single folder name. The ends
        // differ from the middle, so it shows which parts were kept.
        const std::string long_name = "translations_of_the_" + std::string(150, 'x') + "_end";
        std::filesystem::create_directory(long_name);
        std::filesystem::current_path(long_name);
        open_window();

        auto* first = control<QLabel>("StatusLine1");
        const auto whole = QString::fromStdString("Folder / Dossier : " + here());
        QVERIFY2(first->text().startsWith("Folder / Dossier : "), qPrintable(first->text()));
        QVERIFY2(first->text().endsWith("x_end"), qPrintable(first->text()));
        QVERIFY2(first->text().contains(QChar(0x2026)), qPrintable(first->text()));
        // Measured in the label's own font: the shortened text must really fit, not merely contain
        // an ellipsis.
        QVERIFY(QFontMetrics(first->font()).horizontalAdvance(first->text()) <= first->width());
        QVERIFY(first->geometry().right() < form->width());
        QCOMPARE(control<QWidget>("StatusArea")->toolTip(), whole);

        // Wider, more of it shows.
        const auto shorter = first->text();
        form->resize(form->width() + 400, form->height());
        // Tried repeatedly, because the label may get its new width and text only once events are
        // handled.
        QTRY_VERIFY(first->text().size() > shorter.size());

        // A stopped run names the folder on the second line: elided too.
        click();
        // The new folder is empty, so there is no skeleton and the run stops. Its message takes
        // the first line and the folder moves to the second.
        auto* second = control<QLabel>("StatusLine2");
        const auto stopped = QString::fromStdString(testing_support::STOPPED) + boxes->texts().front();
        // The first section is what precedes the ellipsis, the second all that follows it. If the
        // message fits whole, the first is the full text and the second is empty, and the check
        // still holds.
        QVERIFY2(stopped.startsWith(first->text().section(QChar(0x2026), 0, 0))
                && stopped.endsWith(first->text().section(QChar(0x2026), 1)),
            qPrintable(first->text()));
        QVERIFY2(second->text().startsWith("Folder / Dossier : ") && second->text().endsWith("x_end")
                && second->text().contains(QChar(0x2026)),
            qPrintable(second->text()));
        QVERIFY(QFontMetrics(second->font()).horizontalAdvance(second->text()) <= second->width());
        QCOMPARE(control<QWidget>("StatusArea")->toolTip(), stopped + "\n" + whole);
    }

    // The memo and the status area grow; nothing else moves or grows; the
    // window does not get smaller than at start.
    void growing_the_window()
    {
        open_window();
        const auto start = form->size();
        auto* status = control<QWidget>("StatusArea");
        const auto status_height = status->height();
        const QStringList fixed { "En_Cours", "Label4", "Vantor_updating", "Quorila_updating", "MIS_A_JOUR_VANTOR",
            "Mise_a_jour_Quorila" };
        // Kept in the order of the names, so that one index serves both lists at the end.
        QList<QRect> places;
        for (const auto& name : fixed)
            places << control<QWidget>(name)->geometry();

        // 100 wider and 50 higher: the memo takes both, from 664 by 209 to 764 by 259. The status
        // area moves down from 304 to 354 and widens to 766, but keeps its height.
        form->resize(start.width() + 100, start.height() + 50);
        QCOMPARE(form->size(), QSize(start.width() + 100, start.height() + 50));
        QCOMPARE(control<QPlainTextEdit>("Aide")->geometry(), QRect(1, 94, 764, 259));
        QCOMPARE(status->geometry(), QRect(0, 354, 766, status_height));
        QCOMPARE(control<QLabel>("StatusLine2")->geometry().bottom() < status->height(), true);
        for (int k = 0; k < fixed.size(); ++k)
            QCOMPARE(control<QWidget>(fixed[k])->geometry(), places[k]);

        // Asks for less than the opening size and must get exactly that size, with the memo and
        // the status area back where they started.
        form->resize(start.width() - 100, start.height() - 50);
        QCOMPARE(form->size(), start);
        QCOMPARE(control<QPlainTextEdit>("Aide")->geometry(), QRect(1, 94, 664, 209));
        QCOMPARE(status->geometry(), QRect(0, 304, 666, status_height));
    }
};

// Supplies a main with a QApplication, which the window, the labels and the font measurements
// need.
QTEST_MAIN(WindowStatusTest)
#include "window_status_test.moc"
