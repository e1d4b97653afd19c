// The command line of the window program and the folder it works in.

#include "testing/temporary_folder.h"
#include "ui/start_up_arguments.h"

#include <QTest>

#include <filesystem>
#include <string>
#include <vector>

using testing_support::TemporaryFolder;
using ui::StartUpRequest;

// Lets the data table store the enum in a column and QFETCH read it back.
Q_DECLARE_METATYPE(StartUpRequest::Action)

class StartUpArgumentsTest : public QObject {
    Q_OBJECT

private slots:
    void lacks_a_display_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("wayland");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<bool>("lacks");
        const QString unset; // a null QString stands for a variable not set
        QTest::newRow("nothing set") << QStringList {} << unset << unset << unset << true;
        // Empty but not null: these reach the function as pointers to an empty string, another
        // path through it than nullptr, with the same answer expected.
        QTest::newRow("all empty") << QStringList {} << "" << "" << "" << true;
        QTest::newRow("X display") << QStringList {} << ":0" << unset << unset << false;
        QTest::newRow("Wayland display") << QStringList {} << unset << "wayland-0" << unset << false;
        QTest::newRow("platform named") << QStringList {} << unset << unset << "offscreen" << false;
        QTest::newRow("platform argument") << QStringList { "-platform", "offscreen" } << unset << unset << unset
                                           << false;
        // Nothing follows -platform here, so the search in lacks_a_display must not take it for a
        // platform that was named.
        QTest::newRow("platform argument without its name") << QStringList { "-platform" } << unset << unset << unset
                                                             << true;
        QTest::newRow("a folder only") << QStringList { "files" } << unset << unset << unset << true;
    }

    void lacks_a_display()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, display);
        QFETCH(QString, wayland);
        QFETCH(QString, platform);
        QFETCH(bool, lacks);
        std::vector<std::string> given;
        for (const auto& argument : arguments)
            given.push_back(argument.toStdString());
        // The three byte strings are locals because the lambda below hands out their c_str(),
        // which must stay valid until the call under test has returned.
        const auto display_bytes = display.toStdString();
        const auto wayland_bytes = wayland.toStdString();
        const auto platform_bytes = platform.toStdString();
        // isNull, not isEmpty, decides: QString() becomes nullptr, a variable not set, while ""
        // becomes a pointer to an empty string, a variable set to nothing.
        const auto variable = [](const QString& value, const std::string& bytes) {
            return value.isNull() ? nullptr : bytes.c_str();
        };
        QCOMPARE(ui::lacks_a_display(given, variable(display, display_bytes), variable(wayland, wayland_bytes),
                     variable(platform, platform_bytes)),
            lacks);
    }

    void read_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<StartUpRequest::Action>("action");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("error");
        using Action = StartUpRequest::Action;
        // In the path column a null QString means that the request holds no path at all; "files"
        // means that it holds one with that text.
        QTest::newRow("nothing") << QStringList {} << Action::OpenWindow << QString() << "";
        QTest::newRow("folder") << QStringList { "files" } << Action::OpenWindow << "files" << "";
        QTest::newRow("help") << QStringList { "--help" } << Action::ShowHelp << QString() << "";
        QTest::newRow("short help") << QStringList { "-h" } << Action::ShowHelp << QString() << "";
        QTest::newRow("version") << QStringList { "--version" } << Action::ShowVersion << QString() << "";
        QTest::newRow("help beside a folder") << QStringList { "files", "--help" } << Action::ShowHelp << QString() << "";
        // Only the second argument is known. The first pass over the arguments passes by the bad
        // one, so the version is answered and no error is given.
        QTest::newRow("help beside a bad option") << QStringList { "--frobnicate", "--version" }
                                                  << Action::ShowVersion << QString() << "";
        // After -- a leading dash no longer makes an option, so a folder named -files can be
        // given. The -- itself is dropped and is not taken as the path.
        QTest::newRow("folder after --") << QStringList { "--", "-files" } << Action::OpenWindow << "-files" << "";
        QTest::newRow("--help after --") << QStringList { "--", "--help" } << Action::OpenWindow << "--help" << "";
        QTest::newRow("unknown option") << QStringList { "--frobnicate" } << Action::UsageError << QString()
                                        << "unknown option --frobnicate";
        QTest::newRow("two folders") << QStringList { "one", "two" } << Action::UsageError << QString()
                                     << "only one folder can be given";
    }

    void read()
    {
        QFETCH(QStringList, arguments);
        QFETCH(StartUpRequest::Action, action);
        QFETCH(QString, path);
        QFETCH(QString, error);
        std::vector<std::string> given;
        for (const auto& argument : arguments)
            given.push_back(argument.toStdString());

        const auto request = ui::read_start_up_arguments(given);

        QCOMPARE(request.action, action);
        // Compares presence before text, so a request without a path is told from one with an
        // empty path, and the optional is read only when it holds something.
        QCOMPARE(request.path.has_value(), !path.isNull());
        if (request.path)
            QCOMPARE(QString::fromStdString(*request.path), path);
        QCOMPARE(QString::fromStdString(request.error), error);
    }

    void open_work_folder_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("folder"); // where it works; empty when refused
        QTest::newRow("folder") << "files" << "files";
        QTest::newRow("file in a folder") << "files/Vantor_English_to_another_language.TXT" << "files";
        QTest::newRow("file in the current folder") << "loose.TXT" << ".";
        QTest::newRow("folder with a trailing slash") << "files/" << "files";
        // The empty folder column marks a refusal; the other rows name the folder expected,
        // relative to the temporary one.
        QTest::newRow("missing") << "absent" << "";
    }

    void open_work_folder()
    {
        QFETCH(QString, given);
        QFETCH(QString, folder);
        TemporaryFolder temporary;
        // This relative name and the writes through temporary must meet in one folder: the test
        // counts on the temporary folder being the current one.
        std::filesystem::create_directory("files");
        temporary.write("files/Vantor_English_to_another_language.TXT", "A\r\n\r\n");
        temporary.write("loose.TXT", "");
        // Taken before the call, both to show afterwards that the current folder has not moved and
        // as the base of the expected path.
        const auto root = std::filesystem::current_path();

        files::Folder opened;
        const auto failure = ui::open_work_folder(given.toStdString(), opened);

        QCOMPARE(std::filesystem::current_path(), root);
        if (folder.isEmpty()) {
            QVERIFY(failure.has_value());
            // The refusal must repeat the path as it was given, so that the user can see which
            // argument is meant.
            QVERIFY2(failure->find(given.toStdString()) != std::string::npos, failure->c_str());
        } else {
            QVERIFY2(!failure, failure ? failure->c_str() : "");
            // The expected path is made canonical because paths compare by their text: for
            // loose.TXT, root / "." has to become root itself before it can match. Links in the
            // temporary folder's own path are resolved the same way.
            QCOMPARE(
                std::filesystem::path(opened.absolute_name()), std::filesystem::canonical(root / folder.toStdString()));
        }
    }
};

// Starts no GUI application, so these tests need no display.
QTEST_GUILESS_MAIN(StartUpArgumentsTest)
#include "start_up_arguments_test.moc"
