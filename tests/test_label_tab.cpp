// The label page of the formula window: what a baker sees of the label of
// the dough shown, how its fields change it, and its texts in six languages.

#include "formula/label_data.h"
#include "formula/label_tab.h"
#include "support/shipped_grids.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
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

// The data is read on the first call only, and later calls return the same object. It lives until
// the program ends, so baguette() can put its address in a Source that outlives the call.
const LabelData &shipped_label_data()
{
    static const LabelData data = read_label_data(QStringLiteral(CORVALEN_SOURCE_DATA_DIR));
    return data;
}

// Gives a source the page can show as it stands; a test then alters its own copy to reach another
// case. The bake loss is passed as text, in the form an order holds it, so "12" means 12 %.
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

// Turns the table into one "name = value" text per row, from columns 0 and 1. The indent of a
// sub-row is part of its name, so the expected texts carry the leading spaces. A table without
// rows gives an empty list, which is how a refused label is recognised.
QStringList figures(const LabelTab &tab)
{
    const QAbstractItemModel *model = tab.findChild<QTableView *>(u"declaration_table"_s)->model();
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts.append(model->index(row, 0).data().toString() + u" = "_s + model->index(row, 1).data().toString());
    return texts;
}

} // namespace

// The tests find the fields by object name, so renaming a field in the tab breaks them even when
// the page looks the same. The tab has no parent and stands on the stack, so it goes when its test
// ends.
class LabelTabTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void shows_the_label_of_the_dough()
    {
        LabelTab tab(nullptr);
        tab.show_formula(baguette(u"12"_s), u"EN"_s);
        // Capitals mark an ingredient that carries an allergen: the flour here, and the seeds
        // further down once sesame is told for them.
        QCOMPARE(tab.findChild<QPlainTextEdit *>(u"ingredient_list_value"_s)->toPlainText(),
            u"Ingredients: WHEAT FLOUR, water, salt, yeast."_s);
        QCOMPARE(figures(tab),
            (QStringList{u"Energy = 1020 kJ / 240 kcal"_s, u"Fat = 0.7 g"_s, u"    of which saturates = 0.1 g"_s,
                u"Carbohydrate = 51 g"_s, u"    of which sugars = <0.5 g"_s, u"Fibre = 1.9 g"_s, u"Protein = 6.9 g"_s,
                u"Salt = 1.3 g"_s}));
        // The tab is never shown, so isVisible() would be false for any field in it; isHidden()
        // tells whether the label itself was hidden.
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
        // setText() emits textChanged but not textEdited, and no button is pressed, so the page
        // must recalculate on any change of the text.
        tab.findChild<QLineEdit *>(u"loss_in_oven_entry"_s)->setText(u"0"_s);
        // Without loss the same energy is spread over a heavier loaf. With the order's 12 % only
        // 0.88 of the weight is left, and 898 / 0.88 gives the 1020 kJ of the test above.
        QCOMPARE(figures(tab).first(), u"Energy = 898 kJ / 212 kcal"_s);
        tab.findChild<QLineEdit *>(u"loss_in_oven_entry"_s)->setText(u"abc"_s);
        QCOMPARE(tab.findChild<QLabel *>(u"label_message_label"_s)->text(),
            u"The bake loss must be a number from 0 to under 100 %, and no more than the water in the dough."_s);
        // A refused loss empties the table, so the figures of the last valid loss cannot be taken
        // for current ones.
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
        // The extra key marks this line as a free row. The source has no free_rows here, so
        // nothing tells the page the allergens of the seeds.
        seeds.extra_key = u"extra 2"_s;
        source.formula.lines.push_back(seeds);
        tab.show_formula(source, u"FR"_s);
        QCOMPARE(tab.findChild<QLabel *>(u"label_message_label"_s)->text(),
            u"Ajoutez les allergènes de 'Graines de lin' ou retirez la ligne."_s);
        QVERIFY(tab.findChild<QPlainTextEdit *>(u"ingredient_list_value"_s)->toPlainText().isEmpty());
        QVERIFY(!tab.sheet().label.ready());
    }

    // The box of free rows shows only beside a dough that has one; what is
    // typed there stays while the dough refreshes, leaves with the keep
    // button, and the kept data fills it again.
    void free_row_box_keeps_what_is_typed()
    {
        LabelTab tab(nullptr);
        LabelTab::Source source = baguette(u"0"_s);
        tab.show_formula(source, u"EN"_s);
        auto *box = tab.findChild<QGroupBox *>(u"free_row_box"_s);
        // The baguette has no free row yet, so the box must stay away until the line below is
        // added and the dough is shown again.
        QVERIFY(box->isHidden());

        BakersFormula::Line seeds;
        seeds.name = u"Graines de lin"_s;
        seeds.grams = 40.0;
        seeds.extra_key = u"extra 2"_s;
        source.formula.lines.push_back(seeds);
        tab.show_formula(source, u"EN"_s);
        QVERIFY(!box->isHidden());
        auto *fat = tab.findChild<QLineEdit *>(u"free_fat_entry"_s);
        auto *sesame = tab.findChild<QCheckBox *>(u"allergen:sesame"_s);
        sesame->setChecked(true);
        fat->setText(u"42,2"_s);
        // Showing the same source again is the refresh: the typed text must survive it unchanged,
        // comma included.
        tab.show_formula(source, u"EN"_s);
        QCOMPARE(fat->text(), u"42,2"_s);
        QVERIFY(sesame->isChecked());

        std::optional<FreeRowTyped> kept;
        // The typed data is copied out of the signal, so it can be read after the click has
        // returned.
        connect(&tab, &LabelTab::free_row_kept, this, [&kept](const FreeRowTyped &typed) { kept = typed; });
        tab.findChild<QPushButton *>(u"keep_free_row_btn"_s)->click();
        QVERIFY(kept);
        QCOMPARE(kept->row, u"Graines de lin"_s);
        QCOMPARE(kept->allergens, QStringList{u"sesame"_s});
        // An empty field still takes its place in the list, so a position always means the same
        // nutrient: 0 is water and 2 is fat.
        QCOMPARE(kept->figures.size(), NUTRIENT_FIELDS.size());
        QCOMPARE(kept->figures[2], u"42,2"_s); // fat
        QCOMPARE(kept->figures[0], QString()); // water, left empty

        // What the desk keeps comes back into the fields and the label.
        FreeRowLabels told;
        // The figures stand in the same order as the typed ones, so 42.16 at position 2 must show
        // in the fat field, in place of the typed "42,2". The source only points to this map,
        // which must therefore outlive the call that shows it.
        told[u"Graines de lin"_s] = {{u"sesame"_s}, {6.96, 18.29, 42.16, 3.663, 28.88, 1.55, 27.3, 30.0}, {}};
        source.free_rows = &told;
        tab.show_formula(source, u"EN"_s);
        QCOMPARE(fat->text(), u"42.16"_s);
        QVERIFY(
            tab.findChild<QPlainTextEdit *>(u"ingredient_list_value"_s)->toPlainText().contains(u"GRAINES DE LIN"_s));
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
        // A label and its field share one word and differ only in the ending, which lets one loop
        // check the pairs. The buddy gives the field its name for screen readers.
        for (const QString &word :
            {u"product_name"_s, u"loss_in_oven"_s, u"net_weight"_s, u"may_contain"_s, u"labels_per_page"_s}) {
            const auto *label = tab.findChild<QLabel *>(word + u"_label"_s);
            QVERIFY2(label && !label->text().isEmpty(), qPrintable(word));
            QCOMPARE(label->buddy(), tab.findChild<QLineEdit *>(word + u"_entry"_s));
            QCOMPARE(label->textFormat(), Qt::PlainText);
        }
        for (const QString &button : {u"save_label_btn"_s, u"print_label_btn"_s})
            QVERIFY(!tab.findChild<QPushButton *>(button)->text().isEmpty());
        // Checked apart from the loop, as the list is a text box whose name ends in "_value", not
        // a line entry.
        const auto *list = tab.findChild<QLabel *>(u"ingredient_list_label"_s);
        QCOMPARE(list->buddy(), tab.findChild<QPlainTextEdit *>(u"ingredient_list_value"_s));
        QCOMPARE(list->textFormat(), Qt::PlainText);

        // The box of free rows, in the same language.
        for (const QString &word : {u"free_water"_s, u"free_protein"_s, u"free_fat"_s, u"free_saturates"_s,
                 u"free_carbohydrate"_s, u"free_sugars"_s, u"free_fibre"_s, u"free_sodium"_s, u"free_source"_s}) {
            const auto *label = tab.findChild<QLabel *>(word + u"_label"_s);
            // The ending " :" takes two characters, so a length above 4 leaves at least three for
            // the name itself.
            QVERIFY2(label && label->text().endsWith(u" :"_s) && label->text().size() > 4, qPrintable(word));
            QCOMPARE(label->buddy(), tab.findChild<QLineEdit *>(word + u"_entry"_s));
        }
        QCOMPARE(tab.findChild<QLabel *>(u"free_row_select_label"_s)->buddy(),
            tab.findChild<QComboBox *>(u"free_row_select"_s));
        QVERIFY(!tab.findChild<QGroupBox *>(u"free_row_box"_s)->title().isEmpty());
        QVERIFY(!tab.findChild<QPushButton *>(u"keep_free_row_btn"_s)->text().isEmpty());
        for (const QString &key : allergen_keys())
            QVERIFY2(!tab.findChild<QCheckBox *>(u"allergen:"_s + key)->text().isEmpty(), qPrintable(key));
    }
};

QTEST_MAIN(LabelTabTest)
#include "test_label_tab.moc"
