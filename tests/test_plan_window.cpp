// The day's plan's window on the shipped recipes: doughs added and typed,
// the timeline in the order of the clock, the weigh-up adding up to the
// doughs, the plan saved and opened again, a plan that cannot open refused.

#include "app/startup.h"
#include "catalogue/catalogue.h"
#include "formula/formula_file.h"
#include "formula/formula_texts.h"
#include "formula/plan_desk.h"
#include "formula/plan_file.h"
#include "formula/plan_texts.h"
#include "support/scripted_desktop.h"
#include "ui/ingredient_app.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace corvalen;
using namespace corvalen::testing;
using namespace Qt::StringLiterals;

// Works the real window through its widgets, found by object name, so those names and the column
// numbers used below must change together with the window. Each test gets a new main window from
// init. File choices are laid ready in desktop_ before the click that asks for them, and the
// messages shown are read back from its calls. Expected texts are looked up in the app's current
// language, so no test depends on which one it starts in.
class TestPlanWindow : public QObject {
    Q_OBJECT

    Catalogue catalogue_ = build_catalogue(QStringLiteral(CORVALEN_SOURCE_DATA_DIR));
    // One desktop serves all the tests and outlives each window built on it.
    ScriptedDesktop desktop_;
    QWidget *root_ = nullptr;
    MainWindowParts parts_;
    // A descendant of root_ and deleted with it, so it is valid only from init to cleanup.
    QWidget *window_ = nullptr;

    // Looks through all levels below the window, and a widget with the right name but another type
    // counts as not found. It ends the run on failure, since QVERIFY returns without a value and
    // cannot be used in a function that must return a pointer.
    template <typename T> T *find(const QString &name) const
    {
        auto *widget = window_->findChild<T *>(name);
        if (!widget)
            qFatal("no widget named %s", qPrintable(name));
        return widget;
    }
    QString language() const { return parts_.app->current_language(); }

    // A dough added, its recipe picked and its one product and oven typed.
    void add_dough(const QString &recipe, const QString &pieces, const QString &weight, const QString &oven)
    {
        // The new line becomes the current one, and the menu, the products table and the oven
        // field below then edit that line. The click therefore has to come first.
        QTest::mouseClick(find<QPushButton>(u"add_line_btn"_s), Qt::LeftButton);
        auto *dough = find<QComboBox>(u"dough_menu"_s);
        // Menu entries are found by their data, "recipe:" plus the key or "file:" plus the path,
        // because the text shown can differ from the key. An unknown recipe gives index -1, which
        // clears the choice.
        dough->setCurrentIndex(dough->findData(u"recipe:"_s + recipe));
        auto *products = find<QTableWidget>(u"products_table"_s);
        // Setting text on these cells needs the new line to have its first product row already
        // filled with items; the columns are name, pieces and weight.
        products->item(0, 0)->setText(recipe);
        products->item(0, 1)->setText(pieces);
        products->item(0, 2)->setText(weight);
        auto *oven_time = find<QLineEdit>(u"oven_time_entry"_s);
        // Selecting the old text makes the typed time replace it instead of being added to it. Key
        // clicks go through the field as a user's typing does, including any input check.
        oven_time->selectAll();
        QTest::keyClicks(oven_time, oven);
        // Lets waiting events run, so that the tables are up to date when the caller reads them.
        QCoreApplication::processEvents();
    }

    // Needs an item in every cell of the column; a cell that was never filled would be a null
    // pointer.
    static QStringList column(const QTableWidget *table, int c)
    {
        QStringList out;
        for (int r = 0; r < table->rowCount(); ++r)
            out << table->item(r, c)->text();
        return out;
    }

private Q_SLOTS:
    void init()
    {
        root_ = new QWidget;
        parts_ = build_main_window(root_, catalogue_, desktop_, AppOptions{.notice_duration_ms = 1});
        // Must come before the search below, which looks for the plan window among the root's
        // children.
        parts_.plan_desk->open_plan_window();
        window_ = root_->findChild<QWidget *>(u"plan_window"_s);
        QVERIFY(window_);
    }
    void cleanup()
    {
        delete root_;
        // Without this, a later test that counts the errors shown would also count those of
        // earlier tests.
        desktop_.calls.clear();
        desktop_.files.clear();
    }

    void two_doughs_make_the_day()
    {
        add_dough(u"Stokbrood"_s, u"40"_s, u"350"_s, u"06:00"_s);
        add_dough(u"Desembrood"_s, u"20"_s, u"800"_s, u"05:00"_s);
        QCOMPARE(find<QListWidget>(u"lines_list"_s)->count(), 2);

        // The timeline in clock order: the levain fed the day before, first;
        // the sourdough's bake at five before the baguettes' at six.
        const auto *timeline = find<QTableWidget>(u"timeline_table"_s);
        const QStringList days = column(timeline, 0);
        const QStringList steps = column(timeline, 3);
        QCOMPARE(days.first(), plan_text(language(), u"day_before"));
        // The step's text has a place for the number of the levain stage, filled with 1 for the
        // first feeding.
        QCOMPARE(steps.first(), plan_text(language(), u"step_levain").arg(1));
        QStringList bakes;
        // The times are gathered in table order. The six o'clock dough was added first, so 05:00
        // before 06:00 shows that the clock decides and not the order of adding.
        for (int r = 0; r < timeline->rowCount(); ++r) {
            if (steps[r] == plan_text(language(), u"step_bake"))
                bakes << timeline->item(r, 1)->text();
        }
        QCOMPARE(bakes, (QStringList{u"05:00"_s, u"06:00"_s}));
        int last = -1000000;
        for (int r = 0; r < timeline->rowCount(); ++r) {
            const int day = days[r] == plan_text(language(), u"day_before") ? -1 : 0;
            const QStringList hm = timeline->item(r, 1)->text().split(u':');
            // Minutes from midnight of the baking day: 22:00 the day before gives -1440 + 1320 =
            // -120, and 05:00 gives 300. Without the day, the evening's steps would seem to come
            // after the morning's.
            const int at = day * 1440 + hm[0].toInt() * 60 + hm[1].toInt();
            // Equal times are allowed, as two steps may fall in the same minute.
            QVERIFY2(at >= last, qPrintable(steps[r]));
            last = at;
        }

        // The weigh-up's ingredients and the levain the doughs draw make
        // the doughs to mix.
        const auto *doughs = find<QTableWidget>(u"doughs_table"_s);
        double to_mix = 0.0;
        double levain = 0.0;
        for (int r = 0; r < doughs->rowCount(); ++r) {
            // Column 1 is the dough to mix and column 4 the levain it draws. A cell without a
            // number counts as 0.
            to_mix += doughs->item(r, 1)->text().toDouble();
            levain += doughs->item(r, 4)->text().toDouble();
        }
        // With no levain at all, the balance below would hold without testing the levain's part in
        // it.
        QVERIFY(levain > 0.0);
        const auto *weigh_up = find<QTableWidget>(u"weigh_up_table"_s);
        // These rows build the levain itself. The levain is already counted by what the doughs
        // draw, so adding its flour, water and starter would count it twice.
        const QStringList builds{plan_text(language(), u"levain_flour"), plan_text(language(), u"levain_water"),
            plan_text(language(), u"mother_starter")};
        double weighed = 0.0;
        for (int r = 0; r < weigh_up->rowCount(); ++r) {
            if (!builds.contains(weigh_up->item(r, 1)->text()))
                weighed += weigh_up->item(r, 3)->text().toDouble();
        }
        // The sums are made from the figures shown in the cells, so the margin of 0.5 leaves room
        // for their rounding.
        QVERIFY2(std::abs(weighed + levain - to_mix) < 0.5,
            qPrintable(u"%1 + %2 vs %3"_s.arg(weighed).arg(levain).arg(to_mix)));
    }

    void saved_and_opened_again()
    {
        add_dough(u"Stokbrood"_s, u"40"_s, u"350"_s, u"06:00"_s);
        add_dough(u"Ciabatta"_s, u"30"_s, u"400"_s, u"07:30"_s);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"monday.xml"_s);
        desktop_.files = {path};
        QTest::mouseClick(find<QPushButton>(u"save_plan_btn"_s), Qt::LeftButton);
        // Reads the file directly rather than through the window, so that a fault in saving cannot
        // be hidden by a matching fault in opening.
        const PlanFileRead read = read_plan_document(path);
        QVERIFY(read.plan);
        QCOMPARE(read.plan->lines.size(), std::size_t{2});
        QCOMPARE(read.plan->lines[1].oven_time, u"07:30"_s);
        QCOMPARE(read.plan->lines[1].products[0].pieces, u"30"_s);

        // Leaves one line in the window before the plan is opened. The count of 2 afterwards shows
        // that opening replaces the lines; adding to them would give 3.
        QTest::mouseClick(find<QPushButton>(u"remove_line_btn"_s), Qt::LeftButton);
        QCOMPARE(find<QListWidget>(u"lines_list"_s)->count(), 1);
        desktop_.files = {path};
        QTest::mouseClick(find<QPushButton>(u"open_plan_btn"_s), Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(find<QListWidget>(u"lines_list"_s)->count(), 2);
        QCOMPARE(find<QTableWidget>(u"doughs_table"_s)->rowCount(), 2);
    }

    // The sheet saved and read back: the timeline in the window's order, the
    // weigh-up's every figure, each dough's columns.
    void the_sheet_holds_the_day()
    {
        add_dough(u"Stokbrood"_s, u"40"_s, u"350"_s, u"06:00"_s);
        add_dough(u"Desembrood"_s, u"20"_s, u"800"_s, u"05:00"_s);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"day.pdf"_s);
        // The sheet's path is taken from answers, while the plan's save and open buttons take
        // theirs from files.
        desktop_.answers = {path};
        QTest::mouseClick(find<QPushButton>(u"save_sheet_btn"_s), Qt::LeftButton);
        QVERIFY2(QFile::exists(path), qPrintable(desktop_.calls.last().text));
        QProcess reader;
        // Needs the pdftotext program on the path. The layout option keeps the columns of a table
        // row on one text line, and the dash sends the text to standard output. If the program
        // cannot start, the wait below returns false and the test fails.
        reader.start(u"pdftotext"_s, {u"-layout"_s, path, u"-"_s});
        QVERIFY(reader.waitForFinished(30000));
        const QString sheet = QString::fromUtf8(reader.readAllStandardOutput());

        const auto *timeline = find<QTableWidget>(u"timeline_table"_s);
        qsizetype at = 0;
        for (int r = 0; r < timeline->rowCount(); ++r) {
            const QString line = timeline->item(r, 1)->text();
            // Each search starts where the last one matched, so a time printed before its
            // predecessor is not found. It does not step past the match, so two steps at the same
            // minute may share one.
            at = sheet.indexOf(line, at);
            QVERIFY2(at >= 0, qPrintable(line));
        }
        const auto *weigh_up = find<QTableWidget>(u"weigh_up_table"_s);
        QVERIFY(weigh_up->rowCount() > 0);
        // Looks for each figure anywhere on the sheet; unlike the timeline, the order is not
        // checked.
        for (int r = 0; r < weigh_up->rowCount(); ++r)
            QVERIFY2(sheet.contains(weigh_up->item(r, 3)->text()), qPrintable(weigh_up->item(r, 1)->text()));
        const auto *doughs = find<QTableWidget>(u"doughs_table"_s);
        for (int r = 0; r < doughs->rowCount(); ++r)
            QVERIFY(sheet.contains(doughs->item(r, 1)->text()));
    }

    // The formulas folder offers its files by their names beside the
    // recipes; a plan keeps such a line's file by its path from the plan.
    void the_formulas_folder_offers_its_files()
    {
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath(u"formulas"_s));
        const QString formula_path = dir.filePath(u"formulas/monday.xml"_s);
        WrittenFormula written = *written_formula_of(*shipped_dough(catalogue_, u"Stokbrood"_s));
        written.name = u"Baguette de tradition"_s;
        QVERIFY(!write_formula_file(formula_path, written, catalogue_, u"EN"_s));
        auto *folder = find<QLineEdit>(u"formulas_folder_entry"_s);
        folder->setText(dir.filePath(u"formulas"_s));
        // setText does not send editingFinished by itself, and the window reads the folder on that
        // signal, so the test sends it as leaving the field would.
        Q_EMIT folder->editingFinished();
        auto *dough = find<QComboBox>(u"dough_menu"_s);
        const int offered = dough->findData(u"file:"_s + formula_path);
        QVERIFY(offered >= 0);
        // The menu shows the name written inside the formula, not the file's name, monday.
        QCOMPARE(dough->itemText(offered), u"Baguette de tradition"_s);

        add_dough(u"Stokbrood"_s, u"40"_s, u"350"_s, u"06:00"_s);
        // Turns the line just added from the recipe to the file. The index was found before the
        // line was added, so this relies on the menu keeping its order.
        dough->setCurrentIndex(offered);
        QCoreApplication::processEvents();
        QCOMPARE(find<QTableWidget>(u"doughs_table"_s)->item(0, 0)->text(), u"Baguette de tradition"_s);
        QVERIFY(find<QTableWidget>(u"doughs_table"_s)->item(0, 5)->text().isEmpty());
        const QString plan_path = dir.filePath(u"plans/monday.xml"_s);
        QDir().mkpath(dir.filePath(u"plans"_s));
        desktop_.files = {plan_path};
        QTest::mouseClick(find<QPushButton>(u"save_plan_btn"_s), Qt::LeftButton);
        // The menu holds the full path, but the saved plan holds the way from plans/ to formulas/,
        // so both folders can be moved together.
        QCOMPARE(read_plan_document(plan_path).plan->lines[0].formula_path, u"../formulas/monday.xml"_s);
    }

    // A formula file's soaker goes with its dough: the flax and its water
    // weighed the evening before, the flax not again in the morning, and a
    // soaker column on the sheet.
    void a_formula_files_soaker_is_weighed_the_evening_before()
    {
        QTemporaryDir dir;
        const QString formula_path = dir.filePath(u"multigrain.xml"_s);
        WrittenFormula written = *written_formula_of(*shipped_dough(catalogue_, u"Stokbrood"_s));
        written.name = u"Multigrain"_s;
        WrittenRow flax;
        flax.name = u"Lijnzaad"_s;
        flax.percent = 12.0;
        written.rows.push_back(flax);
        // The first list is empty because the flax has no catalogue key; it goes in the list of
        // free rows, with the water as text.
        written.production.soaker = {{}, {u"Lijnzaad"_s}, u"100"_s};
        QVERIFY(!write_formula_file(formula_path, written, catalogue_, u"EN"_s));
        auto *folder = find<QLineEdit>(u"formulas_folder_entry"_s);
        folder->setText(dir.path());
        Q_EMIT folder->editingFinished();
        add_dough(u"Stokbrood"_s, u"20"_s, u"800"_s, u"06:00"_s);
        auto *dough = find<QComboBox>(u"dough_menu"_s);
        dough->setCurrentIndex(dough->findData(u"file:"_s + formula_path));
        QCoreApplication::processEvents();
        const auto *weigh_up = find<QTableWidget>(u"weigh_up_table"_s);
        // The ingredient lists of the languages run in parallel, so the position of water in the
        // key language gives its name in the language shown. The flax needs no such step, as a
        // free row keeps the name it was typed with.
        const qsizetype at = catalogue_.INGREDIENTS.find(KEY_LANGUAGE)->indexOf(u"Water (ml)"_s);
        const QString water = catalogue_.INGREDIENTS.find(language())->at(at);
        QStringList flax_when;
        QStringList water_when;
        for (int r = 0; r < weigh_up->rowCount(); ++r) {
            if (weigh_up->item(r, 1)->text() == u"Lijnzaad"_s)
                flax_when << weigh_up->item(r, 0)->text();
            if (weigh_up->item(r, 1)->text() == water)
                water_when << weigh_up->item(r, 0)->text();
        }
        const QString evening = plan_text(language(), u"when_evening");
        const QString morning = plan_text(language(), u"when_morning");
        // One entry only: flax weighed again in the morning would give two and double its share of
        // the dough.
        QCOMPARE(flax_when, QStringList{evening});
        // Water is weighed twice, for the soaker in the evening and for the rest of the dough in
        // the morning, and the evening's row stands first.
        QCOMPARE(water_when, (QStringList{evening, morning}));

        // The sheet's table of the dough gives the soaker its own column.
        const QString path = dir.filePath(u"day.pdf"_s);
        desktop_.answers = {path};
        QTest::mouseClick(find<QPushButton>(u"save_sheet_btn"_s), Qt::LeftButton);
        QProcess reader;
        reader.start(u"pdftotext"_s, {u"-layout"_s, path, u"-"_s});
        QVERIFY(reader.waitForFinished(30000));
        const QString sheet = QString::fromUtf8(reader.readAllStandardOutput());
        const QStringList lines = sheet.split(u'\n');
        // Both headings must stand on the same text line, which makes them columns of one table.
        // The word for the soaker elsewhere on the sheet, as in the weigh-up, is not enough.
        QVERIFY2(std::ranges::any_of(lines,
                     [this](const QString &line) {
                         return line.contains(plan_text(language(), u"col_preferment"))
                             && line.contains(formula_text(language(), u"line_soaker"));
                     }),
            qPrintable(sheet));
    }

    void a_plan_whose_formula_is_missing_changes_nothing()
    {
        add_dough(u"Stokbrood"_s, u"40"_s, u"350"_s, u"06:00"_s);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"plan.xml"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The first dough's file does not exist and the second is a good recipe, so a window that
        // loaded what it could would show the white bread.
        file.write("<plan version=\"1\"><dough formula=\"gone.xml\"/><dough recipe=\"Witbrood\"/></plan>");
        // Closing puts the bytes on disk before the window reads the file.
        file.close();
        desktop_.files = {path};
        QTest::mouseClick(find<QPushButton>(u"open_plan_btn"_s), Qt::LeftButton);
        const QList<DesktopCall> errors = desktop_.of_kind(u"error"_s);
        QCOMPARE(errors.size(), 1);
        // The message names the missing formula by its full path in the plan's folder, not only
        // the plan that asked for it.
        QVERIFY2(errors[0].text.contains(dir.filePath(u"gone.xml"_s)), qPrintable(errors[0].text));
        // The one line added at the start is still there: nothing was cleared before the plan
        // proved readable.
        QCOMPARE(find<QListWidget>(u"lines_list"_s)->count(), 1);
    }
};

// Real widgets are made here, so the tests need a full GUI application, unlike those of the plan
// file.
QTEST_MAIN(TestPlanWindow)
#include "test_plan_window.moc"
