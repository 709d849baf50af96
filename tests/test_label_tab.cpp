// The label page of the formula window: what a baker sees of the label of
// the dough shown, how its fields change it, and its texts in six languages.

#include "formula/label_data.h"
#include "formula/label_tab.h"
#include "support/shipped_grids.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace corvalen;
using namespace corvalen::testing;
using namespace Qt::StringLiterals;

namespace {

const LabelData &shipped_label_data()
{
    static const LabelData data = read_label_data(QStringLiteral(CORVALEN_SOURCE_DATA_DIR));
    return data;
}

LabelTab::Source baguette(const QString &bake_loss)
{
    const Catalogue &catalogue = shipped();
    LabelTab::Source source;
    source.formula = formula_of_grid(loaded_grid(catalogue, u"EN"_s, u"Stokbrood"_s), catalogue,
        *catalogue.CONVERSIONS.find(u"EN"_s), FormulaSettings{});
    source.catalogue = &catalogue;
    source.data = &shipped_label_data();
    source.formula_name = u"Baguette"_s;
    source.order_bake_loss = bake_loss;
    source.order_piece_weight = u"250"_s;
    return source;
}

QStringList figures(const LabelTab &tab)
{
    const QAbstractItemModel *model = tab.findChild<QTableView *>(u"declaration_table"_s)->model();
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts.append(model->index(row, 0).data().toString() + u" = "_s + model->index(row, 1).data().toString());
    return texts;
}

} // namespace

class LabelTabTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void shows_the_label_of_the_dough()
    {
        LabelTab tab(nullptr);
        tab.show_formula(baguette(u"12"_s), u"EN"_s);
        QCOMPARE(tab.findChild<QPlainTextEdit *>(u"ingredient_list_value"_s)->toPlainText(),
            u"Ingredients: WHEAT FLOUR, water, salt, yeast."_s);
        QCOMPARE(figures(tab),
            (QStringList{u"Energy = 1020 kJ / 240 kcal"_s, u"Fat = 0.7 g"_s, u"    of which saturates = 0.1 g"_s,
                u"Carbohydrate = 51 g"_s, u"    of which sugars = <0.5 g"_s, u"Fibre = 1.9 g"_s, u"Protein = 6.9 g"_s,
                u"Salt = 1.3 g"_s}));
        QVERIFY(tab.findChild<QLabel *>(u"label_message_label"_s)->isHidden());
        const LabelSheet sheet = tab.sheet();
        QCOMPARE(sheet.product_name, u"Baguette"_s);
        QCOMPARE(sheet.net_weight, u"250"_s);
        QCOMPARE(sheet.per_page, 8);
    }

    // A bake loss typed on the page stands before the order's.
    void typed_bake_loss_changes_the_figures()
    {
        LabelTab tab(nullptr);
        tab.show_formula(baguette(u"12"_s), u"EN"_s);
        tab.findChild<QLineEdit *>(u"loss_in_oven_entry"_s)->setText(u"0"_s);
        QCOMPARE(figures(tab).first(), u"Energy = 898 kJ / 212 kcal"_s);
        tab.findChild<QLineEdit *>(u"loss_in_oven_entry"_s)->setText(u"abc"_s);
        QCOMPARE(tab.findChild<QLabel *>(u"label_message_label"_s)->text(),
            u"The bake loss must be a number from 0 to under 100 %, and no more than the water in the dough."_s);
        QVERIFY(figures(tab).isEmpty());
        QVERIFY(!tab.findChild<QPushButton *>(u"save_label_btn"_s)->isEnabled());
        QVERIFY(!tab.findChild<QPushButton *>(u"print_label_btn"_s)->isEnabled());
    }

    void unknown_free_row_refuses_in_words()
    {
        LabelTab tab(nullptr);
        LabelTab::Source source = baguette(u"12"_s);
        BakersFormula::Line seeds;
        seeds.name = u"Graines de lin"_s;
        seeds.grams = 40.0;
        seeds.extra_key = u"extra 2"_s;
        source.formula.lines.push_back(seeds);
        tab.show_formula(source, u"FR"_s);
        QCOMPARE(tab.findChild<QLabel *>(u"label_message_label"_s)->text(),
            u"Ajoutez les allergènes de 'Graines de lin' ou retirez la ligne."_s);
        QVERIFY(tab.findChild<QPlainTextEdit *>(u"ingredient_list_value"_s)->toPlainText().isEmpty());
        QVERIFY(!tab.sheet().label.ready());
    }

    // Without its data file the page says why, and nothing else.
    void missing_data_is_told()
    {
        LabelTab tab(nullptr);
        LabelTab::Source source = baguette(u"12"_s);
        source.data = nullptr;
        source.data_error = u"Error in CorvalenLabel.xml: not found"_s;
        tab.show_formula(source, u"EN"_s);
        QCOMPARE(tab.findChild<QLabel *>(u"label_message_label"_s)->text(), source.data_error);
        QVERIFY(!tab.findChild<QPushButton *>(u"save_label_btn"_s)->isEnabled());
    }

    // Every field is named by its label, in every language.
    void fields_are_named_in_every_language_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString &language : LANGUAGES)
            QTest::newRow(qPrintable(language)) << language;
    }
    void fields_are_named_in_every_language()
    {
        QFETCH(QString, language);
        LabelTab tab(nullptr);
        tab.show_formula(baguette(u"12"_s), language);
        for (const QString &word :
            {u"product_name"_s, u"loss_in_oven"_s, u"net_weight"_s, u"may_contain"_s, u"labels_per_page"_s}) {
            const auto *label = tab.findChild<QLabel *>(word + u"_label"_s);
            QVERIFY2(label && !label->text().isEmpty(), qPrintable(word));
            QCOMPARE(label->buddy(), tab.findChild<QLineEdit *>(word + u"_entry"_s));
            QCOMPARE(label->textFormat(), Qt::PlainText);
        }
        for (const QString &button : {u"save_label_btn"_s, u"print_label_btn"_s})
            QVERIFY(!tab.findChild<QPushButton *>(button)->text().isEmpty());
        const auto *list = tab.findChild<QLabel *>(u"ingredient_list_label"_s);
        QCOMPARE(list->buddy(), tab.findChild<QPlainTextEdit *>(u"ingredient_list_value"_s));
        QCOMPARE(list->textFormat(), Qt::PlainText);
    }
};

QTEST_MAIN(LabelTabTest)
#include "test_label_tab.moc"
