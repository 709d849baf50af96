// The label page in the formula window, driven as a baker does: it follows
// the dough and the order, reads its data file once, refuses an ingredient
// it does not know, and saves its sheet through the one sheet delivery.

#include "formula/formula_desk.h"
#include "formula/label_data.h"
#include "support/formula_fixture.h"
#include "support/pdf_reading.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace corvalen;
using namespace corvalen::testing;
using namespace Qt::StringLiterals;

class TestLabelDesk : public QObject, protected FormulaFixture {
    Q_OBJECT

    void open_label_of(const QString &recipe, const QString &data_dir = QStringLiteral(CORVALEN_SOURCE_DATA_DIR))
    {
        start(trade_catalogue());
        desk_->set_label_data_dir(data_dir);
        load_and_open(recipe);
        find<QTabWidget>(formula(), u"formula_tabs"_s)->setCurrentIndex(3);
        settle();
    }
    QString ingredient_list() const
    {
        return find<QPlainTextEdit>(formula(), u"ingredient_list_value"_s)->toPlainText();
    }
    QString message() const { return find<QLabel>(formula(), u"label_message_label"_s)->text(); }

private Q_SLOTS:
    void cleanup() { stop(); }

    // Choux: 250 g of water, 150 g of flour, 100 g of butter; the order's
    // bake loss of 20 % (100 g) leaves 150 g of the water.
    void label_follows_the_dough_and_the_order()
    {
        open_label_of(u"Soezen"_s);
        QCOMPARE(find<QTabWidget>(formula(), u"formula_tabs"_s)->tabText(3), u"Étiquette"_s);
        QCOMPARE(ingredient_list(), u"Ingrédients : eau, FARINE DE BLÉ, BEURRE."_s);
        QVERIFY(message().isEmpty());

        find<QTabWidget>(formula(), u"formula_tabs"_s)->setCurrentIndex(1);
        type_into(production_field(u"bake_loss_entry"_s), u"20"_s);
        find<QTabWidget>(formula(), u"formula_tabs"_s)->setCurrentIndex(3);
        settle();
        QCOMPARE(production_field(u"loss_in_oven_entry"_s)->placeholderText(), u"20"_s);
        QCOMPARE(ingredient_list(), u"Ingrédients : FARINE DE BLÉ, eau, BEURRE."_s);
    }

    // The roll-in butter of this catalogue is no ingredient of the label
    // data: the label says so, in the window's language, and prints nothing.
    void unknown_row_refuses_and_prints_nothing()
    {
        open_label_of(u"Croissant"_s);
        QCOMPARE(message(),
            u"Ajoutez les allergènes de 'Beurre de tourage extra-sec pour croissants et feuilletés (g)' ou retirez la ligne."_s);
        QVERIFY(ingredient_list().isEmpty());
        QVERIFY(!find<QPushButton>(formula(), u"save_label_btn"_s)->isEnabled());
    }

    void missing_data_file_is_told()
    {
        QTemporaryDir empty;
        open_label_of(u"Soezen"_s, empty.path());
        QVERIFY2(message().contains(QString::fromLatin1(LABEL_FILE)), qPrintable(message()));
        QVERIFY(!find<QPushButton>(formula(), u"save_label_btn"_s)->isEnabled());
        QVERIFY(desktop_.calls.isEmpty());
    }

    void label_sheet_is_saved_and_read_back()
    {
        open_label_of(u"Soezen"_s);
        production_field(u"product_name_entry"_s)->setText(u"Choux nature"_s);
        QTemporaryDir dir;
        const QString previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        desktop_.answers = {u"Choux"_s};
        find<QPushButton>(formula(), u"save_label_btn"_s)->click();
        QDir::setCurrent(previous);
        const QString path = dir.filePath(u"Choux.pdf"_s);
        QCOMPARE(desktop_.calls.size(), 2);
        QCOMPARE(desktop_.calls[0].kind, u"ask_text"_s);
        QCOMPARE(desktop_.calls[0].text, u"Nom des étiquettes (nom du fichier) :"_s);
        QCOMPARE(desktop_.calls[1].text, u"PDF enregistré sous :\n"_s + path);
        QString problem;
        const QString text = QString::fromUtf8(run_tool(u"pdftotext"_s, {path, u"-"_s}, problem));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(text.count(u"Choux nature"_s), 8);
        QCOMPARE(text.count(u"Déclaration nutritionnelle pour 100 g"_s), 8);
    }

    // A free row the label data lacks is refused until the baker gives it
    // its allergens and figures beside the label; a figure that does not
    // stand is refused naming the row, and what was kept stays. The formula
    // saved carries it, and opened again brings it back.
    void free_row_is_told_beside_the_label()
    {
        open_label_of(u"Soezen"_s);
        auto *free_row_box = find<QGroupBox>(formula(), u"free_row_box"_s);
        QVERIFY(free_row_box->isHidden());
        type_into(find<QLineEdit>(root_, u"extraname:extra 1"_s), u"Walnoten"_s);
        type_into(find<QLineEdit>(root_, u"amount:extra 1"_s), u"50"_s);
        settle();
        QCOMPARE(message(), u"Ajoutez les allergènes de 'Walnoten' ou retirez la ligne."_s);
        QVERIFY(!free_row_box->isHidden());
        QCOMPARE(find<QComboBox>(formula(), u"free_row_select"_s)->currentText(), u"Walnoten"_s);
        QCOMPARE(
            find<QLabel>(formula(), u"free_fat_label"_s)->buddy(), find<QLineEdit>(formula(), u"free_fat_entry"_s));

        find<QCheckBox>(formula(), u"allergen:nuts:walnuts"_s)->setChecked(true);
        const std::pair<QString, QString> figures[] = {{u"free_water_entry"_s, u"4,07"_s},
            {u"free_protein_entry"_s, u"15,23"_s}, {u"free_fat_entry"_s, u"65,21"_s},
            {u"free_saturates_entry"_s, u"6,126"_s}, {u"free_carbohydrate_entry"_s, u"13,71"_s},
            {u"free_sugars_entry"_s, u"2,61"_s}, {u"free_sodium_entry"_s, u"2"_s}};
        for (const auto &[name, figure] : figures)
            type_into(find<QLineEdit>(formula(), name), figure);
        find<QPushButton>(formula(), u"keep_free_row_btn"_s)->click();
        settle();
        QVERIFY2(message().isEmpty(), qPrintable(message()));
        // 250 g water, 150 g flour, 100 g butter, 50 g walnuts.
        QCOMPARE(ingredient_list(), u"Ingrédients : eau, FARINE DE BLÉ, BEURRE, WALNOTEN."_s);
        QVERIFY(desktop_.calls.isEmpty());

        type_into(find<QLineEdit>(formula(), u"free_fat_entry"_s), u"-1"_s);
        find<QPushButton>(formula(), u"keep_free_row_btn"_s)->click();
        settle();
        QCOMPARE(desktop_.calls.size(), 1);
        QCOMPARE(desktop_.calls[0].kind, u"error"_s);
        QCOMPARE(desktop_.calls[0].text, u"Matières grasses de 'Walnoten' doit être un nombre de 0 à 100 g."_s);
        QVERIFY(ingredient_list().contains(u"WALNOTEN"_s));
        desktop_.calls.clear();

        QTemporaryDir dir;
        const QString path = dir.filePath(u"choux.xml"_s);
        desktop_.files = {path};
        find<QPushButton>(formula(), u"save_formula_btn"_s)->click();
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY2(
            saved.readAll().contains(R"(<label allergens="nuts:walnuts" water="4.07" protein="15.23" fat="65.21")"),
            "the kept figures, not the refused one");
        stop();

        // A new run knows nothing of the walnuts until the file is opened.
        open_label_of(u"Soezen"_s);
        desktop_.files = {path};
        find<QPushButton>(formula(), u"open_formula_btn"_s)->click();
        find<QTabWidget>(formula(), u"formula_tabs"_s)->setCurrentIndex(3);
        settle();
        QVERIFY2(ingredient_list().contains(u"WALNOTEN"_s), qPrintable(message()));
        QVERIFY(find<QCheckBox>(formula(), u"allergen:nuts:walnuts"_s)->isChecked());
        QCOMPARE(find<QLineEdit>(formula(), u"free_fat_entry"_s)->text(), u"65.21"_s);
    }

    // A count of labels no sheet holds is refused before a name is asked.
    void too_many_labels_are_refused_before_asking()
    {
        open_label_of(u"Soezen"_s);
        production_field(u"labels_per_page_entry"_s)->setText(u"30"_s);
        find<QPushButton>(formula(), u"save_label_btn"_s)->click();
        QCOMPARE(desktop_.calls.size(), 1);
        QCOMPARE(desktop_.calls[0].kind, u"error"_s);
        QCOMPARE(desktop_.calls[0].text, u"De 1 à 24 étiquettes par page."_s);
    }
};

QTEST_MAIN(TestLabelDesk)
#include "test_label_desk.moc"
