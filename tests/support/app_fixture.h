#pragma once

#include "app/startup.h"
#include "formula/formula_desk.h"
#include "grid/field_names.h"
#include "support/fixture_catalogue.h"
#include "support/scripted_desktop.h"
#include "ui/ingredient_app.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace corvalen::testing {

// A main window on a fixture catalogue with a scripted desktop: the common
// ground of the widget tests. Notices last a millisecond. A test class
// starts a window in init() and calls stop() in cleanup().
class AppFixture {
protected:
    Catalogue catalogue_ = standard_catalogue();
    ScriptedDesktop desktop_;
    QPointer<QWidget> root_;
    IngredientApp *app_ = nullptr;
    FormulaDesk *desk_ = nullptr;

    // Replaces any earlier window with a fresh one on the catalogue.
    void start(const Catalogue &catalogue)
    {
        delete root_.data();
        catalogue_ = catalogue;
        root_ = new QWidget;
        root_->setAttribute(Qt::WA_DeleteOnClose);
        const MainWindowParts parts = build_main_window(root_, catalogue_, desktop_,
            AppOptions{.notice_duration_ms = 1, .required_libraries = required_libraries()});
        app_ = parts.app;
        desk_ = parts.formula_desk;
    }

    // Deletes the window and forgets what the desktop was told and scripted.
    void stop()
    {
        delete root_.data();
        desktop_.calls.clear();
        desktop_.answers.clear();
        desktop_.run_results.clear();
        desktop_.while_shown = nullptr;
    }

    template <typename T = QWidget> T *find(QWidget *parent, const QString &name) const
    {
        auto *widget = parent->findChild<T *>(name);
        if (!widget)
            qFatal("no widget named %s", qPrintable(name));
        return widget;
    }
    template <typename T = QWidget> T *find(const QString &name) const { return find<T>(root_.data(), name); }

    QPushButton *button(const QString &name) const { return find<QPushButton>(name); }
    QLineEdit *display(const QString &name) const { return find<QLineEdit>(name); }
    QLineEdit *amount(const QString &key) const { return find<QLineEdit>(amount_object_name(key)); }
    QLineEdit *extra_name(int n) const { return find<QLineEdit>(extraname_object_name(u"extra %1"_s.arg(n))); }

    // The number of grid rows: the ingredient rows and the three free rows.
    qsizetype grid_rows() const { return app_->get_ingredients().size() + 3; }

    // The amount field at a grid position: the ingredient rows, then the extras.
    QLineEdit *amount_at(qsizetype position) const
    {
        const NameList &ingredients = app_->get_ingredients();
        const QString key = position < ingredients.size() ? ingredients[position]
                                                          : u"extra %1"_s.arg(position - ingredients.size() + 1);
        return amount(key);
    }

    // Every amount field's text, top to bottom.
    QStringList amount_texts() const
    {
        QStringList texts;
        for (qsizetype i = 0; i < grid_rows(); ++i)
            texts << amount_at(i)->text();
        return texts;
    }

    QStringList extra_names() const { return {extra_name(1)->text(), extra_name(2)->text(), extra_name(3)->text()}; }

    // Types the texts into the amount fields from the top.
    void type_amounts(const QStringList &texts) const
    {
        for (qsizetype i = 0; i < texts.size(); ++i)
            type_into(amount_at(i), texts[i]);
    }

    // Locked or not, as the user meets it: buttons, selector, every field;
    // the close button always usable.
    void verify_locked(bool locked) const
    {
        for (const char *name :
            {"calc_btn", "reset_btn", "choose_btn", "rescale_btn", "mail_btn", "pdf_btn", "print_btn"})
            QCOMPARE(button(QString::fromLatin1(name))->isEnabled(), !locked);
        QCOMPARE(app_->language_menu->isEnabled(), !locked);
        for (qsizetype i = 0; i < grid_rows(); ++i)
            QCOMPARE(amount_at(i)->isEnabled(), !locked);
        for (int n = 1; n <= 3; ++n)
            QCOMPARE(extra_name(n)->isEnabled(), !locked);
        QVERIFY(button(u"close_btn"_s)->isEnabled());
    }

    // Replaces a field's text the way a user does: select, delete, type.
    static void type_into(QLineEdit *field, const QString &text)
    {
        field->selectAll();
        field->del();
        QTest::keyClicks(field, text);
    }
};

} // namespace corvalen::testing
