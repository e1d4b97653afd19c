#include "ui/FICHE_PRINCIPALE_UPDATING.h"

#include "text/error_box.h"
#include "text/utf8_path.h"
#include "ui/error_box_dialog.h"
#include "ui/general_error_handler.h"
#include "ui/help_text.h"
#include "ui/status_area.h"
#include "ui/status_texts.h"
#include "ui/window_font.h"
#include "update/command_table.h"
#include "update/progress_indicator.h"
#include "update/run_names.h"
#include "update/update_run.h"
#include "worksheet/report_after_run.h"
#include "worksheet/report_name.h"
#include "worksheet/suggestions_beside_run.h"

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace ui {

namespace {

// The client area that an outer size of 674 x 331 leaves inside the frame
// the window was drawn for, without the status area; the memo fills it to
// one pixel from its right and bottom edges.
constexpr int CLIENT_WIDTH = 666;
constexpr int CLIENT_HEIGHT = 304;
const QRect AIDE_PLACE { 1, 94, 664, 209 };

const char* const CAPTION
    = "Quorila and Vantor languages files updating / Mise à jour des fichiers de language Quorila et Vantor";

std::string current_folder_shown()
{
    std::error_code error;
    const auto folder = std::filesystem::current_path(error);
    if (error)
        return "?";
    // Names in UTF-8, as Qt gives and takes them, on every system.
    const auto here = text::utf8_from_path(folder);
    const auto home = QDir::homePath().toStdString();
    auto shown = folder_for_display(here, home);
    // A home reached through a link: the current folder has none in it.
    if (shown == here)
        shown = folder_for_display(
            here, text::utf8_from_path(std::filesystem::weakly_canonical(text::path_from_utf8(home), error)));
    return shown;
}

QLabel* make_label(QWidget* parent, const char* name, const QRect& place, const char* caption, QColor background)
{
    auto* label = new QLabel(QString::fromUtf8(caption), parent);
    label->setObjectName(QString::fromUtf8(name));
    label->setGeometry(place);
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    auto palette = label->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->setAutoFillBackground(true);
    return label;
}

QPushButton* make_button(QWidget* parent, const char* name, const QRect& place, const char* caption)
{
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromUtf8(name));
    button->setGeometry(place);
    auto font = button->font();
    font.setBold(true);
    button->setFont(font);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

}

TForm1::TForm1(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1"));
    m_shown_folder = current_folder_shown();
    setWindowTitle(QString::fromUtf8(CAPTION) + QStringLiteral(" - ") + QString::fromStdString(m_shown_folder));
    setFont(window_font());
    const QSize size_at_start(CLIENT_WIDTH, CLIENT_HEIGHT + StatusArea::height_for(font()));
    resize(size_at_start);
    setMinimumSize(size_at_start);
    move(387, 182);
    auto palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    setPalette(palette);
    setAutoFillBackground(true);

    En_Cours = make_label(this, "En_Cours", { 0, -1, 128, 13 }, "In progress / En cours", Qt::red);
    auto bold = En_Cours->font();
    bold.setBold(true);
    En_Cours->setFont(bold);
    En_Cours->hide();
    Label4 = make_label(this, "Label4", { 552, 1, 102, 13 }, "Version : 20/02/2014", Qt::yellow);

    Vantor_updating = make_button(this, "Vantor_updating", { 0, 15, 665, 18 },
        "Update of Vantor_English_to_another_language.TXT with Skeleton_Vantor_English_to_another_language.TXT");
    Quorila_updating = make_button(this, "Quorila_updating", { 0, 35, 665, 18 },
        "Update of Quorila_English_to_another_language.TXT with Skeleton_Quorila_English_to_another_language.TXT ");
    MIS_A_JOUR_VANTOR = make_button(this, "MIS_A_JOUR_VANTOR", { 0, 55, 665, 18 },
        "Mise à jour de Vantor_français_vers_autre_langue.TXT avec Squelette_Vantor_français_vers_autre_langue.TXT");
    Mise_a_jour_Quorila = make_button(this, "Mise_a_jour_Quorila", { 0, 75, 665, 18 },
        "Mise à jour de Quorila_français_vers_autre_langue.TXT avec Squelette_Quorila_français_vers_autre_langue.TXT");

    Aide = new QPlainTextEdit(this);
    Aide->setObjectName(QStringLiteral("Aide"));
    Aide->setGeometry(AIDE_PLACE);
    Aide->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Aide->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Aide->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The memo has no use for tab characters, so Tab moves on.
    Aide->setTabChangesFocus(true);
    Aide->setPlainText(help_text());

    m_status = new StatusArea(this);
    m_status->setGeometry(0, CLIENT_HEIGHT, CLIENT_WIDTH, StatusArea::height_for(font()));
    m_status->show_lines(status_at_start(m_shown_folder));

    setTabOrder(Aide, MIS_A_JOUR_VANTOR);
    setTabOrder(MIS_A_JOUR_VANTOR, Mise_a_jour_Quorila);
    setTabOrder(Mise_a_jour_Quorila, Vantor_updating);
    setTabOrder(Vantor_updating, Quorila_updating);
    Aide->setFocus();

    connect(Vantor_updating, &QPushButton::clicked, this, &TForm1::Vantor_updatingClick);
    connect(Quorila_updating, &QPushButton::clicked, this, &TForm1::Quorila_updatingClick);
    connect(MIS_A_JOUR_VANTOR, &QPushButton::clicked, this, &TForm1::MIS_A_JOUR_VANTORClick);
    connect(Mise_a_jour_Quorila, &QPushButton::clicked, this, &TForm1::Mise_a_jour_QuorilaClick);

    text::set_error_box([this](const std::string& message) { show_error_box(this, message); });
    update::set_progress_indicator([this](bool in_progress) { set_in_progress(in_progress); });
}

TForm1::~TForm1()
{
    update::set_progress_indicator({});
    text::set_error_box({});
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int wider = width() - minimumWidth();
    const int taller = height() - minimumHeight();
    Aide->setGeometry(AIDE_PLACE.adjusted(0, 0, wider, taller));
    m_status->setGeometry(0, CLIENT_HEIGHT + taller, width(), m_status->height());
}

void TForm1::set_in_progress(bool in_progress)
{
    En_Cours->setVisible(in_progress);
    // A deferred update would wait for the event loop, which the run does
    // not give back until it ends.
    if (in_progress)
        En_Cours->repaint();
}

void TForm1::Vantor_updatingClick()
{
    run_command_of("Vantor_updating");
}

void TForm1::Quorila_updatingClick()
{
    run_command_of("Quorila_updating");
}

void TForm1::MIS_A_JOUR_VANTORClick()
{
    run_command_of("MIS_A_JOUR_VANTOR");
}

void TForm1::Mise_a_jour_QuorilaClick()
{
    run_command_of("Mise_a_jour_Quorila");
}

void TForm1::run_command_of(std::string_view control)
{
    // Painted at once, as En_Cours is: nothing else repaints until the run
    // gives the thread back.
    m_status->show_lines({});
    m_status->repaint();
    bool ended = false;
    run_with_general_error_handler([control, &ended] {
        const auto* row = update::command_for_control(control);
        if (!row)
            throw std::logic_error("no command for the control " + std::string(control));
        update::choose_command(*row);
        // The report's work on the old file goes on beside the run's.
        const worksheet::SuggestionsBesideRun beside;
        update::MISE_A_JOUR();
        worksheet::write_report_after_run(worksheet::report_name_for(*row));
        ended = true;
    });
    // A run cut short by an exception may have left the summary of an
    // earlier one.
    show_run_outcome(ended && update::last_run_summary.written);
}

void TForm1::show_run_outcome(bool written)
{
    m_status->show_lines(written ? status_after_written_run(update::last_run_summary)
                                 : status_after_stopped_run(m_shown_folder));
}

}
