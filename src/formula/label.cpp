/*
 * Turns a baker's formula into a food label: the ingredient list with its allergens, and the
 * nutrition figures per 100 g of baked product. make_label looks up the label data of each row
 * with an amount and feeds it to a LabelBuilder, which sums nutrients over the raw dough; its
 * finish takes the bake loss off the water, sorts the list and works out the figures. The first
 * obstacle met becomes the label's refusal and ends the work. declaration_rows and
 * ingredient_list_text then set an accepted label out as text, and figures are rounded only there.
 */
#include "formula/label.h"

#include "catalogue/languages.h"

#include <algorithm>
#include <cmath>

namespace corvalen {

using namespace Qt::StringLiterals;

namespace {

// clang-format off
// The label's legal headings and lines, as each language's labels write them.
const TextRow LABEL_TEXT_ROWS[] = {
    {u"label_tab"_s, {u"Etiket"_s, u"Étiquette"_s, u"Label"_s, u"Etikett"_s, u"Etiqueta"_s, u"Etichetta"_s}},
    {u"label_ingredients"_s, {u"Ingrediënten"_s, u"Ingrédients"_s, u"Ingredients"_s, u"Zutaten"_s, u"Ingredientes"_s, u"Ingredienti"_s}},
    {u"label_declaration"_s, {u"Voedingswaarde per 100 g"_s, u"Déclaration nutritionnelle pour 100 g"_s, u"Nutrition declaration per 100 g"_s, u"Nährwertangaben je 100 g"_s, u"Información nutricional por 100 g"_s, u"Dichiarazione nutrizionale per 100 g"_s}},
    {u"label_energy"_s, {u"Energie"_s, u"Énergie"_s, u"Energy"_s, u"Energie"_s, u"Valor energético"_s, u"Energia"_s}},
    {u"label_fat"_s, {u"Vetten"_s, u"Matières grasses"_s, u"Fat"_s, u"Fett"_s, u"Grasas"_s, u"Grassi"_s}},
    {u"label_saturates"_s, {u"waarvan verzadigde vetzuren"_s, u"dont acides gras saturés"_s, u"of which saturates"_s, u"davon gesättigte Fettsäuren"_s, u"de las cuales saturadas"_s, u"di cui acidi grassi saturi"_s}},
    {u"label_carbohydrate"_s, {u"Koolhydraten"_s, u"Glucides"_s, u"Carbohydrate"_s, u"Kohlenhydrate"_s, u"Hidratos de carbono"_s, u"Carboidrati"_s}},
    {u"label_sugars"_s, {u"waarvan suikers"_s, u"dont sucres"_s, u"of which sugars"_s, u"davon Zucker"_s, u"de los cuales azúcares"_s, u"di cui zuccheri"_s}},
    {u"label_fibre"_s, {u"Vezels"_s, u"Fibres alimentaires"_s, u"Fibre"_s, u"Ballaststoffe"_s, u"Fibra alimentaria"_s, u"Fibre"_s}},
    {u"label_protein"_s, {u"Eiwitten"_s, u"Protéines"_s, u"Protein"_s, u"Eiweiß"_s, u"Proteínas"_s, u"Proteine"_s}},
    {u"label_salt"_s, {u"Zout"_s, u"Sel"_s, u"Salt"_s, u"Salz"_s, u"Sal"_s, u"Sale"_s}},
    {u"label_may_contain"_s, {u"Kan bevatten:"_s, u"Peut contenir :"_s, u"May contain:"_s, u"Kann enthalten:"_s, u"Puede contener:"_s, u"Può contenere:"_s}},
    {u"label_net_weight"_s, {u"Netto gewicht:"_s, u"Poids net :"_s, u"Net weight:"_s, u"Nettogewicht:"_s, u"Peso neto:"_s, u"Peso netto:"_s}},
    {u"label_best_before"_s, {u"Ten minste houdbaar tot:"_s, u"À consommer de préférence avant le :"_s, u"Best before:"_s, u"Mindestens haltbar bis:"_s, u"Consumir preferentemente antes del:"_s, u"Da consumarsi preferibilmente entro il:"_s}},
    {u"label_colon"_s, {u":"_s, u" :"_s, u":"_s, u":"_s, u":"_s, u":"_s}},
    {u"label_unknown_row"_s, {u"Voeg de allergenen van '%1' toe of verwijder de rij."_s, u"Ajoutez les allergènes de '%1' ou retirez la ligne."_s, u"Add the allergens of '%1' or remove it."_s, u"Ergänzen Sie die Allergene von '%1' oder entfernen Sie die Zeile."_s, u"Añada los alérgenos de '%1' o quite la fila."_s, u"Aggiungete gli allergeni di '%1' o togliete la riga."_s}},
    {u"label_no_figure"_s, {u"De tabel geeft geen %2 voor '%1': het etiket kan niet worden berekend."_s, u"La table ne donne pas de %2 pour '%1' : l'étiquette ne peut être calculée."_s, u"The table gives no %2 for '%1': the label cannot be worked out."_s, u"Die Tabelle nennt kein %2 für '%1': das Etikett kann nicht berechnet werden."_s, u"La tabla no da %2 para '%1': la etiqueta no se puede calcular."_s, u"La tabella non dà %2 per '%1': l'etichetta non si può calcolare."_s}},
    {u"label_bad_bake_loss"_s, {u"Het bakverlies moet een getal van 0 tot onder 100 % zijn, en niet meer dan het water in het deeg."_s, u"La perte à la cuisson doit être un nombre de 0 à moins de 100 %, et pas plus que l'eau de la pâte."_s, u"The bake loss must be a number from 0 to under 100 %, and no more than the water in the dough."_s, u"Der Backverlust muss eine Zahl von 0 bis unter 100 % sein und nicht mehr als das Wasser im Teig."_s, u"La merma de cocción debe ser un número de 0 a menos de 100 %, y no más que el agua de la masa."_s, u"Il calo di cottura deve essere un numero da 0 a meno di 100 %, e non più dell'acqua dell'impasto."_s}},
    {u"label_empty"_s, {u"Het deeg heeft geen ingrediënten."_s, u"La pâte n'a pas d'ingrédients."_s, u"The dough has no ingredients."_s, u"Der Teig hat keine Zutaten."_s, u"La masa no tiene ingredientes."_s, u"L'impasto non ha ingredienti."_s}},
    {u"product_name"_s, {u"Productnaam :"_s, u"Nom du produit :"_s, u"Product name :"_s, u"Produktname :"_s, u"Nombre del producto :"_s, u"Nome del prodotto :"_s}},
    {u"loss_in_oven"_s, {u"Bakverlies (%) :"_s, u"Perte à la cuisson (%) :"_s, u"Bake loss (%) :"_s, u"Backverlust (%) :"_s, u"Merma de cocción (%) :"_s, u"Calo di cottura (%) :"_s}},
    {u"net_weight"_s, {u"Netto gewicht per stuk (g) :"_s, u"Poids net par pièce (g) :"_s, u"Net weight per piece (g) :"_s, u"Nettogewicht je Stück (g) :"_s, u"Peso neto por pieza (g) :"_s, u"Peso netto per pezzo (g) :"_s}},
    {u"may_contain"_s, {u"Kan bevatten :"_s, u"Peut contenir :"_s, u"May contain :"_s, u"Kann enthalten :"_s, u"Puede contener :"_s, u"Può contenere :"_s}},
    {u"labels_per_page"_s, {u"Etiketten per blad :"_s, u"Étiquettes par page :"_s, u"Labels per page :"_s, u"Etiketten je Seite :"_s, u"Etiquetas por página :"_s, u"Etichette per pagina :"_s}},
    {u"ingredient_list"_s, {u"Ingrediëntenlijst (allergenen in hoofdletters) :"_s, u"Liste des ingrédients (allergènes en majuscules) :"_s, u"Ingredient list (allergens in capitals) :"_s, u"Zutatenverzeichnis (Allergene in Großbuchstaben) :"_s, u"Lista de ingredientes (alérgenos en mayúsculas) :"_s, u"Elenco degli ingredienti (allergeni in maiuscolo) :"_s}},
    {u"save_label_btn"_s, {u"Etiketten als PDF"_s, u"Étiquettes en PDF"_s, u"Labels as PDF"_s, u"Etiketten als PDF"_s, u"Etiquetas en PDF"_s, u"Etichette in PDF"_s}},
    {u"print_label_btn"_s, {u"Etiketten afdrukken"_s, u"Imprimer les étiquettes"_s, u"Print the labels"_s, u"Etiketten drucken"_s, u"Imprimir las etiquetas"_s, u"Stampa le etichette"_s}},
    {u"label_prompt"_s, {u"Naam van de etiketten (bestandsnaam) :"_s, u"Nom des étiquettes (nom du fichier) :"_s, u"Name of the labels (file name) :"_s, u"Name der Etiketten (Dateiname) :"_s, u"Nombre de las etiquetas (nombre del archivo) :"_s, u"Nome delle etichette (nome del file) :"_s}},
    {u"label_print_prompt"_s, {u"Titel van de etiketten :"_s, u"Titre des étiquettes :"_s, u"Title of the labels :"_s, u"Titel der Etiketten :"_s, u"Título de las etiquetas :"_s, u"Titolo delle etichette :"_s}},
    {u"label_too_large"_s, {u"De hoeveelheden van het deeg zijn te groot voor een etiket."_s, u"Les quantités de la pâte sont trop grandes pour une étiquette."_s, u"The dough's amounts are too large for a label."_s, u"Die Mengen des Teigs sind zu groß für ein Etikett."_s, u"Las cantidades de la masa son demasiado grandes para una etiqueta."_s, u"Le quantità dell'impasto sono troppo grandi per un'etichetta."_s}},
    {u"label_per_page"_s, {u"Van %1 tot %2 etiketten per blad."_s, u"De %1 à %2 étiquettes par page."_s, u"From %1 to %2 labels per page."_s, u"%1 bis %2 Etiketten je Seite."_s, u"De %1 a %2 etiquetas por página."_s, u"Da %1 a %2 etichette per pagina."_s}},
    {u"label_too_long"_s, {u"Het etiket past niet in zijn vak: druk minder etiketten per blad."_s, u"L'étiquette ne tient pas dans son cadre : imprimez moins d'étiquettes par page."_s, u"The label does not fit its box: print fewer labels per page."_s, u"Das Etikett passt nicht in sein Feld: drucken Sie weniger Etiketten je Seite."_s, u"La etiqueta no cabe en su recuadro: imprima menos etiquetas por página."_s, u"L'etichetta non entra nel suo riquadro: stampate meno etichette per pagina."_s}},
    {u"label_water"_s, {u"Water"_s, u"Eau"_s, u"Water"_s, u"Wasser"_s, u"Agua"_s, u"Acqua"_s}},
    {u"figure_saturates"_s, {u"Verzadigde vetzuren"_s, u"Acides gras saturés"_s, u"Saturates"_s, u"Gesättigte Fettsäuren"_s, u"Grasas saturadas"_s, u"Acidi grassi saturi"_s}},
    {u"figure_sugars"_s, {u"Suikers"_s, u"Sucres"_s, u"Sugars"_s, u"Zucker"_s, u"Azúcares"_s, u"Zuccheri"_s}},
    {u"label_sodium"_s, {u"Natrium"_s, u"Sodium"_s, u"Sodium"_s, u"Natrium"_s, u"Sodio"_s, u"Sodio"_s}},
    {u"free_row_box"_s, {u"Vrije rij op het etiket (per 100 g)"_s, u"Ligne libre sur l'étiquette (pour 100 g)"_s, u"Free row on the label (per 100 g)"_s, u"Freie Zeile auf dem Etikett (je 100 g)"_s, u"Fila libre en la etiqueta (por 100 g)"_s, u"Riga libera sull'etichetta (per 100 g)"_s}},
    {u"free_row_select"_s, {u"Vrije rij :"_s, u"Ligne libre :"_s, u"Free row :"_s, u"Freie Zeile :"_s, u"Fila libre :"_s, u"Riga libera :"_s}},
    {u"free_allergens"_s, {u"Allergenen :"_s, u"Allergènes :"_s, u"Allergens :"_s, u"Allergene :"_s, u"Alérgenos :"_s, u"Allergeni :"_s}},
    {u"free_source"_s, {u"Bron :"_s, u"Source :"_s, u"Source :"_s, u"Quelle :"_s, u"Fuente :"_s, u"Fonte :"_s}},
    {u"keep_free_row_btn"_s, {u"Gegevens bewaren"_s, u"Garder les données"_s, u"Keep the figures"_s, u"Angaben übernehmen"_s, u"Guardar los datos"_s, u"Conserva i dati"_s}},
    {u"label_bad_figure"_s, {u"%2 van '%1' moet een getal van 0 tot %3 zijn."_s, u"%2 de '%1' doit être un nombre de 0 à %3."_s, u"%2 of '%1' must be a number from 0 to %3."_s, u"%2 von '%1' muss eine Zahl von 0 bis %3 sein."_s, u"%2 de '%1' debe ser un número de 0 a %3."_s, u"%2 di '%1' deve essere un numero da 0 a %3."_s}},
    // The allergen groups and kinds, as a box on the free row's page names them.
    {u"allergen:crustaceans"_s, {u"schaaldieren"_s, u"crustacés"_s, u"crustaceans"_s, u"Krebstiere"_s, u"crustáceos"_s, u"crostacei"_s}},
    {u"allergen:eggs"_s, {u"eieren"_s, u"œufs"_s, u"eggs"_s, u"Eier"_s, u"huevos"_s, u"uova"_s}},
    {u"allergen:fish"_s, {u"vis"_s, u"poisson"_s, u"fish"_s, u"Fisch"_s, u"pescado"_s, u"pesce"_s}},
    {u"allergen:peanuts"_s, {u"pinda's"_s, u"arachides"_s, u"peanuts"_s, u"Erdnüsse"_s, u"cacahuetes"_s, u"arachidi"_s}},
    {u"allergen:soybeans"_s, {u"soja"_s, u"soja"_s, u"soybeans"_s, u"Soja"_s, u"soja"_s, u"soia"_s}},
    {u"allergen:milk"_s, {u"melk"_s, u"lait"_s, u"milk"_s, u"Milch"_s, u"leche"_s, u"latte"_s}},
    {u"allergen:celery"_s, {u"selderij"_s, u"céleri"_s, u"celery"_s, u"Sellerie"_s, u"apio"_s, u"sedano"_s}},
    {u"allergen:mustard"_s, {u"mosterd"_s, u"moutarde"_s, u"mustard"_s, u"Senf"_s, u"mostaza"_s, u"senape"_s}},
    {u"allergen:sesame"_s, {u"sesamzaad"_s, u"graines de sésame"_s, u"sesame seeds"_s, u"Sesamsamen"_s, u"granos de sésamo"_s, u"semi di sesamo"_s}},
    {u"allergen:sulphites"_s, {u"sulfieten"_s, u"sulfites"_s, u"sulphites"_s, u"Sulfite"_s, u"sulfitos"_s, u"solfiti"_s}},
    {u"allergen:lupin"_s, {u"lupine"_s, u"lupin"_s, u"lupin"_s, u"Lupinen"_s, u"altramuces"_s, u"lupini"_s}},
    {u"allergen:molluscs"_s, {u"weekdieren"_s, u"mollusques"_s, u"molluscs"_s, u"Weichtiere"_s, u"moluscos"_s, u"molluschi"_s}},
    {u"allergen:gluten:wheat"_s, {u"tarwe"_s, u"blé"_s, u"wheat"_s, u"Weizen"_s, u"trigo"_s, u"grano"_s}},
    {u"allergen:gluten:rye"_s, {u"rogge"_s, u"seigle"_s, u"rye"_s, u"Roggen"_s, u"centeno"_s, u"segale"_s}},
    {u"allergen:gluten:barley"_s, {u"gerst"_s, u"orge"_s, u"barley"_s, u"Gerste"_s, u"cebada"_s, u"orzo"_s}},
    {u"allergen:gluten:oats"_s, {u"haver"_s, u"avoine"_s, u"oats"_s, u"Hafer"_s, u"avena"_s, u"avena"_s}},
    {u"allergen:gluten:spelt"_s, {u"spelt"_s, u"épeautre"_s, u"spelt"_s, u"Dinkel"_s, u"espelta"_s, u"farro spelta"_s}},
    {u"allergen:gluten:kamut"_s, {u"kamut"_s, u"kamut"_s, u"kamut"_s, u"Kamut"_s, u"kamut"_s, u"kamut"_s}},
    {u"allergen:nuts"_s, {u"noten"_s, u"fruits à coque"_s, u"nuts"_s, u"Schalenfrüchte"_s, u"frutos de cáscara"_s, u"frutta a guscio"_s}},
    {u"allergen:nuts:almonds"_s, {u"amandelen"_s, u"amandes"_s, u"almonds"_s, u"Mandeln"_s, u"almendras"_s, u"mandorle"_s}},
    {u"allergen:nuts:hazelnuts"_s, {u"hazelnoten"_s, u"noisettes"_s, u"hazelnuts"_s, u"Haselnüsse"_s, u"avellanas"_s, u"nocciole"_s}},
    {u"allergen:nuts:walnuts"_s, {u"walnoten"_s, u"noix"_s, u"walnuts"_s, u"Walnüsse"_s, u"nueces"_s, u"noci"_s}},
    {u"allergen:nuts:cashews"_s, {u"cashewnoten"_s, u"noix de cajou"_s, u"cashews"_s, u"Cashewnüsse"_s, u"anacardos"_s, u"anacardi"_s}},
    {u"allergen:nuts:pecans"_s, {u"pecannoten"_s, u"noix de pécan"_s, u"pecan nuts"_s, u"Pekannüsse"_s, u"pacanas"_s, u"noci pecan"_s}},
    {u"allergen:nuts:brazil"_s, {u"paranoten"_s, u"noix du Brésil"_s, u"Brazil nuts"_s, u"Paranüsse"_s, u"nueces de Brasil"_s, u"noci del Brasile"_s}},
    {u"allergen:nuts:pistachios"_s, {u"pistachenoten"_s, u"pistaches"_s, u"pistachios"_s, u"Pistazien"_s, u"pistachos"_s, u"pistacchi"_s}},
    {u"allergen:nuts:macadamia"_s, {u"macadamianoten"_s, u"noix de macadamia"_s, u"macadamia nuts"_s, u"Macadamianüsse"_s, u"nueces de macadamia"_s, u"noci macadamia"_s}},
};
// clang-format on

const TextTable LABEL_TEXTS = make_text_table(LABEL_TEXT_ROWS);

// Grams of each nutrient in the mix, summed row by row.
struct Sums {
    // These are sums over the raw dough. The bake loss never alters them; it only lowers the
    // weight they are divided by in work_declaration.
    double water = 0.0;
    double fat = 0.0;
    double saturates = 0.0;
    double carbohydrate = 0.0;
    double sugars = 0.0;
    double fibre = 0.0;
    double protein = 0.0;
    double sodium = 0.0;
    // One entry without a fibre figure turns this false for good, as a sum that leaves out a row
    // would state too little.
    bool fibre_known = true;
};

// Gathers one label. Call add_row for each row, stop at the first false, then call finish once: it
// moves the label out and leaves the builder spent.
class LabelBuilder {
public:
    // Both arguments are kept as references, so they must outlive the builder; a temporary
    // language string would dangle.
    LabelBuilder(const LabelData &data, const QString &language) : data_(data), language_(language) { }

    // Adds a row of the mix; false, with the refusal set, when it cannot.
    bool add_row(const QString &row_name, const LabelEntry &entry, double grams)
    {
        // Kept for add_nutrients, so that a refusal caused by a part of a compound ingredient
        // still names the row the baker sees in the formula.
        row_name_ = row_name;
        // The flag starts from the entry's own allergens; the loop over the parts below may still
        // raise it.
        LabelItem item{entry.name(language_), !entry.allergens.isEmpty(), grams, {}};
        add_allergens(entry);
        // Nutrients come either from the entry itself or from its parts, never from both, or a
        // compound ingredient would be counted twice.
        if (entry.parts.empty()) {
            if (!add_nutrients(entry, grams))
                return false;
            // The name is kept rather than a position, because merge may fold this item into one
            // already listed.
            if (entry.added_water)
                added_water_ = item.name;
        }
        // A compound ingredient is split into its parts, each by its share of the row: 200 g of a
        // row with a part of share 0.25 gives 50 g of that part.
        for (const LabelPart &part : entry.parts) {
            const auto found = data_.ingredients.find(part.key);
            // Parts go one level deep. A part whose key is not in the data, or which has parts of
            // its own, refuses the whole row.
            if (found == data_.ingredients.end() || !found->second.parts.empty()) {
                label_.refusal = label_text(language_, u"label_unknown_row").arg(row_name);
                return false;
            }
            // A part's allergens join the label's list as well, even when the compound entry does
            // not name them itself.
            add_allergens(found->second);
            if (!add_nutrients(found->second, grams * part.share))
                return false;
            item.allergen = item.allergen || !found->second.allergens.isEmpty();
            merge(item.parts,
                LabelItem{found->second.name(language_), !found->second.allergens.isEmpty(), grams * part.share, {}});
        }
        // The row enters the list and the dough's weight only once all its parts have been
        // accepted.
        merge(label_.ingredients, std::move(item));
        label_.dough_grams += grams;
        return true;
    }

    // An empty text does not count as a refusal, since refused() looks only at the text. A later
    // call replaces an earlier refusal.
    void refuse(const QString &refusal) { label_.refusal = refusal; }
    [[nodiscard]] bool refused() const { return !label_.refusal.isEmpty(); }

    // Completes the label in a fixed order: the checks, the baked weight, the water left, the
    // sorting, then the figures. After a refusal the rows gathered so far may still be in the
    // label, so a caller must test refusal before using anything else.
    Label finish(double bake_loss_percent)
    {
        if (refused())
            return std::move(label_);
        // The loss is a percentage of the whole dough, not of its water: 1000 g of dough at 12 %
        // loses 120 g.
        const double lost = label_.dough_grams * bake_loss_percent / 100.0;
        // No row had an amount above zero, so there is no weight to divide by.
        if (label_.dough_grams <= 0.0) {
            label_.refusal = label_text(language_, u"label_empty");
            return std::move(label_);
        }
        // The range is tested in negated form so that a NaN percentage is refused too. All of the
        // loss is taken to be water, so it may not exceed the water in the mix, counting what milk
        // or eggs bring; the 1e-9 g absorbs rounding in the sums.
        if (!(bake_loss_percent >= 0.0 && bake_loss_percent < 100.0) || lost > sums_.water + 1e-9) {
            label_.refusal = label_text(language_, u"label_bad_bake_loss");
            return std::move(label_);
        }
        // Above zero for any finite dough, because the loss is under 100 %; work_declaration
        // divides by it.
        label_.baked_grams = label_.dough_grams - lost;
        // Added water counts by what the oven leaves of it.
        for (LabelItem &item : label_.ingredients) {
            // With 600 g of added water and 120 g lost, the item counts as 480 g. The floor at
            // zero is needed because the loss may exceed the added water when other ingredients
            // bring water too; the item then stays on the list with 0 g.
            if (item.parts.empty() && item.name == added_water_)
                item.grams = std::max(0.0, item.grams - lost);
        }
        // Sorting has to follow the water's correction. With 600 g of water, 550 g of flour and a
        // loss of 115 g, the water drops to 485 g and moves behind the flour.
        sort_by_weight(label_.ingredients);
        work_declaration();
        // Sums of amounts past any dough's overflow: no figure stands.
        const Declaration &d = label_.per_100g;
        // Energy is built from fat, carbohydrate, protein and fibre, so testing it catches an
        // infinity or a NaN in those four; salt is not part of it and needs its own test. The
        // label is replaced whole, leaving only the refusal.
        if (!std::isfinite(label_.dough_grams) || !std::isfinite(d.energy_kj) || !std::isfinite(d.salt))
            label_ = Label{label_text(language_, u"label_too_large"), {}, {}, {}, 0.0, 0.0};
        return std::move(label_);
    }

private:
    // Keeps each allergen once, in the order the rows first bring it.
    void add_allergens(const LabelEntry &entry)
    {
        for (const QString &allergen : entry.allergens) {
            if (!label_.allergens.contains(allergen))
                label_.allergens.append(allergen);
        }
    }

    // Adds an entry's nutrients for an amount in grams. Every required figure is checked before
    // the first sum changes, so an entry is added whole or not at all.
    bool add_nutrients(const LabelEntry &entry, double grams)
    {
        // An entry with no nutrients at all is refused like an unknown row; one that lacks a
        // single figure gets the more exact text below, which names that figure.
        if (!entry.nutrients) {
            label_.refusal = label_text(language_, u"label_unknown_row").arg(row_name_);
            return false;
        }
        const Nutrients &n = *entry.nutrients;
        // Fibre is absent from this list because a label can do without it. Sodium is reported
        // under the name of salt, the figure the label shows, and water is required because the
        // bake loss is checked against it.
        const std::pair<const std::optional<double> *, QStringView> required[] = {
            {&n.fat, u"label_fat"},
            {&n.saturates, u"figure_saturates"},
            {&n.carbohydrate, u"label_carbohydrate"},
            {&n.sugars, u"figure_sugars"},
            {&n.protein, u"label_protein"},
            {&n.sodium_mg, u"label_salt"},
            {&n.water, u"label_water"},
        };
        for (const auto &[figure, key] : required) {
            if (!*figure) {
                // Both values go into one arg call, so a row name that happens to contain %2 is
                // not itself filled in.
                label_.refusal = label_text(language_, u"label_no_figure").arg(row_name_, label_text(language_, key));
                return false;
            }
        }
        // The data gives figures per 100 g: 250 g of an ingredient with 3.2 g of fat per 100 g has
        // a share of 2.5 and adds 8 g.
        const double share = grams / 100.0;
        sums_.water += *n.water * share;
        sums_.fat += *n.fat * share;
        sums_.saturates += *n.saturates * share;
        sums_.carbohydrate += *n.carbohydrate * share;
        sums_.sugars += *n.sugars * share;
        sums_.protein += *n.protein * share;
        // Sodium comes in milligrams and is summed in grams: 400 mg per 100 g over 500 g of the
        // ingredient adds 2 g.
        sums_.sodium += *n.sodium_mg / 1000.0 * share;
        if (n.fibre)
            sums_.fibre += *n.fibre * share;
        else
            sums_.fibre_known = false;
        return true;
    }

    // Two rows a consumer reads as one name (butter kneaded in and butter
    // rolled in) are one ingredient on the list.
    static void merge(std::vector<LabelItem> &items, LabelItem item)
    {
        // Names are compared exactly, in the label's language. The first item of a name keeps its
        // place and takes on the other's grams, allergen flag and parts, the parts being merged by
        // name in the same way.
        for (LabelItem &held : items) {
            if (held.name == item.name) {
                held.grams += item.grams;
                held.allergen = held.allergen || item.allergen;
                for (LabelItem &part : item.parts)
                    merge(held.parts, std::move(part));
                return;
            }
        }
        items.push_back(std::move(item));
    }

    static void sort_by_weight(std::vector<LabelItem> &items)
    {
        // A stable sort keeps items of equal weight in the order the formula gave them, so the
        // same formula always yields the same list.
        std::stable_sort(
            items.begin(), items.end(), [](const LabelItem &a, const LabelItem &b) { return a.grams > b.grams; });
        // The parts within the brackets follow the same rule, heaviest first.
        for (LabelItem &item : items)
            sort_by_weight(item.parts);
    }

    // Converts the dough's sums into figures per 100 g of baked product. Losing water concentrates
    // the rest: 44 g of fat in 1000 g of dough that bakes down to 880 g becomes 5 g per 100 g.
    // Needs baked_grams to be set already.
    void work_declaration()
    {
        const double per = 100.0 / label_.baked_grams;
        Declaration &d = label_.per_100g;
        d.fat = sums_.fat * per;
        d.saturates = sums_.saturates * per;
        d.carbohydrate = sums_.carbohydrate * per;
        d.sugars = sums_.sugars * per;
        d.protein = sums_.protein * per;
        // Salt is stated as sodium times 2.5, so 0.5 g of sodium per 100 g reads as 1.25 g of
        // salt.
        d.salt = sums_.sodium * 2.5 * per;
        // Otherwise d.fibre stays without a value, which makes declaration_rows leave its row out.
        if (sums_.fibre_known)
            d.fibre = sums_.fibre * per;
        const double fibre = d.fibre.value_or(0.0);
        // Both energies are worked from the unrounded figures with their own factors per gram, not
        // converted one from the other. Fat 5, carbohydrate 50, protein 8 and fibre 3 give 185 +
        // 850 + 136 + 24 = 1195 kJ and 45 + 200 + 32 + 6 = 283 kcal. Fibre that is not known
        // counts as zero.
        d.energy_kj = 37.0 * d.fat + 17.0 * d.carbohydrate + 17.0 * d.protein + 8.0 * fibre;
        d.energy_kcal = 9.0 * d.fat + 4.0 * d.carbohydrate + 4.0 * d.protein + 2.0 * fibre;
    }

    const LabelData &data_;
    const QString &language_;
    // Filled row by row; a refusal text in it marks the whole label as refused.
    Label label_;
    Sums sums_;
    QString row_name_;
    QString added_water_; // the name of the water added as such
};

// The label data of a row: an ingredient's by its key name; for a free row,
// what the baker told of it, else the cream's for the free row a recipe
// filled with cream; nothing for any other free row.
std::optional<LabelEntry> entry_of(
    const BakersFormula::Line &line, const Catalogue &catalogue, const LabelData &data, const FreeRowLabels &free_rows)
{
    // A position of zero or more is a place in the catalogue's ingredient list. The label data is
    // keyed by the name at that place in the key language, so the lookup does not depend on the
    // language shown.
    if (line.position >= 0) {
        const NameList *keys = catalogue.INGREDIENTS.find(KEY_LANGUAGE);
        // A missing key list or a position past its end ends as an unknown row instead of an
        // access out of range.
        if (!keys || line.position >= keys->size())
            return std::nullopt;
        const auto found = data.ingredients.find(keys->at(line.position));
        return found == data.ingredients.end() ? std::nullopt : std::optional(found->second);
    }
    // What the baker told of a free row comes before the cream below. The lookup uses the trimmed
    // name, so free_rows has to be keyed by trimmed names to match.
    if (const auto told = free_rows.find(line.name.trimmed()); told != free_rows.end()) {
        // Its name is the baker's, in every language.
        LabelEntry entry;
        entry.names.fill(line.name.trimmed());
        entry.allergens = told->second.allergens;
        entry.source = told->second.source;
        entry.nutrients = told->second.nutrients;
        return entry;
    }
    // The row's key alone is not enough: its composition must still equal the catalogue's cream. A
    // row with any other make-up is not labelled as cream and needs the baker's own data.
    const bool is_cream = line.extra_key == u"extra 1" && line.composition && catalogue.CREAM_COMPOSITION
        && *line.composition == *catalogue.CREAM_COMPOSITION;
    return is_cream ? data.cream : std::nullopt;
}

// Prints a value with a fixed number of decimals, halves rounded up, with a decimal comma in every
// language but EN. At one decimal 2.25 becomes floor(22.5 + 0.5) / 10, so "2.3", or "2,3" outside
// EN.
QString with_decimals(double value, int decimals, const QString &language)
{
    const double scale = std::pow(10.0, decimals);
    QString text = QString::number(std::floor(value * scale + 0.5) / scale, 'f', decimals);
    if (language != u"EN")
        text.replace(u'.', u',');
    return text;
}

// Writes an item with its parts in brackets, by calling itself for each part. Capitals go to
// allergens without parts; a compound keeps its name as written and its parts carry the capitals,
// as in "Margarine (oil, MILK)".
QString item_text(const LabelItem &item)
{
    QString text = item.allergen && item.parts.empty() ? item.name.toUpper() : item.name;
    if (!item.parts.empty()) {
        QStringList parts;
        for (const LabelItem &part : item.parts)
            parts.append(item_text(part));
        text += u" ("_s + parts.join(u", "_s) + u')';
    }
    return text;
}

} // namespace

// Works out the whole label of a formula. finish runs even after a refusal, as it is what hands
// the label with its refusal back; a formula without any amounts gets its refusal there too.
Label make_label(const BakersFormula &formula, const Catalogue &catalogue, const LabelData &data,
    const QString &language, double bake_loss_percent, const FreeRowLabels &free_rows)
{
    LabelBuilder builder(data, language);
    for (const BakersFormula::Line &line : formula.lines) {
        // The negated test skips a row whose amount is NaN as well as one at zero or below, so an
        // unknown ingredient without an amount does not block the label.
        if (!(line.grams > 0.0))
            continue;
        const std::optional<LabelEntry> entry = entry_of(line, catalogue, data, free_rows);
        if (!entry) {
            // One row without data refuses the label, because a list or an allergen statement that
            // left it out would mislead.
            builder.refuse(label_text(language, u"label_unknown_row").arg(line.name));
            break;
        }
        if (!builder.add_row(line.name, *entry, line.grams))
            break;
    }
    return builder.finish(bake_loss_percent);
}

// Rounds a figure as the label shows it. The fewer the grams, the more decimals, and an amount at
// or under the nutrient's threshold, zero included, is written as "less than" instead of a number.
QString rounded_figure(Nutrient nutrient, double value, const QString &language)
{
    switch (nutrient) {
    case Nutrient::Energy:
        // Energy is shown in whole kJ and kcal at any size.
        return with_decimals(value, 0, language);
    case Nutrient::Saturates:
        if (value >= 10.0)
            return with_decimals(value, 0, language);
        // Saturates have a lower threshold than the other nutrients in grams: 0.12 shows as 0.1,
        // while 0.1 itself shows as "<0.1".
        return value > 0.1 ? with_decimals(value, 1, language) : u'<' + with_decimals(0.1, 1, language);
    case Nutrient::Salt:
        if (value >= 1.0)
            return with_decimals(value, 1, language);
        // The threshold tested and the one printed differ: 0.0125 g shows as "<0.01" and 0.013 g
        // as "0.01". From 1 g up one decimal is enough, so 1.25 g shows as 1.3.
        return value > 0.0125 ? with_decimals(value, 2, language) : u'<' + with_decimals(0.01, 2, language);
    default:
        // Fat, carbohydrate, sugars, fibre and protein share these steps: 12.4 shows as 12, 3.14
        // as 3.1, and 0.5 or less as "<0.5".
        if (value >= 10.0)
            return with_decimals(value, 0, language);
        return value > 0.5 ? with_decimals(value, 1, language) : u'<' + with_decimals(0.5, 1, language);
    }
}

// Sets the figures out in the order they stand on the label. It does not look at the refusal, so
// call it only for a label that has none.
std::vector<DeclarationRow> declaration_rows(const Label &label, const QString &language)
{
    const Declaration &d = label.per_100g;
    const auto grams
        = [&](Nutrient nutrient, double value) { return rounded_figure(nutrient, value, language) + u" g"_s; };
    // The trailing true marks saturates and sugars as portions of the row just above them, so
    // neither may be moved away from fat or carbohydrate.
    std::vector<DeclarationRow> rows = {
        {label_text(language, u"label_energy"),
            rounded_figure(Nutrient::Energy, d.energy_kj, language) + u" kJ / "_s
                + rounded_figure(Nutrient::Energy, d.energy_kcal, language) + u" kcal"_s},
        {label_text(language, u"label_fat"), grams(Nutrient::Fat, d.fat)},
        {label_text(language, u"label_saturates"), grams(Nutrient::Saturates, d.saturates), true},
        {label_text(language, u"label_carbohydrate"), grams(Nutrient::Carbohydrate, d.carbohydrate)},
        {label_text(language, u"label_sugars"), grams(Nutrient::Sugars, d.sugars), true},
    };
    // Fibre belongs between sugars and protein, which is why the last rows are appended one by one
    // instead of standing in the list above.
    if (d.fibre)
        rows.push_back({label_text(language, u"label_fibre"), grams(Nutrient::Fibre, *d.fibre)});
    rows.push_back({label_text(language, u"label_protein"), grams(Nutrient::Protein, d.protein)});
    rows.push_back({label_text(language, u"label_salt"), grams(Nutrient::Salt, d.salt)});
    return rows;
}

// Joins the items in the order they are held, relying on finish to have sorted them. The colon is
// a text of its own because French sets a space before it: "Ingrédients : ..." against
// "Ingredients: ...".
QString ingredient_list_text(const Label &label, const QString &language)
{
    QStringList items;
    for (const LabelItem &item : label.ingredients)
        items.append(item_text(item));
    return label_text(language, u"label_ingredients") + label_text(language, u"label_colon") + u' '
        + items.join(u", "_s) + u'.';
}

// Gives the label's own texts, which are kept apart from those of formula_text; the formula window
// takes the title of its label tab from here.
QString label_text(const QString &language, QStringView key)
{
    return table_text(LABEL_TEXTS, language, key);
}

} // namespace corvalen
