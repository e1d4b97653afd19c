#include "ui/FICHE_PRINCIPALE_UPDATING.h"

#include "text/error_box.h"
#include "ui/error_box_dialog.h"
#include "ui/general_error_handler.h"
#include "ui/help_text.h"
#include "ui/window_font.h"
#include "update/command_table.h"
#include "update/progress_indicator.h"
#include "update/run_names.h"
#include "update/update_run.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <stdexcept>
#include <string>

namespace ui {

namespace {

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
    setWindowTitle(QString::fromUtf8(
        "Quorila and Vantor languages files updating / Mise à jour des fichiers de language Quorila et Vantor"));
    // The client area that an outer size of 674 x 331 leaves inside the
    // frame the window was drawn for.
    resize(666, 304);
    move(387, 182);
    setFont(window_font());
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
    Aide->setGeometry(1, 94, 664, 209);
    Aide->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Aide->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Aide->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The memo has no use for tab characters, so Tab moves on.
    Aide->setTabChangesFocus(true);
    Aide->setPlainText(help_text());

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
    run_with_general_error_handler([control] {
        const auto* row = update::command_for_control(control);
        if (!row)
            throw std::logic_error("no command for the control " + std::string(control));
        update::choose_command(*row);
        update::MISE_A_JOUR();
    });
}

}
