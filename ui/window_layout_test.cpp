// The window as it opens: controls, texts, looks, keyboard order and the
// help text.

#include "ui/FICHE_PRINCIPALE_UPDATING.h"
#include "ui/find_control.h"
#include "ui/window_font.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextBlock>

#include <memory>

using ui::TForm1;

namespace {

// Each test function, and each row of its table, gets a freshly built and shown form from init,
// which cleanup destroys again, so no test sees what another typed or focused. Controls are found
// by object name, and places, sizes and colours are compared exactly, to the pixel. A function
// ending in _data fills the table from which the function of the same name fetches one row per
// run. The constant is the expected separator between the languages of the help text, 82
// asterisks.
const QString STARS(82, QLatin1Char('*'));

}

class WindowLayoutTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TForm1> form;

    // Looks in the current form, so it can be used only between init and cleanup.
    template <typename Widget>
    Widget* control(const QString& name)
    {
        return ui_testing::find_control<Widget>(*form, name);
    }

    // Lines count from 1 and blocks from 0: help_line(27) reads block 26. A block is a whole
    // paragraph, so wrapping in the memo does not shift the numbers. A number past the end also
    // gives an empty text, which is why help_text_shape checks the number of blocks as well.
    QString help_line(int line)
    {
        return control<QPlainTextEdit>("Aide")->document()->findBlockByNumber(line - 1).text();
    }

private slots:
    // Waits until the window is on screen, since places, visibility and fonts are read straight
    // afterwards. If the wait fails, the test function itself is not run.
    void init()
    {
        form = std::make_unique<TForm1>();
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }

    void cleanup() { form.reset(); }

    void window()
    {
        QCOMPARE(form->objectName(), QStringLiteral("Form1"));
        QVERIFY(form->isWindow());
        // Then the folder, which the status area's tests check.
        const auto caption = QString::fromUtf8(
            "Quorila and Vantor languages files updating / Mise à jour des fichiers de language Quorila et Vantor - ");
        // The size check asks for something after the final " - "; the caption alone would pass
        // the first half.
        QVERIFY2(form->windowTitle().startsWith(caption) && form->windowTitle().size() > caption.size(),
            qPrintable(form->windowTitle()));
        // Only the status area, two lines of the font, below the memo.
        auto* status = control<QWidget>("StatusArea");
        // The height depends on the font, so the two checks below use the measured one and would
        // accept whatever it is. This lower bound is what holds it to two lines.
        QVERIFY(status->height() >= 2 * QFontMetrics(form->font()).height());
        QCOMPARE(status->geometry(), QRect(0, 304, 666, status->height()));
        QCOMPARE(form->size(), QSize(666, 304 + status->height()));
        QCOMPARE(form->pos(), QPoint(387, 182));
        // QFontInfo tells which font was really matched, where QFont only repeats what was asked
        // for. The family check further down therefore needs one of the listed families installed.
        QCOMPARE(QFontInfo(form->font()).pixelSize(), 11);
        QVERIFY(!form->font().bold());
        QVERIFY2(ui::window_font_families().contains(QFontInfo(form->font()).family()),
            qPrintable(QFontInfo(form->font()).family()));
    }

    void background_colours_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("in progress") << "En_Cours" << QColor(Qt::red);
        QTest::newRow("version") << "Label4" << QColor(Qt::yellow);
    }

    // Painted, not only set: the corners are away from any text or control.
    void background_colours()
    {
        QFETCH(QString, name);
        QFETCH(QColor, colour);
        // grab() renders a hidden widget too, which matters for En_Cours: it is not visible when
        // the window opens.
        const auto image = control<QLabel>(name)->grab().toImage();
        QCOMPARE(image.pixelColor(0, 0), colour);
        QCOMPARE(image.pixelColor(image.width() - 1, image.height() - 1), colour);
    }

    // The button colour of the palette, where it differs from the window
    // colour too.
    void window_background()
    {
        // The palette must be set before the window is built and put back before the comparisons:
        // a failing QCOMPARE returns at once and would leave the changed palette to the tests that
        // follow. Grey for buttons against white for windows shows which of the two roles was
        // painted.
        const auto original = QApplication::palette();
        auto palette = original;
        palette.setColor(QPalette::Button, QColor(0xc0, 0xc0, 0xc0));
        palette.setColor(QPalette::Window, Qt::white);
        QApplication::setPalette(palette);
        TForm1 window;
        const auto image = window.grab().toImage();
        QApplication::setPalette(original);

        QCOMPARE(image.pixelColor(0, 0), QColor(0xc0, 0xc0, 0xc0));
        QCOMPARE(image.pixelColor(image.width() - 1, image.height() - 1), QColor(0xc0, 0xc0, 0xc0));
    }

    // Places are relative to the parent. The four buttons are 18 pixels high and start 20 apart,
    // at 15, 35, 55 and 75, which leaves 2 pixels between them.
    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("visible");

        // The only row expected to be hidden. Its top is at -1, one pixel above the window's edge.
        QTest::newRow("En_Cours") << "En_Cours" << QRect(0, -1, 128, 13)
                                  << "In progress / En cours" << true << false;
        QTest::newRow("Label4") << "Label4" << QRect(552, 1, 102, 13)
                                << "Version : 20/02/2014" << false << true;
        QTest::newRow("Vantor_updating")
            << "Vantor_updating" << QRect(0, 15, 665, 18)
            << "Update of Vantor_English_to_another_language.TXT with Skeleton_Vantor_English_to_another_language.TXT"
            << true << true;
        // The space at the end of the text is part of the caption, and the comparison is exact.
        QTest::newRow("Quorila_updating")
            << "Quorila_updating" << QRect(0, 35, 665, 18)
            << "Update of Quorila_English_to_another_language.TXT with Skeleton_Quorila_English_to_another_language.TXT "
            << true << true;
        QTest::newRow("MIS_A_JOUR_VANTOR")
            << "MIS_A_JOUR_VANTOR" << QRect(0, 55, 665, 18)
            << QString::fromUtf8("Mise à jour de Vantor_français_vers_autre_langue.TXT avec Squelette_Vantor_français_vers_autre_langue.TXT")
            << true << true;
        QTest::newRow("Mise_a_jour_Quorila")
            << "Mise_a_jour_Quorila" << QRect(0, 75, 665, 18)
            << QString::fromUtf8("Mise à jour de Quorila_français_vers_autre_langue.TXT avec Squelette_Quorila_français_vers_autre_langue.TXT")
            << true << true;
    }

    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(QString, text);
        QFETCH(bool, bold);
        QFETCH(bool, visible);

        auto* widget = control<QWidget>(name);
        QCOMPARE(widget->geometry(), place);
        // Read as a property because labels and buttons both have one called "text", so one line
        // serves both kinds of row.
        QCOMPARE(widget->property("text").toString(), text);
        QCOMPARE(widget->font().bold(), bold);
        QCOMPARE(widget->isVisible(), visible);

        // The caption is drawn whole, on one line.
        const QFontMetrics metrics(widget->font());
        // For a label this is the room for the text. A button also loses its frame, so the style
        // is asked below for what remains inside.
        QRect room = widget->contentsRect();
        if (auto* button = qobject_cast<QPushButton*>(widget)) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            QVERIFY(button->isEnabled());
            QVERIFY(!button->isDefault());
            QVERIFY(!button->autoDefault());
        } else {
            // A row that is not a push button has to be a label, as the result of the cast is used
            // directly.
            QCOMPARE(qobject_cast<QLabel*>(widget)->alignment(), Qt::AlignCenter);
        }
        QVERIFY2(metrics.horizontalAdvance(text) <= room.width(),
            qPrintable(QString("%1 px of text in %2 px").arg(metrics.horizontalAdvance(text)).arg(room.width())));
        QVERIFY(metrics.height() <= widget->height());
    }

    // The memo ends at 94 + 209 = 303, one pixel above the status area at 304.
    void help_memo()
    {
        auto* aide = control<QPlainTextEdit>("Aide");
        QCOMPARE(aide->geometry(), QRect(1, 94, 664, 209));
        QVERIFY(!aide->font().bold());
        QVERIFY(!aide->isReadOnly());
        QCOMPARE(aide->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        QCOMPARE(aide->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(aide->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        // Long lines are wrapped, so nothing lies beyond the right edge.
        QCOMPARE(aide->horizontalScrollBar()->maximum(), 0);
        // The help is longer than the memo shows, so there must be something to scroll.
        QVERIFY(aide->verticalScrollBar()->maximum() > 0);
    }

    void help_text_lines_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("text");
        QTest::newRow("English heading") << 1 << "Updating of the translation files";
        QTest::newRow("after English") << 26 << "";
        QTest::newRow("first separator") << 27 << STARS;
        QTest::newRow("before French") << 28 << "";
        QTest::newRow("French heading") << 29 << QString::fromUtf8("Mis à jour des fichiers de traduction");
        QTest::newRow("after French") << 54 << "";
        QTest::newRow("second separator") << 55 << STARS;
        QTest::newRow("before Spanish") << 56 << "";
        QTest::newRow("Spanish heading") << 57 << QString::fromUtf8("Puesta al día de los ficheros de traduccion");
        QTest::newRow("first final empty line") << 79 << "";
        QTest::newRow("second final empty line") << 80 << "";
    }

    void help_text_lines()
    {
        QFETCH(int, line);
        QFETCH(QString, text);
        QCOMPARE(help_line(line), text);
    }

    void help_text_shape()
    {
        auto* aide = control<QPlainTextEdit>("Aide");
        QCOMPARE(aide->document()->blockCount(), 80);
        QVERIFY(!help_line(78).isEmpty());

        QList<int> separators;
        int program_names = 0;
        for (int line = 1; line <= 80; ++line) {
            const auto text = help_line(line);
            // An empty line has no asterisks and no length, so without the first condition it
            // would count as a separator.
            if (!text.isEmpty() && text.count(QLatin1Char('*')) == text.size())
                separators << line;
            program_names += text.count("\"QUORILA_VANTOR_LANGUAGE_FILES_UPDATING.exe\"");
        }
        QCOMPARE(separators, QList<int>({ 27, 55 }));
        // In the English and French sections; the Spanish one has no
        // paragraph on new versions.
        QCOMPARE(program_names, 2);
        for (const char* prefix : { "\"New_\"", "\"Nouveau_\"" })
            QVERIFY2(aide->toPlainText().contains(prefix), prefix);
    }

    void tab_order()
    {
        // Without an active window there is no focus widget to send the keys to.
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QCOMPARE(QApplication::focusWidget(), control<QWidget>("Aide"));

        // Focus starts in the memo, so the list begins with the control after it and ends when the
        // fifth Tab comes back round to it. That also proves that the memo lets Tab through.
        const QStringList order { "MIS_A_JOUR_VANTOR", "Mise_a_jour_Quorila", "Vantor_updating", "Quorila_updating", "Aide" };
        for (const auto& name : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget()->objectName(), name);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Quorila_updating"));
        // Tab moved the focus instead of going into the memo.
        QVERIFY(!control<QPlainTextEdit>("Aide")->toPlainText().contains(QLatin1Char('\t')));
    }

    // A QDialog closes on Escape by default. The key is tried from the memo and from a button,
    // since either may handle it or pass it on to the window.
    void escape_leaves_the_window_open()
    {
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        for (const char* name : { "Aide", "Vantor_updating" }) {
            control<QWidget>(name)->setFocus();
            QTest::keyClick(control<QWidget>(name), Qt::Key_Escape);
            QVERIFY(form->isVisible());
        }
    }
};

// The moc output has to be included at the end of this file because the class with Q_OBJECT is
// declared here and not in a header.
QTEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
