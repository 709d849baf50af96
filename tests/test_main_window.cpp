/*
 * Runs the main window of the ingredient calculator against small catalogues, acts on it by
 * clicks, keys and direct calls, and reads the outcome from the widgets. init() starts the window
 * in French with four ingredient rows and three extra rows, and cleanup() stops it after the test.
 * A test that needs other rows deletes root_ first and then calls start() with its own catalogue,
 * so two main windows never stand side by side. Language switches go through pick_language(), and
 * ShownWindows keeps a record of windows that are gone again before a test can look at them.
 */
#include "recipes/recipe_window.h"
#include "support/app_fixture.h"
#include "support/fixture_catalogue.h"
#include "support/scripted_desktop.h"
#include "ui/ingredient_app.h"
#include "weights/multiplication_window.h"
#include "widgets/auto_close_message_box.h"
#include "widgets/close_through_modal.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <memory>

using namespace corvalen;
using namespace corvalen::testing;
using namespace Qt::StringLiterals;

namespace {

// Records every top-level window that is shown, as the user would see it.
class ShownWindows : public QObject {
public:
    // Holds copies of what was on the screen, because a notice is closed by the time the test
    // reads the list. The parent is kept as a bare pointer and serves only for comparison.
    struct Shown {
        QString title;
        QString message;
        QRect geometry;
        Qt::WindowModality modality;
        QWidget *parent;
    };
    QList<Shown> shown;

    // The filter sits on the application, so it sees the events of windows that do not exist yet.
    // It must be in place before the code that shows them runs.
    ShownWindows() { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        // The cast gives null for objects that are not widgets, among them the QWindow behind a
        // widget, which gets a Show event of its own. isWindow() then leaves out the children, so
        // showing one window adds one entry.
        if (event->type() == QEvent::Show && widget && widget->isWindow()) {
            const auto *label = widget->findChild<QLabel *>();
            shown.append({widget->windowTitle(), label ? label->text() : QString(), widget->geometry(),
                widget->windowModality(), widget->parentWidget()});
        }
        // False lets the event go on to its window; true would swallow it and change what is being
        // watched.
        return false;
    }
};

} // namespace

// QObject has to stay the first base class, as moc requires. AppFixture brings root_, app_ and the
// helpers that find fields.
class TestMainWindow : public QObject, protected AppFixture {
    Q_OBJECT

    QStringList grid_labels() const
    {
        QStringList texts;
        for (const QLabel *label : app_->labels)
            texts << label->text();
        return texts;
    }

    // Does what a user's pick does. setCurrentIndex() alone does not emit activated(), which Qt
    // keeps for a choice by the user, so the helper emits it. A failed QVERIFY here leaves only
    // this helper, and the test that called it runs on.
    void pick_language(const QString &display_name)
    {
        const int index = app_->language_menu->findText(display_name);
        QVERIFY(index >= 0);
        app_->language_menu->setCurrentIndex(index);
        Q_EMIT app_->language_menu->activated(index);
    }

private Q_SLOTS:
    // Qt Test calls this before each test function and again for each data row, so no language,
    // amount or open window carries over from one to the next.
    void init() { start(standard_catalogue()); }
    void cleanup() { stop(); }

    void starts_in_french()
    {
        QCOMPARE(root_->windowTitle(), u"Calculateur d'ingrédients"_s);
        const std::pair<const char *, QString> captions[] = {
            {"calc_btn", u"Calculer le total"_s},
            {"reset_btn", u"Réinitialiser"_s},
            {"choose_btn", u"Choisir"_s},
            {"rescale_btn", u"Recalculer"_s},
            {"close_btn", u"Fermer"_s},
            {"mail_btn", u"Mail"_s},
            {"pdf_btn", u"PDF"_s},
            {"print_btn", u"PRINT"_s},
        };
        for (const auto &[name, caption] : captions)
            QCOMPARE(find<QPushButton>(QString::fromLatin1(name))->text(), caption);
        QCOMPARE(find<QLabel>(u"recipe_label"_s)->text(), u"Recettes de pâte de base :"_s);
        QCOMPARE(find<QLabel>(u"total_label"_s)->text(), u"Poids total :"_s);
        QCOMPARE(find<QLabel>(u"newtotal_label"_s)->text(), u"Nouveau poids total :"_s);
        QCOMPARE(find<QLabel>(u"language_label"_s)->text(), u"Choix de langue :"_s);
        // The selector shows the interface language, not its first entry.
        QCOMPARE(app_->language_menu->currentText(), u"Français"_s);
        QStringList entries;
        for (int i = 0; i < app_->language_menu->count(); ++i)
            entries << app_->language_menu->itemText(i);
        QCOMPARE(entries,
            (QStringList{u"English"_s, u"Français"_s, u"Nederlands"_s, u"Deutsch"_s, u"Español"_s, u"Italiano"_s}));
        QVERIFY(!app_->language_menu->isEditable());
    }

    void displays_start_empty_and_read_only()
    {
        auto *total = find<QLineEdit>(u"total_entry"_s);
        auto *newtotal = find<QLineEdit>(u"newtotal_entry"_s);
        QCOMPARE(total->text(), u"0 g"_s);
        QCOMPARE(newtotal->text(), u"0"_s);
        QVERIFY(total->isReadOnly());
        QVERIFY(newtotal->isReadOnly());
        QCOMPARE(total->font().family(), u"Arial"_s);
        QCOMPARE(total->font().pointSize(), 12);
        QVERIFY(total->width() > newtotal->width());
        total->setFocus();
        // The keys are really sent to the focused field, so this shows that typing has no effect,
        // beyond the flag checked above.
        QTest::keyClicks(total, u"123"_s);
        QCOMPARE(total->text(), u"0 g"_s);
    }

    void grid_shows_french_rows_then_extra_rows()
    {
        QCOMPARE(grid_labels(),
            (QStringList{u"Farine (g) :"_s, u"Eau (ml) :"_s, u"Sel (g) :"_s, u"Levure (g) :"_s, u"(g) :"_s, u"(g) :"_s,
                u"(g) :"_s}));
        // The keys are the French names as the data file gives them, without the " :" of the
        // labels. The extra rows have fixed keys, separate from the names shown in their fields,
        // which change with the language.
        const auto keys = app_->entries.keys();
        QCOMPARE(QStringList(keys.begin(), keys.end()),
            (QStringList{u"Farine (g)"_s, u"Eau (ml)"_s, u"Sel (g)"_s, u"Levure (g)"_s, u"extra 1"_s, u"extra 2"_s,
                u"extra 3"_s}));
        for (const auto &[key, field] : app_->entries) {
            QCOMPARE(field->text(), u"0"_s);
            QVERIFY(field->isEnabled());
        }
        for (int n = 1; n <= 3; ++n)
            QCOMPARE(extra_name(n)->text(), u"supplémentaire %1"_s.arg(n));
        // Each label names its field for screen readers.
        QCOMPARE(app_->labels[0]->buddy(), amount(u"Farine (g)"_s));
        QCOMPARE(app_->labels[4]->buddy(), amount(u"extra 1"_s));
        // The extra rows' amounts stand one column right of the ingredient rows'.
        QVERIFY(amount(u"extra 1"_s)->x() > amount(u"Farine (g)"_s)->x());
    }

    void amount_fields_keep_any_text()
    {
        QLineEdit *field = amount(u"Sel (g)"_s);
        field->clear();
        // Letters, spaces and a comma all stay in the field, so code that reads an amount cannot
        // count on finding a number there.
        QTest::keyClicks(field, u"abc 12,5"_s);
        QCOMPARE(field->text(), u"abc 12,5"_s);
    }

    void sections_stack_in_order()
    {
        // Gives the sections their sizes now; before a layout pass their positions would mean
        // nothing.
        root_->adjustSize();
        const char *order[]
            = {"input_frame", "button_frame", "total_frame", "rescale_frame", "top_frame", "bottom_row"};
        // Starting at -1 lets the first section stand at the very top. bottom() is the last pixel
        // row inside a section: one 40 px high at 0 ends at 39, and the next may begin at 40.
        int previous_bottom = -1;
        for (const char *name : order) {
            QWidget *section = find(QString::fromLatin1(name));
            // The sections need not share a parent, so their positions are brought into the
            // coordinates of the main window before they are compared.
            const QRect area(section->mapTo(root_.data(), QPoint(0, 0)), section->size());
            QVERIFY2(area.top() >= previous_bottom, name);
            previous_bottom = area.bottom();
        }
        QCOMPARE(find<QPushButton>(u"choose_btn"_s)->parentWidget(), find<QLabel>(u"recipe_label"_s)->parentWidget());
        QCOMPARE(find<QPushButton>(u"mail_btn"_s)->parentWidget(), find(u"top_frame"_s));
        QCOMPARE(find<QPushButton>(u"close_btn"_s)->parentWidget(), find(u"bottom_row"_s));
    }

    void lockable_buttons_in_order()
    {
        // The close button is not in this list, which fits the next test, where locking leaves it
        // usable.
        QStringList names;
        for (const QPushButton *button : app_->buttons)
            names << button->objectName();
        QCOMPARE(names,
            (QStringList{u"mail_btn"_s, u"pdf_btn"_s, u"print_btn"_s, u"choose_btn"_s, u"calc_btn"_s, u"reset_btn"_s,
                u"rescale_btn"_s}));
    }

    void locking_disables_all_but_close()
    {
        app_->disable_ui_elements();
        for (const QPushButton *button : app_->buttons)
            QVERIFY(!button->isEnabled());
        QVERIFY(!app_->language_menu->isEnabled());
        for (const auto &[key, field] : app_->entries)
            QVERIFY(!field->isEnabled());
        for (const auto &[key, field] : app_->extraname_entries)
            QVERIFY(!field->isEnabled());
        // The user must be able to end the program while a sub-window holds the rest locked. The
        // total is a read-only display and needs no lock.
        QVERIFY(find<QPushButton>(u"close_btn"_s)->isEnabled());
        QVERIFY(find<QLineEdit>(u"total_entry"_s)->isEnabled());

        app_->enable_ui_elements();
        for (const QPushButton *button : app_->buttons)
            QVERIFY(button->isEnabled());
        QVERIFY(app_->language_menu->isEnabled());
        // Unlocking must give back a plain list, not one that takes typed text.
        QVERIFY(!app_->language_menu->isEditable());
        for (const auto &[key, field] : app_->entries)
            QVERIFY(field->isEnabled());
    }

    void reset_restores_start_values()
    {
        amount(u"Farine (g)"_s)->setText(u"500"_s);
        amount(u"extra 2"_s)->setText(u"7"_s);
        extra_name(2)->setText(u"Raisins"_s);
        // The displays are set directly, without a calculation, so the reset has something to
        // clear in both of them.
        app_->total_var.set(u"507.0 g"_s);
        app_->newtotal_var.set(u"507.0"_s);
        QTest::mouseClick(find<QPushButton>(u"reset_btn"_s), Qt::LeftButton);
        for (const auto &[key, field] : app_->entries)
            QCOMPARE(field->text(), u"0"_s);
        QCOMPARE(extra_name(2)->text(), u"supplémentaire 2"_s);
        QCOMPARE(find<QLineEdit>(u"total_entry"_s)->text(), u"0 g"_s);
        QCOMPARE(find<QLineEdit>(u"newtotal_entry"_s)->text(), u"0"_s);
        QCOMPARE(grid_labels().first(), u"Farine (g) :"_s);
    }

    void reset_names_extra_rows_by_language_data()
    {
        QTest::addColumn<QString>("display_name");
        QTest::addColumn<QString>("first_extra_name");
        QTest::newRow("English") << u"English"_s << u"extra 1"_s;
        QTest::newRow("Nederlands") << u"Nederlands"_s << u"extra 1"_s;
        QTest::newRow("Español") << u"Español"_s << u"extra 1"_s;
        QTest::newRow("Italiano") << u"Italiano"_s << u"extra 1"_s;
        QTest::newRow("Deutsch") << u"Deutsch"_s << u"zusätzlich 1"_s;
        QTest::newRow("Français") << u"Français"_s << u"supplémentaire 1"_s;
    }

    void reset_names_extra_rows_by_language()
    {
        QFETCH(QString, display_name);
        QFETCH(QString, first_extra_name);
        pick_language(display_name);
        // A language switch also renames the extra rows. Typing over the name first makes sure
        // that the name found below was written by the reset.
        extra_name(1)->setText(u"typed"_s);
        app_->reset_values();
        QCOMPARE(extra_name(1)->text(), first_extra_name);
        // The number is the last character, so "zusätzlich 1" becomes "zusätzlich 3".
        QCOMPARE(extra_name(3)->text(), first_extra_name.chopped(1) + u'3');
    }

    void writes_while_a_sub_window_is_open_stay_disabled()
    {
        app_->disable_ui_elements();
        RecipeWindow stand_in(nullptr, u"FR"_s, {}); // any open sub-window
        // The application now counts a sub-window as open. The reset still writes its start
        // values, but it must leave the fields disabled afterwards.
        app_->recipe_window = &stand_in;
        app_->reset_values();
        for (const auto &[key, field] : app_->entries)
            QVERIFY(!field->isEnabled());
        for (const auto &[key, field] : app_->extraname_entries)
            QVERIFY(!field->isEnabled());
        // Taken back before the window on the stack goes out of scope, so the application is not
        // left with a pointer to a destroyed object.
        app_->recipe_window = nullptr;
        app_->enable_ui_elements();
        for (const auto &[key, field] : app_->entries)
            QVERIFY(field->isEnabled());
    }

    void switching_keeps_every_amount_in_its_row()
    {
        amount(u"Farine (g)"_s)->setText(u"500"_s);
        // The comma shows that the text itself moves along: had the amount been read as a number
        // and written again, it could come back as "1.5".
        amount(u"Sel (g)"_s)->setText(u"1,5"_s);
        amount(u"extra 1"_s)->setText(u"30"_s);
        extra_name(1)->setText(u"Raisins"_s);
        // Set by hand to the sum 500 + 1.5 + 30. The switch must leave the total as it is.
        app_->total_var.set(u"531.5 g"_s);
        pick_language(u"English"_s);

        QCOMPARE(app_->language, u"EN"_s);
        QCOMPARE(app_->language_menu->currentText(), u"English"_s);
        QCOMPARE(grid_labels().mid(0, 4),
            (QStringList{u"Flour (g) :"_s, u"Water (ml) :"_s, u"Salt (g) :"_s, u"Yeast (g) :"_s}));
        QCOMPARE(amount(u"Flour (g)"_s)->text(), u"500"_s);
        QCOMPARE(amount(u"Salt (g)"_s)->text(), u"1,5"_s);
        QCOMPARE(amount(u"Water (ml)"_s)->text(), u"0"_s);
        QCOMPARE(amount(u"extra 1"_s)->text(), u"30"_s);
        // The typed name is replaced by the name in the new language, while the amount of 30 in
        // the same row stays.
        QCOMPARE(extra_name(1)->text(), u"extra 1"_s);
        QCOMPARE(find<QLineEdit>(u"total_entry"_s)->text(), u"531.5 g"_s);
        // The entries keep the order in which they were added. After a switch the extra keys come
        // first and the renamed ingredients follow, though the rows on screen have not moved. Code
        // that walks the entries must not take their order for the order of the rows.
        const auto keys = app_->entries.keys();
        QCOMPARE(QStringList(keys.begin(), keys.end()),
            (QStringList{u"extra 1"_s, u"extra 2"_s, u"extra 3"_s, u"Flour (g)"_s, u"Water (ml)"_s, u"Salt (g)"_s,
                u"Yeast (g)"_s}));
        QCOMPARE(root_->windowTitle(), u"Ingredient Calculator"_s);
        QCOMPARE(find<QPushButton>(u"calc_btn"_s)->text(), u"Calculate total"_s);
        QCOMPARE(find<QPushButton>(u"reset_btn"_s)->text(), u"Reset"_s);
        QCOMPARE(find<QPushButton>(u"choose_btn"_s)->text(), u"Choose"_s);
        QCOMPARE(find<QPushButton>(u"rescale_btn"_s)->text(), u"Rescale"_s);
        QCOMPARE(find<QPushButton>(u"close_btn"_s)->text(), u"Close"_s);
        QCOMPARE(find<QPushButton>(u"mail_btn"_s)->text(), u"Mail"_s);
        QCOMPARE(find<QLabel>(u"language_label"_s)->text(), u"Language choice :"_s);
    }

    void picking_the_current_language_only_renames_extra_rows()
    {
        amount(u"Eau (ml)"_s)->setText(u"620"_s);
        extra_name(3)->setText(u"Raisins"_s);
        // The pick is not ignored although the language stays the same: the extra rows get their
        // standard names back, so "Raisins" is lost while the 620 remains.
        pick_language(u"Français"_s);
        QCOMPARE(grid_labels().first(), u"Farine (g) :"_s);
        QCOMPARE(amount(u"Eau (ml)"_s)->text(), u"620"_s);
        QCOMPARE(extra_name(3)->text(), u"supplémentaire 3"_s);
    }

    void switching_where_names_trade_places_keeps_amounts()
    {
        // In NL the first row is named as the second row is in FR, and back.
        std::vector<QStringList> lists = four_ingredients();
        // The amounts follow the row, not the name. Row 1 goes from Farine to Sel and keeps 1000,
        // row 2 from Eau to Farine with 650, and row 3 from Sel to Eau with 20. Renaming the keys
        // one by one in place would fail here: the new Sel of row 1 would meet the old Sel of row
        // 3.
        lists[0] = {u"Sel (g)"_s, u"Farine (g)"_s, u"Eau (ml)"_s, u"Levure (g)"_s};
        delete root_.data();
        start(make_catalogue(lists));
        amount(u"Farine (g)"_s)->setText(u"1000"_s);
        amount(u"Sel (g)"_s)->setText(u"20"_s);
        amount(u"Eau (ml)"_s)->setText(u"650"_s);
        QLineEdit *first_row = amount(u"Farine (g)"_s);

        pick_language(u"Nederlands"_s);
        QCOMPARE(grid_labels().mid(0, 3), (QStringList{u"Sel (g) :"_s, u"Farine (g) :"_s, u"Eau (ml) :"_s}));
        // The same field object serves the row under its new name, so a switch renames the rows
        // and does not build new fields.
        QCOMPARE(amount(u"Sel (g)"_s), first_row);
        QCOMPARE(amount(u"Sel (g)"_s)->text(), u"1000"_s);
        QCOMPARE(amount(u"Farine (g)"_s)->text(), u"650"_s);
        QCOMPARE(amount(u"Eau (ml)"_s)->text(), u"20"_s);
    }

    void locked_selector_cannot_switch()
    {
        QTest::mouseClick(find<QPushButton>(u"rescale_btn"_s), Qt::LeftButton);
        QVERIFY(!app_->language_menu->isEnabled());
        // Called directly, this runs the part of closing that unlocks the main window.
        app_->on_mult_window_close();
        QVERIFY(app_->language_menu->isEnabled());
    }

    // Qt's Spanish names a file "fichero" here and "archivo" there; the
    // program's word is "archivo".
    void file_dialogs_say_the_programs_word_for_a_file()
    {
        pick_language(u"Español"_s);
        // The context and the source text must match Qt's own to the letter, line break and %1
        // included, or translate() returns the English text.
        const QString type = QCoreApplication::translate("QFileDialog", "Files of type:");
        QVERIFY2(type.startsWith(u"Archivos"_s), qPrintable(type));
        const QString exists
            = QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?");
        // Leaving out the first letter catches both "Fichero" and "fichero".
        QVERIFY2(exists.contains(u"archivo"_s) && !exists.contains(u"ichero"_s), qPrintable(exists));
    }

    void qt_dialog_buttons_follow_the_language()
    {
        QDialogButtonBox box(QDialogButtonBox::Cancel);
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), u"Annuler"_s);
        pick_language(u"Deutsch"_s);
        // A new box is made after each switch, since the question is what a dialog opened in that
        // language shows.
        QDialogButtonBox german(QDialogButtonBox::Cancel);
        QCOMPARE(german.button(QDialogButtonBox::Cancel)->text(), u"Abbrechen"_s);
        // Going back to English must also drop the German texts of Qt, not only those of the
        // program.
        pick_language(u"English"_s);
        QDialogButtonBox english(QDialogButtonBox::Cancel);
        QCOMPARE(english.button(QDialogButtonBox::Cancel)->text(), u"Cancel"_s);
    }

    void tab_runs_down_the_grid_then_the_controls()
    {
        QList<QWidget *> expected{amount(u"Farine (g)"_s), amount(u"Eau (ml)"_s), amount(u"Sel (g)"_s),
            amount(u"Levure (g)"_s), extra_name(1), amount(u"extra 1"_s), extra_name(2), amount(u"extra 2"_s),
            extra_name(3), amount(u"extra 3"_s), find(u"choose_btn"_s), find(u"calc_btn"_s), find(u"reset_btn"_s)};
        QWidget *widget = expected.first();
        for (qsizetype i = 1; i < expected.size(); ++i) {
            // The focus chain also holds labels and frames, which Tab passes over. The loop skips
            // them and stops at the next widget that takes Tab, so an unexpected field in between
            // fails the comparison. The chain is a ring, so the loop always ends.
            do {
                widget = widget->nextInFocusChain();
            } while (!(widget->focusPolicy() & Qt::TabFocus));
            QCOMPARE(widget, expected[i]);
        }
    }

    void close_button_destroys_the_main_window()
    {
        // With the recipe window open the main window is locked, which is the harder case for the
        // close button.
        QTest::mouseClick(find<QPushButton>(u"choose_btn"_s), Qt::LeftButton);
        QVERIFY(app_->recipe_window);
        QVERIFY(find<QPushButton>(u"close_btn"_s)->isEnabled());
        QTest::mouseClick(find<QPushButton>(u"close_btn"_s), Qt::LeftButton);
        QTRY_VERIFY(root_.isNull());
    }

    void start_up_notices_come_one_after_the_other()
    {
        delete root_.data();
        // Made after the old window is gone and before the new one starts, so the record holds one
        // start only.
        ShownWindows windows;
        start(standard_catalogue());
        QList<ShownWindows::Shown> notices;
        // The main window is recorded too; the title picks out the notices and keeps their order.
        for (const auto &shown : windows.shown) {
            if (shown.title == u"Info")
                notices << shown;
        }
        QCOMPARE(notices.size(), 2);
        QCOMPARE(notices[0].message, u"Corvalen - Qt %1 found"_s.arg(QString::fromLatin1(qVersion())));
        // Only the main number of libharu is fixed, so an update within version 2 does not break
        // the test.
        QVERIFY(notices[1].message.startsWith(u"Corvalen - libharu 2."_s));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        for (const auto &notice : notices) {
            QCOMPARE(notice.geometry.size(), QSize(300, 100));
            // Half of the 300 by 100 size is taken off the middle of the screen: on one of 1920 by
            // 1080 the corner lies at 810, 490.
            QCOMPARE(notice.geometry.topLeft(), QPoint(screen.width() / 2 - 150, screen.height() / 2 - 50));
            QCOMPARE(notice.modality, Qt::ApplicationModal);
            QCOMPARE(notice.parent, root_.data());
        }
        // Both are gone, and nothing blocks the main window's input.
        QCOMPARE(QGuiApplication::modalWindow(), nullptr);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QVERIFY(!root_->findChild<QWidget *>(u"notice"_s) || !root_->findChild<QWidget *>(u"notice"_s)->isVisible());
    }

    void notice_closed_early_ends_the_wait_and_its_timer_does_nothing()
    {
        // Held by pointer so that the test can destroy it at a chosen moment, after its time of 50
        // ms has passed.
        auto notice = std::make_unique<AutoCloseMessageBox>(root_.data(), u"Info"_s, u"message"_s, 50);
        QVERIFY(notice->is_open());
        notice->top->close(); // the window manager's close request
        QVERIFY(!notice->is_open());
        QTest::qWait(100); // the timer would have fired by now
        QVERIFY(!notice->is_open());
        notice.reset();
    }

    void notice_closes_itself_after_its_duration()
    {
        AutoCloseMessageBox notice(root_.data(), u"Info"_s, u"message"_s, 20);
        QVERIFY(notice.top->isVisible());
        QTRY_VERIFY(!notice.is_open());
    }

    void grid_scrolls_only_when_the_window_is_taller_than_the_screen()
    {
        // The usual four rows fit the screen, so the scroll area must not exist at all, not even
        // hidden.
        QVERIFY(!root_->findChild<QScrollArea *>(u"input_scroll"_s));

        // Eighty rows are meant to be taller than the screen. German gets a longer name in each
        // row, so the switch below has to widen the grid.
        std::vector<QStringList> lists(6);
        for (int i = 0; i < 80; ++i) {
            for (qsizetype l = 0; l < 6; ++l)
                lists[static_cast<std::size_t>(l)]
                    << u"%1 ingredient %2 (g)"_s.arg(l == 3 ? u"DE, ein recht langer Name"_s : LANGUAGES[l]).arg(i);
        }
        delete root_.data();
        start(make_catalogue(lists));
        auto *scroll = root_->findChild<QScrollArea *>(u"input_scroll"_s);
        QVERIFY(scroll);
        QVERIFY(scroll->isVisible());
        QVERIFY(root_->sizeHint().height() > scroll->height());
        QVERIFY(root_->sizeHint().height() <= root_->screen()->availableGeometry().height());
        // Longer names after a switch still fit the scrolled grid's width.
        const int french_width = scroll->width();
        pick_language(u"Deutsch"_s);
        QVERIFY(scroll->width() > french_width);
        // The viewport is what remains beside the scroll bar. If it were narrower than the grid,
        // part of each row would lie outside the view.
        QVERIFY(scroll->viewport()->width() >= app_->input_frame->sizeHint().width());
        // The 80 ingredients and the three extra rows.
        QCOMPARE(app_->entries.size(), std::size_t{83});
    }
    void rows_line_up_as_one_grid()
    {
        // Enough rows for several blocks, with the longest name far down.
        std::vector<QStringList> lists(6);
        for (int i = 0; i < 150; ++i) {
            for (qsizetype l = 0; l < 6; ++l)
                lists[static_cast<std::size_t>(l)] << u"%1 %2 (g)"_s.arg(LANGUAGES[l]).arg(i);
        }
        // The longest French name stands at row 140, far from the row measured first, so a block
        // that set its column width by its own names alone would be found out.
        lists[1][140] = u"Farine de blé tendre type 65 moulue sur meule (g)"_s;
        delete root_.data();
        start(make_catalogue(lists));
        QCoreApplication::processEvents();
        // Rows in different blocks can have different parents, so their own x values cannot be
        // compared; those within the main window can.
        auto x_of = [this](const QWidget *widget) { return widget->mapTo(root_.data(), QPoint(0, 0)).x(); };
        const int label_x = x_of(app_->labels.first());
        const int amount_x = x_of(amount_at(0));
        // The amount of row 0 must already make room for the long name of row 140.
        QVERIFY(amount_x >= label_x + app_->labels[140]->sizeHint().width());
        for (qsizetype i = 0; i < 150; ++i) {
            QCOMPARE(x_of(app_->labels[i]), label_x);
            QCOMPARE(x_of(amount_at(i)), amount_x);
        }
        for (int n = 1; n <= 3; ++n)
            QCOMPARE(x_of(extra_name(n)), label_x);
        QCOMPARE(x_of(app_->labels[150]), amount_x); // the first "(g) :"
        // A switch to shorter names narrows the first column everywhere.
        pick_language(u"English"_s);
        QVERIFY(x_of(amount_at(0)) < amount_x);
        // The last row is compared with the first, so the narrower column must have reached the
        // far blocks as well.
        QCOMPARE(x_of(amount_at(149)), x_of(amount_at(0)));
    }

    void names_from_the_data_file_show_as_written_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("ampersand") << u"Sel & poivre (g)"_s;
        QTest::newRow("markup") << u"<i>Beurre</i> (g)"_s;
        // The tag points to a picture in the test data, so a label that took the name for markup
        // would have something to draw and would get another size.
        QTest::newRow("image") << u"<img src=%1>"_s.arg(QStringLiteral(CORVALEN_TEST_DATA_DIR "/red_square.png"));
        QTest::newRow("entity") << u"p&lt;q (g)"_s;
    }

    void names_from_the_data_file_show_as_written()
    {
        QFETCH(QString, name);
        std::vector<QStringList> lists = four_ingredients();
        lists[1][0] = name; // the French name of the first row
        delete root_.data();
        start(make_catalogue(lists));

        // Drawn as plain text, the label is exactly as wide and as tall as
        // the literal text: markup would be formatted or drawn as an image,
        // and a lone "&" would turn into an underlined mnemonic.
        QLabel *label = app_->labels.first();
        const QFontMetrics metrics(label->font());
        const QString shown = name + u" :"_s;
        // One pixel is allowed for rounding between the two ways of measuring.
        QVERIFY(qAbs(label->sizeHint().width() - metrics.horizontalAdvance(shown)) <= 1);
        QCOMPARE(label->sizeHint().height(), metrics.height());
        // The field is still announced by its label, "&" and all.
        const QAccessibleInterface *field = QAccessible::queryAccessibleInterface(amount(name));
        QCOMPARE(field->text(QAccessible::Name), shown);
    }

    void extra_name_fields_are_named_for_screen_readers_data()
    {
        QTest::addColumn<QString>("display_name");
        // An empty name means that no switch is made, which tests the names given when the window
        // is built.
        QTest::addColumn<QString>("first_name");
        QTest::newRow("French at start") << QString() << u"supplémentaire 1, nom"_s;
        QTest::newRow("English") << u"English"_s << u"extra 1, name"_s;
        QTest::newRow("German") << u"Deutsch"_s << u"zusätzlich 1, Name"_s;
    }

    void extra_name_fields_are_named_for_screen_readers()
    {
        QFETCH(QString, display_name);
        QFETCH(QString, first_name);
        if (!display_name.isEmpty())
            pick_language(display_name);
        QCOMPARE(QAccessible::queryAccessibleInterface(extra_name(1))->text(QAccessible::Name), first_name);
        QVERIFY(QAccessible::queryAccessibleInterface(extra_name(3))->text(QAccessible::Name).contains(u'3'));
        // The amount fields keep the names their labels give them.
        QCOMPARE(QAccessible::queryAccessibleInterface(amount(u"extra 1"_s))->text(QAccessible::Name), u"(g) :"_s);
    }

    void locking_never_hands_the_focus_to_close()
    {
        // Focus counts only in an active window: without this, hasFocus() would be false for the
        // close button whatever the program did.
        root_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(root_));
        auto *rescale = button(u"rescale_btn"_s);
        rescale->setFocus();
        // Space presses the focused button, which opens the window and locks the button itself. Qt
        // moves the focus on from a widget that gets disabled, and the close button is one that
        // stays enabled.
        QTest::keyClick(rescale, Qt::Key_Space);
        QVERIFY(app_->mult_window);
        QVERIFY(!button(u"close_btn"_s)->hasFocus());
        // A second Space goes nowhere that could end the program.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : root_.data(), Qt::Key_Space);
        QVERIFY(!root_.isNull());
        QVERIFY(app_->mult_window);
        app_->on_mult_window_close();
        // Unlocking must put the focus back where the user left it, so that work with the keyboard
        // can go on.
        QCOMPARE(QApplication::focusWidget(), rescale);
    }

    void only_a_pick_in_the_open_list_switches_language()
    {
        // A switch would rename the extra rows, so a name that is still "Cannelle" at the end
        // proves that none took place, not even one there and back.
        type_into(extra_name(1), u"Cannelle"_s);
        QComboBox *menu = app_->language_menu;
        const QString shown = menu->currentText();

        // One notch of the wheel downwards, as 120 units make a step. A closed list would by
        // default move to its next entry.
        QWheelEvent wheel(QPointF(5, 5), menu->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(menu, &wheel);
        QTest::keyClick(menu, Qt::Key_Down);
        // A letter key makes a closed list jump to an entry that begins with it, here English or
        // Español.
        QTest::keyClick(menu, Qt::Key_E);
        menu->hidePopup();

        QCOMPARE(menu->currentText(), shown);
        QCOMPARE(app_->language, u"FR"_s);
        QCOMPARE(extra_name(1)->text(), u"Cannelle"_s);
    }

    void window_fits_its_contents_after_every_switch()
    {
        std::vector<QStringList> lists = four_ingredients();
        lists[4][0] = u"Harina de trigo integral de molienda fina (g)"_s; // Spanish, much longer
        delete root_.data();
        start(make_catalogue(lists));
        const QSize french = root_->size();
        pick_language(u"Español"_s);
        QVERIFY(root_->width() > french.width());
        pick_language(u"Français"_s);
        // The window must shrink again too: a minimum size left over from the long Spanish name
        // would show here.
        QCOMPARE(root_->size(), french);
    }

    void rows_leave_no_gap_the_layout_does_not_give()
    {
        QCoreApplication::processEvents();
        // QRect::right() is the last pixel inside, so one is added: a widget at 10 with a width of
        // 50 has right() at 59, and its neighbour without a gap starts at 60. The results compare
        // only between widgets with the same parent.
        auto right_of = [](const QWidget *w) { return w->geometry().right() + 1; };
        // Total row: the display follows its label directly.
        QCOMPARE(display(u"total_entry"_s)->x(), right_of(find(u"total_label"_s)));
        // Rescale row: only the button has 5 px on each side.
        auto *newtotal = display(u"newtotal_entry"_s);
        QCOMPARE(newtotal->x(), right_of(find(u"newtotal_label"_s)));
        QCOMPARE(button(u"rescale_btn"_s)->x(), right_of(newtotal) + 5);
        QCOMPARE(app_->rescale_frame->width(), right_of(button(u"rescale_btn"_s)) + 5);
    }

    void notice_wraps_its_message_at_250_px_from_the_top()
    {
        const QString one_line = u"Corvalen - Qt %1 found"_s.arg(QString::fromLatin1(qVersion()));
        const QString long_message = QString(u"Corvalen - a component with a long name "_s).repeated(3) + u"found"_s;
        for (const QString &message : {one_line, long_message}) {
            // A full second leaves time to measure; the notice is then closed by hand, so the loop
            // need not wait for it.
            AutoCloseMessageBox notice(root_.data(), u"Info"_s, message, 1000);
            auto *label = notice.top->findChild<QLabel *>(u"notice_label"_s);
            QTRY_VERIFY(label->isVisible());
            QCOMPARE(label->textFormat(), Qt::PlainText);
            QCOMPARE(label->y(), 20);
            QVERIFY(label->width() <= 250);
            // A label lower than heightForWidth() would cut off its last line, and a higher one
            // would leave empty space.
            QCOMPARE(label->height(), label->heightForWidth(label->width()));
            const QFontMetrics metrics(label->font());
            if (message == one_line)
                QCOMPARE(label->height(), metrics.height());
            else
                QVERIFY(label->height() > metrics.height());
            notice.close();
        }
    }

    void recipe_header_shows_every_line_whole_data()
    {
        QTest::addColumn<QString>("display_name");
        QTest::addColumn<int>("lines");
        QTest::newRow("French, one line") << u"Français"_s << 1;
        QTest::newRow("English, one line") << u"English"_s << 1;
        QTest::newRow("Spanish") << u"Español"_s << 0; // as many as it takes
    }

    void recipe_header_shows_every_line_whole()
    {
        QFETCH(QString, display_name);
        QFETCH(int, lines);
        pick_language(display_name);
        button(u"choose_btn"_s)->click();
        QVERIFY(app_->recipe_window);
        auto *header = app_->recipe_window->findChild<QLabel *>(u"recipe_header"_s);
        QTRY_VERIFY(header->isVisible());
        QVERIFY(header->width() <= 450);
        QCOMPARE(header->height(), header->heightForWidth(header->width()));
        // Zero skips this check: how many lines the Spanish text takes depends on the font.
        if (lines > 0)
            QCOMPARE(header->height(), lines * QFontMetrics(header->font()).height());
        // 10 px above it inside the window's frame, and room for the list below.
        const QPoint top_left = header->mapTo(app_->recipe_window, QPoint(0, 0));
        QCOMPARE(top_left.y(), 20);
        QVERIFY(app_->recipe_window->rect().contains(QRect(top_left, header->size())));
        app_->on_recipe_window_close();
    }

    // Qt drops the window manager's close request for a window a dialog
    // blocks; the main window's is taken before that: the dialog is
    // cancelled and the main window closes only once the dialog is gone.
    void close_request_ends_a_dialog_then_closes_the_main_window_data()
    {
        QTest::addColumn<bool>("over_sub_window");

        QTest::newRow("dialog over the main window") << false;
        QTest::newRow("dialog over a window of the main window") << true;
    }

    void close_request_ends_a_dialog_then_closes_the_main_window()
    {
        QFETCH(bool, over_sub_window);
        // This window is separate from root_. It deletes itself on closing, and the guarded
        // pointer turns null at that moment, which the end of the test waits for.
        const QPointer<QWidget> main_window = new QWidget;
        main_window->setAttribute(Qt::WA_DeleteOnClose);
        main_window->show();
        QWidget *owner = main_window;
        if (over_sub_window) {
            // The Qt::Dialog flag makes it a window of its own although it has a parent, and the
            // parent deletes it along with itself.
            owner = new QWidget(main_window, Qt::Dialog);
            owner->show();
        }
        const QPointer<QDialog> dialog = new QDialog(owner);
        // In both rows the search must end at the outermost window, also when the dialog belongs
        // to a window in between.
        QCOMPARE(CloseThroughModal::main_window_of(dialog), main_window.data());
        CloseThroughModal watch(dialog);
        // exec() blocks, so the request is queued first and runs inside the dialog's own event
        // loop, as a real one would.
        QTimer::singleShot(0, dialog, [&watch] { watch.request_close(); });

        QCOMPARE(dialog->exec(), int(QDialog::Rejected));
        QVERIFY(watch.requested());
        // Code after exec() may still use the window, so it must not be gone yet. It closes once
        // the event loop runs again, which QTRY_VERIFY sees to.
        QVERIFY2(!main_window.isNull(), "closed under the code that waited for the dialog");
        QTRY_VERIFY(main_window.isNull());
    }
};

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
