#pragma once

#include "support/fixture_catalogue.h"
#include "support/scripted_desktop.h"
#include "ui/ingredient_app.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWidget>

namespace corvalen::testing {

// A main window on a fixture catalogue with a scripted desktop: the common
// ground of the widget tests. Notices last a millisecond.
class AppFixture {
protected:
    Catalogue catalogue_ = standard_catalogue();
    ScriptedDesktop desktop_;
    QPointer<QWidget> root_;
    IngredientApp *app_ = nullptr;

    // Replaces any earlier window with a fresh one on the catalogue.
    void start(const Catalogue &catalogue)
    {
        delete root_.data();
        catalogue_ = catalogue;
        root_ = new QWidget;
        root_->setAttribute(Qt::WA_DeleteOnClose);
        app_ = new IngredientApp(root_, catalogue_, desktop_, AppOptions{.notice_duration_ms = 1});
    }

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
    QLineEdit *amount(const QString &key) const { return find<QLineEdit>(u"amount:"_s + key); }
    QLineEdit *extra_name(int n) const { return find<QLineEdit>(u"extraname:extra %1"_s.arg(n)); }

    // The amount field at a grid position: the ingredient rows, then the extras.
    QLineEdit *amount_at(qsizetype position) const
    {
        const NameList &ingredients = app_->get_ingredients();
        const QString key = position < ingredients.size() ? ingredients[position]
                                                          : u"extra %1"_s.arg(position - ingredients.size() + 1);
        return find<QLineEdit>(u"amount:"_s + key);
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
