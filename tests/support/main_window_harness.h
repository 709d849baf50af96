/*
 * Drives a main window by object name: type() fills a field and click() presses a button, both
 * looked up among the descendants of root.
 */
#pragma once

#include "ui/ingredient_app.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <utility>

namespace corvalen::testing {

using namespace Qt::StringLiterals;

// ---- The main window, built as the program builds it, in English

struct MainWindow {
    explicit MainWindow(const Catalogue &catalogue, Desktop &desktop)
        : app(&root, catalogue, desktop, AppOptions{.notice_duration_ms = 1})
    {
        app.set_language(u"EN"_s);
    }

    void type(const QString &field_name, const QString &text)
    {
        auto *field = root.findChild<QLineEdit *>(field_name);
        // On failure this returns from type() alone; the calling test runs on.
        QVERIFY2(field, qPrintable(u"no field "_s + field_name));
        // Replaces the whole text at once, emitting textChanged but not textEdited.
        field->setText(text);
    }

    void click(const QString &button_name)
    {
        auto *button = root.findChild<QPushButton *>(button_name);
        QVERIFY2(button, qPrintable(u"no button "_s + button_name));
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Must stay declared before app, which is built on its address and destroyed first.
    QWidget root;
    IngredientApp app;
};

using Typing = QList<std::pair<QString, QString>>; // field object name -> text

} // namespace corvalen::testing
