/*
 * Builds the main window and turns its button clicks into runs. The constructor makes the controls
 * from the descriptions that control_named gives, places them, shows the first status and fills
 * m_hooks. Each click slot passes its control's name to run_command_of, which hands run_click the
 * folder, a callback for status lines and those hooks. A run keeps the window's thread, so what
 * must be seen meanwhile is repainted directly.
 */
#include "ui/FICHE_PRINCIPALE_UPDATING.h"

#include "text/utf8_path.h"
#include "ui/error_box_dialog.h"
#include "ui/status_area.h"
#include "ui/window_font.h"
#include "window/click_run.h"
#include "window/form_layout.h"
#include "window/help_text.h"
#include "window/status_texts.h"
#include "window/window_texts.h"

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <filesystem>
#include <string>

namespace ui {

namespace {

// The length is passed because a string_view need not end in a NUL.
QString from_utf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QRect rect_of(const Rect& place)
{
    return { place.left, place.top, place.width, place.height };
}

// Home is tried first as Qt spells it, then with its links resolved. If /home/me is a link to
// /data/me and the folder is /data/me/work, the first try changes nothing and the second is given
// /data/me.
std::string folder_shown(const files::Folder& folder)
{
    // Takes a failure of weakly_canonical in place of an exception; the home compared is then an
    // empty path.
    std::error_code error;
    // Names in UTF-8, as Qt gives and takes them, on every system.
    const auto here = folder.absolute_name();
    if (here == ".")
        return "?";
    const auto home = QDir::homePath().toStdString();
    auto shown = folder_for_display(here, home);
    // A home reached through a link: the current folder has none in it.
    if (shown == here)
        shown = folder_for_display(
            here, text::utf8_from_path(std::filesystem::weakly_canonical(text::path_from_utf8(home), error)));
    return shown;
}

// Starts from the widget's own font, so family and size stay those inherited from the window.
QFont bold_font_of(const QWidget& widget)
{
    auto font = widget.font();
    font.setBold(true);
    return font;
}

QLabel* make_label(QWidget* parent, const ControlSpec& described)
{
    auto* label = new QLabel(from_utf8(described.caption), parent);
    label->setObjectName(from_utf8(described.name));
    label->setGeometry(rect_of(described.place));
    label->setAlignment(Qt::AlignCenter);
    label->setTextFormat(Qt::PlainText);
    const auto colour = colour_of(described.background);
    auto palette = label->palette();
    palette.setColor(QPalette::Window, QColor(colour.red, colour.green, colour.blue));
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    // Without this the label would not paint the Window colour set above.
    label->setAutoFillBackground(true);
    if (described.bold)
        label->setFont(bold_font_of(*label));
    // An explicit hide outlasts the showing of the parent, so a label hidden here stays hidden
    // when the window appears.
    label->setVisible(described.visible_at_start);
    return label;
}

QPushButton* make_button(QWidget* parent, const ControlSpec& described)
{
    auto* button = new QPushButton(from_utf8(described.caption), parent);
    button->setObjectName(from_utf8(described.name));
    button->setGeometry(rect_of(described.place));
    if (described.bold)
        button->setFont(bold_font_of(*button));
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

}

TForm1::TForm1(QWidget* parent, files::Folder work_folder)
    : QWidget(parent)
    , m_work_folder(std::move(work_folder))
{
    setObjectName(QStringLiteral("Form1"));
    // Worked out once: the title, the first status and the runs all use this same spelling.
    m_shown_folder = folder_shown(m_work_folder);
    setWindowTitle(QString::fromStdString(window_caption(m_shown_folder)));
    // Has to come before the size is computed and the controls are made, since both depend on
    // font().
    setFont(window_font());
    const auto start = client_size_at_start(QFontMetrics(font()).height(), DESIGN_DPI);
    const QSize size_at_start(start.width, start.height);
    // The window is still hidden, so Qt holds the resize event back until it is shown. resizeEvent
    // uses Aide and m_status, which must exist by then.
    resize(size_at_start);
    setMinimumSize(size_at_start);
    move(OUTER_TOP_LEFT.x, OUTER_TOP_LEFT.y);
    auto palette = this->palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    setPalette(palette);
    setAutoFillBackground(true);

    // Each control has the window as its parent, and Qt deletes children with it, so the member
    // pointers need no delete.
    En_Cours = make_label(this, control_named("En_Cours"));
    Label4 = make_label(this, control_named("Label4"));
    Vantor_updating = make_button(this, control_named("Vantor_updating"));
    Quorila_updating = make_button(this, control_named("Quorila_updating"));
    MIS_A_JOUR_VANTOR = make_button(this, control_named("MIS_A_JOUR_VANTOR"));
    Mise_a_jour_Quorila = make_button(this, control_named("Mise_a_jour_Quorila"));

    Aide = new QPlainTextEdit(this);
    Aide->setObjectName(QStringLiteral("Aide"));
    Aide->setGeometry(rect_of(control_named("Aide").place));
    Aide->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Aide->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Aide->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // The memo has no use for tab characters, so Tab moves on.
    Aide->setTabChangesFocus(true);
    Aide->setPlainText(QString::fromStdString(help_text()));

    m_status = new StatusArea(this);
    // Replaces the place Aide was given above with one computed from the present size, and gives
    // m_status its first.
    place_growing_controls();
    m_status->show_lines(status_at_start(m_shown_folder));

    QWidget* previous = nullptr;
    // setTabOrder joins two widgets at a time, so the chain grows pair by pair. The lookup goes by
    // object name, which the controls must already have.
    for (const auto name : TAB_ORDER) {
        auto* next = findChild<QWidget*>(from_utf8(name));
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    }
    Aide->setFocus();

    connect(Vantor_updating, &QPushButton::clicked, this, &TForm1::Vantor_updatingClick);
    connect(Quorila_updating, &QPushButton::clicked, this, &TForm1::Quorila_updatingClick);
    connect(MIS_A_JOUR_VANTOR, &QPushButton::clicked, this, &TForm1::MIS_A_JOUR_VANTORClick);
    connect(Mise_a_jour_Quorila, &QPushButton::clicked, this, &TForm1::Mise_a_jour_QuorilaClick);

    // Both hooks capture this, so they must not be called once the window is gone.
    m_hooks.error_box = [this](const std::string& message) { show_error_box(this, message); };
    m_hooks.in_progress = [this](bool in_progress) { set_in_progress(in_progress); };
}

TForm1::~TForm1() = default;

void TForm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place_growing_controls();
}

void TForm1::place_growing_controls()
{
    const auto places = growing_places({ width(), height() }, QFontMetrics(font()).height(), DESIGN_DPI);
    Aide->setGeometry(rect_of(places.aide));
    m_status->setGeometry(rect_of(places.status_area));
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
    // The name is all that tells run_click which button was pressed: its other arguments are the
    // same for all four.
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
    run_click(
        control, m_work_folder, m_shown_folder,
        [this](const StatusLines& lines) {
            m_status->show_lines(lines);
            // Painted at once, as En_Cours is: nothing else repaints until
            // the run gives the thread back.
            m_status->repaint();
        },
        m_hooks);
}

}
