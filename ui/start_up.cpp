#include "ui/start_up.h"

#include "ui/FICHE_PRINCIPALE_UPDATING.h"
#include "ui/start_up_arguments.h"

#include <QApplication>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#ifndef QV_VERSION
#error "QV_VERSION must be defined by the build"
#endif

namespace ui {

namespace {

constexpr int EXIT_USAGE = 2;

std::vector<std::string> arguments_of(int argc, char** argv)
{
    return { argv + 1, argv + argc };
}

int usage_failure(const std::string& message)
{
    // One line, then where to read more, as GNU programs do.
    std::cerr << PROGRAM_NAME << ": " << message << "\n"
              << "Try '" << PROGRAM_NAME << " --help' for more information.\n";
    return EXIT_USAGE;
}

}

int start_up(int& argc, char** argv)
{
    // Help and version are answered before Qt starts, so that they need no
    // display.
    const auto early = read_start_up_arguments(arguments_of(argc, argv));
    if (early.action == StartUpRequest::Action::ShowHelp) {
        std::cout << start_up_help_text();
        return 0;
    }
    if (early.action == StartUpRequest::Action::ShowVersion) {
        std::cout << start_up_version_text();
        return 0;
    }

    // Without a display Qt would abort with a message of its own, which
    // says nothing of the command line that needs none.
    if (lacks_a_display(arguments_of(argc, argv), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
            std::getenv("QT_QPA_PLATFORM"))) {
        std::cerr << no_display_text();
        return 1;
    }

    // Qt takes its own options (-platform, -style...) out of argv.
    QApplication application(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(PROGRAM_NAME));
    QApplication::setApplicationVersion(QStringLiteral(QV_VERSION));
    // Lets the desktop match the window to its launcher entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral(QV_APP_ID));

    const auto request = read_start_up_arguments(arguments_of(argc, argv));
    if (request.action == StartUpRequest::Action::UsageError)
        return usage_failure(request.error);
    files::Folder work_folder;
    if (request.path)
        if (const auto failure = open_work_folder(*request.path, work_folder))
            return usage_failure(*failure);

    TForm1 Form1(nullptr, work_folder);
    Form1.show();
    return QApplication::exec();
}

}
