#include "catalogue/languages.h"

#include <span>

namespace corvalen {

using namespace Qt::StringLiterals;

const QStringList LANGUAGES{u"NL"_s, u"FR"_s, u"EN"_s, u"DE"_s, u"ES"_s, u"IT"_s};
const QString KEY_LANGUAGE{u"NL"_s};

namespace {

// A text key and its text in each language, in LANGUAGES order: the one shape
// of every table of texts.
struct TextRow {
    QString key;
    QString texts[6];
};

// clang-format off
const TextRow TEXT_ROWS[] = {
    {u"title"_s, {u"Ingrediënten Calculator"_s, u"Calculateur d'ingrédients"_s, u"Ingredient Calculator"_s, u"Zutatenrechner"_s, u"Calculadora de ingredientes"_s, u"Calcolatore di ingredienti"_s}},
    {u"calculate"_s, {u"Bereken totaal"_s, u"Calculer le total"_s, u"Calculate total"_s, u"Gesamtgewicht berechnen"_s, u"Calcular el total"_s, u"Calcola il totale"_s}},
    {u"reset"_s, {u"Reset"_s, u"Réinitialiser"_s, u"Reset"_s, u"Zurücksetzen"_s, u"Restablecer"_s, u"Ripristina"_s}},
    {u"close"_s, {u"Sluiten"_s, u"Fermer"_s, u"Close"_s, u"Schließen"_s, u"Cerrar"_s, u"Chiudi"_s}},
    {u"cancel"_s, {u"Annuleren"_s, u"Annuler"_s, u"Cancel"_s, u"Abbrechen"_s, u"Cancelar"_s, u"Annulla"_s}},
    {u"total"_s, {u"Totaal gewicht :"_s, u"Poids total :"_s, u"Total weight :"_s, u"Gesamtgewicht :"_s, u"Peso total :"_s, u"Peso totale :"_s}},
    {u"newtotal"_s, {u"Nieuw totaalgewicht :"_s, u"Nouveau poids total :"_s, u"New total weight :"_s, u"Neues Gesamtgewicht :"_s, u"Nuevo peso total :"_s, u"Nuovo peso totale :"_s}},
    {u"rescale"_s, {u"Herberekenen"_s, u"Recalculer"_s, u"Rescale"_s, u"Neu berechnen"_s, u"Recalcular"_s, u"Ricalcola"_s}},
    {u"error_title"_s, {u"Fout"_s, u"Erreur"_s, u"Error"_s, u"Fehler"_s, u"Error"_s, u"Errore"_s}},
    {u"error_value"_s, {u"Voer een geldig positief getal in voor het nieuwe totaalgewicht."_s, u"Entrez un nombre positif valide pour le nouveau poids total."_s, u"Enter a valid positive number for the new total weight."_s, u"Geben Sie eine gültige positive Zahl für das neue Gesamtgewicht ein."_s, u"Introduzca un número positivo válido para el nuevo peso total."_s, u"Inserisci un numero positivo valido per il nuovo peso totale."_s}},
    {u"error_zero"_s, {u"Het huidige totaalgewicht is 0. Kan niet herberekenen."_s, u"Le poids total actuel est 0. Impossible de recalculer."_s, u"The current total weight is 0. Cannot rescale."_s, u"Das aktuelle Gesamtgewicht ist 0. Kann nicht neu berechnet werden."_s, u"El peso total actual es 0. No se puede recalcular."_s, u"Il peso totale attuale è 0. Impossibile ricalcolare."_s}},
    {u"error_combination"_s, {u"Kan per-stuk berekeningen niet combineren met vermenigvuldigen of delen."_s, u"Impossible de combiner les calculs par pièce avec la multiplication ou la division."_s, u"Cannot combine per-piece calculations with multiplication or division."_s, u"Kann Stückberechnungen nicht mit Multiplikation oder Division kombinieren."_s, u"No se pueden combinar cálculos por pieza con multiplicación o división."_s, u"Impossibile combinare calcoli per pezzo con moltiplicazione o divisione."_s}},
    {u"error_multiply_divide"_s, {u"Kan niet zowel vermenigvuldigen als delen gebruiken."_s, u"Impossible d'utiliser à la fois la multiplication et la division."_s, u"Cannot use both multiply and divide operations."_s, u"Kann nicht sowohl Multiplikation als auch Division verwenden."_s, u"No se pueden usar operaciones de multiplicación y división juntas."_s, u"Impossibile utilizzare sia la moltiplicazione che la divisione."_s}},
    {u"pdf_prompt"_s, {u"Geef naam voor het PDF-bestand :"_s, u"Entrez le nom du fichier PDF :"_s, u"Enter the PDF file name :"_s, u"Geben Sie den Namen der PDF-Datei ein :"_s, u"Introduzca el nombre del archivo PDF :"_s, u"Inserisci il nome del file PDF :"_s}},
    {u"pdf_saved"_s, {u"PDF opgeslagen als :"_s, u"PDF enregistré sous :"_s, u"PDF saved as :"_s, u"PDF gespeichert als :"_s, u"PDF guardado como :"_s, u"PDF salvato come :"_s}},
    {u"print_prompt"_s, {u"Voer de titel in van het recept :"_s, u"Entrez le titre de la recette :"_s, u"Enter the recipe title :"_s, u"Geben Sie den Titel des Rezepts ein :"_s, u"Introduzca el título de la receta :"_s, u"Inserisci il titolo della ricetta :"_s}},
    {u"print_error"_s, {u"Kan PDF niet openen voor afdrukken. Controleer de PDF-bestandsassociaties."_s, u"Impossible d'ouvrir le PDF pour l'impression. Vérifiez les associations de fichiers PDF."_s, u"Cannot open PDF for printing. Check PDF file associations."_s, u"PDF kann nicht zum Drucken geöffnet werden. Überprüfen Sie die PDF-Dateizuordnungen."_s, u"No se puede abrir el PDF para imprimir. Verifique las asociaciones de archivos PDF."_s, u"Impossibile aprire il PDF per la stampa. Controlla le associazioni dei file PDF."_s}},
    {u"multiplication_window_title"_s, {u"Multiplicatie Berekening"_s, u"Calcul de multiplication"_s, u"Multiplication Calculation"_s, u"Multiplikationsberechnung"_s, u"Cálculo de multiplicación"_s, u"Calcolo di moltiplicazione"_s}},
    {u"multiplication_label"_s, {u" x "_s, u" x "_s, u" x "_s, u" x "_s, u" x "_s, u" x "_s}},
    {u"value_label"_s, {u" g "_s, u" g "_s, u" g "_s, u" g "_s, u" g "_s, u" g "_s}},
    {u"multiply_by"_s, {u"Vermenigvuldigen met :"_s, u"Multiplier par :"_s, u"Multiply by :"_s, u"Multiplizieren mit :"_s, u"Multiplicar por :"_s, u"Moltiplicare per :"_s}},
    {u"divide_by"_s, {u"Delen door :"_s, u"Diviser par :"_s, u"Divide by :"_s, u"Dividieren durch :"_s, u"Dividir por :"_s, u"Dividere per :"_s}},
    {u"enter_button"_s, {u"Invoeren"_s, u"Entrer"_s, u"Enter"_s, u"Eingeben"_s, u"Ingresar"_s, u"Inserisci"_s}},
    {u"recipe_label"_s, {u"Basis deeg recepten :"_s, u"Recettes de pâte de base :"_s, u"Basic dough recipes :"_s, u"Grundteigrezepturen :"_s, u"Recetas de masa básica :"_s, u"Ricette di impasto base :"_s}},
    {u"choose_button"_s, {u"Kies"_s, u"Choisir"_s, u"Choose"_s, u"Auswählen"_s, u"Elegir"_s, u"Scegli"_s}},
    {u"recipe_window_title"_s, {u"Kies een recept"_s, u"Choisir une recette"_s, u"Choose a recipe"_s, u"Rezept auswählen"_s, u"Elegir una receta"_s, u"Scegli una ricetta"_s}},
    {u"recipe_header"_s, {u"Enkele basis recepten. Klik op een recept om te selecteren !"_s, u"Quelques recettes de base. Cliquez sur une recette pour sélectionner !"_s, u"Some basic recipes. Click on a recipe to select !"_s, u"Einige Grundrezepte. Klicken Sie auf ein Rezept, um es auszuwählen !"_s, u"Algunas recetas básicas. ¡Haga clic en una receta para seleccionarla !"_s, u"Alcune ricette base. Clicca su una ricetta per selezionarla !"_s}},
    {u"language_label"_s, {u"Taalkeuze :"_s, u"Choix de langue :"_s, u"Language choice :"_s, u"Sprachauswahl :"_s, u"Elección de idioma :"_s, u"Scelta della lingua :"_s}},
    {u"xml_error"_s, {u"Fout bij het laden van {file} : {error}"_s, u"Erreur lors du chargement de {file} : {error}"_s, u"Error loading {file}: {error}"_s, u"Fehler beim Laden von {file}: {error}"_s, u"Error al cargar {file}: {error}"_s, u"Errore durante il caricamento di {file}: {error}"_s}},
};
// clang-format on

// The rows of a table into language -> key -> text.
TextTable make_table(std::span<const TextRow> rows)
{
    TextTable table;
    for (qsizetype i = 0; i < LANGUAGES.size(); ++i) {
        OrderedMap<QString, QString> texts;
        for (const TextRow &row : rows)
            texts.insert_or_assign(row.key, row.texts[i]);
        table.insert_or_assign(LANGUAGES[i], std::move(texts));
    }
    return table;
}

// clang-format off
// Texts shown beside the calculator's own: the free rows' names, what a
// recipe calls its cream, the mail's subject and the refusals of numbers
// too large or too small.
const TextRow OTHER_TEXT_ROWS[] = {
    {u"total_too_large"_s, {u"Het totaalgewicht is te groot om te berekenen."_s, u"Le poids total est trop élevé pour être calculé."_s, u"The total weight is too large to calculate."_s, u"Das Gesamtgewicht ist zu groß für die Berechnung."_s, u"El peso total es demasiado elevado para calcularlo."_s, u"Il peso totale è troppo elevato per essere calcolato."_s}},
    {u"amounts_too_large"_s, {u"De nieuwe hoeveelheden zijn te groot om te berekenen."_s, u"Les nouvelles quantités sont trop élevées pour être calculées."_s, u"The new amounts are too large to calculate."_s, u"Die neuen Mengen sind zu groß für die Berechnung."_s, u"Las nuevas cantidades son demasiado elevadas para calcularlas."_s, u"Le nuove quantità sono troppo elevate per essere calcolate."_s}},
    {u"amounts_round_to_zero"_s, {u"De nieuwe hoeveelheden zouden allemaal op 0 afgerond worden. Kies een groter nieuw totaalgewicht."_s, u"Les nouvelles quantités seraient toutes arrondies à 0. Choisissez un nouveau poids total plus élevé."_s, u"The new amounts would all round to 0. Choose a larger new total weight."_s, u"Die neuen Mengen würden alle auf 0 gerundet. Wählen Sie ein größeres neues Gesamtgewicht."_s, u"Las nuevas cantidades se redondearían todas a 0. Elija un nuevo peso total mayor."_s, u"Le nuove quantità verrebbero tutte arrotondate a 0. Scegli un nuovo peso totale più alto."_s}},
    {u"extra_name"_s, {u"extra "_s, u"supplémentaire "_s, u"extra "_s, u"zusätzlich "_s, u"extra "_s, u"extra "_s}},
    {u"extra_name_field"_s, {u"naam"_s, u"nom"_s, u"name"_s, u"Name"_s, u"nombre"_s, u"nome"_s}},
    {u"cream_name"_s, {u"Room (g)"_s, u"Crème (g)"_s, u"Cream (g)"_s, u"Sahne (g)"_s, u"Nata (g)"_s, u"Panna (g)"_s}},
    {u"mail_subject"_s, {u"recept"_s, u"recette"_s, u"recipe"_s, u"Rezept"_s, u"receta"_s, u"ricetta"_s}},
};

// The baker's formula window, as bakers in each language say it. A text left
// empty is not shown in that language.
const TextRow FORMULA_TEXT_ROWS[] = {
    {u"title"_s, {u"Bakkerspercentages"_s, u"Pourcentages du boulanger"_s, u"Baker's percentages"_s, u"Bäckerprozente"_s, u"Porcentajes panaderos"_s, u"Percentuali del fornaio"_s}},
    {u"menu_item"_s, {u"Bakkerspercentages…"_s, u"Pourcentages du boulanger…"_s, u"Baker's percentages…"_s, u"Bäckerprozente…"_s, u"Porcentajes panaderos…"_s, u"Percentuali del fornaio…"_s}},
    {u"tooltip"_s, {u"F2 of rechtsklik: bakkerspercentages"_s, u"F2 ou clic droit : pourcentages du boulanger"_s, u"F2 or right-click: baker's percentages"_s, u"F2 oder Rechtsklick: Bäckerprozente"_s, u"F2 o clic derecho: porcentajes panaderos"_s, u"F2 o clic destro: percentuali del fornaio"_s}},
    {u"ingredient"_s, {u"Ingrediënt"_s, u"Ingrédient"_s, u"Ingredient"_s, u"Zutat"_s, u"Ingrediente"_s, u"Ingrediente"_s}},
    {u"weight"_s, {u"Gewicht (g)"_s, u"Poids (g)"_s, u"Weight (g)"_s, u"Gewicht (g)"_s, u"Peso (g)"_s, u"Peso (g)"_s}},
    {u"percentage"_s, {u"Bakkerspercentage"_s, u"Pourcentage du boulanger"_s, u"Baker's percentage"_s, u"Bäckerprozent"_s, u"Porcentaje panadero"_s, u"Percentuale del fornaio"_s}},
    {u"per_load"_s, {u"Per kneedbeurt (g)"_s, u"Par pétrissée (g)"_s, u"Per mixer load (g)"_s, u"Je Knetung (g)"_s, u"Por amasada (g)"_s, u"Per impastata (g)"_s}},
    {u"starter_flour"_s, {u"  waarvan bloem"_s, u"  dont farine"_s, u"  of which flour"_s, u"  davon Mehl"_s, u"  de la cual harina"_s, u"  di cui farina"_s}},
    {u"starter_water"_s, {u"  waarvan water"_s, u"  dont eau"_s, u"  of which water"_s, u"  davon Wasser"_s, u"  de la cual agua"_s, u"  di cui acqua"_s}},
    {u"kind"_s, {u"Soort deeg :"_s, u"Type de pâte :"_s, u"Kind of dough :"_s, u"Teigart :"_s, u"Tipo de masa :"_s, u"Tipo di impasto :"_s}},
    {u"kind_bread"_s, {u"Brood"_s, u"Pain"_s, u"Bread"_s, u"Brot"_s, u"Pan"_s, u"Pane"_s}},
    {u"kind_enriched"_s, {u"Verrijkt deeg"_s, u"Pâte enrichie"_s, u"Enriched dough"_s, u"Angereicherter Teig"_s, u"Masa enriquecida"_s, u"Impasto arricchito"_s}},
    {u"kind_savoury pastry"_s, {u"Hartig deeg"_s, u"Pâte salée"_s, u"Savoury pastry"_s, u"Pikanter Mürbeteig"_s, u"Masa salada"_s, u"Pasta salata"_s}},
    {u"kind_sweet pastry"_s, {u"Zoet deeg"_s, u"Pâte sucrée"_s, u"Sweet pastry"_s, u"Süßer Mürbeteig"_s, u"Masa dulce"_s, u"Pasta frolla"_s}},
    {u"kind_puff pastry"_s, {u"Bladerdeeg"_s, u"Pâte feuilletée"_s, u"Puff pastry"_s, u"Blätterteig"_s, u"Hojaldre"_s, u"Pasta sfoglia"_s}},
    {u"kind_choux"_s, {u"Soezendeeg"_s, u"Pâte à choux"_s, u"Choux pastry"_s, u"Brandteig"_s, u"Masa choux"_s, u"Pasta choux"_s}},
    {u"kind_waffle"_s, {u"Wafeldeeg"_s, u"Pâte à gaufres"_s, u"Waffle batter"_s, u"Waffelteig"_s, u"Masa de gofres"_s, u"Impasto per cialde"_s}},
    {u"kind_batter"_s, {u"Beslag"_s, u"Pâte liquide"_s, u"Batter"_s, u"Flüssiger Teig"_s, u"Masa líquida"_s, u"Pastella"_s}},
    {u"kind_sponge"_s, {u"Biscuitbeslag"_s, u"Pâte à biscuit"_s, u"Sponge"_s, u"Biskuitteig"_s, u"Bizcocho"_s, u"Pan di Spagna"_s}},
    {u"flour"_s, {u"Totaal bloem en meel :"_s, u"Farine totale :"_s, u"Total flour :"_s, u"Mehl gesamt :"_s, u"Harina total :"_s, u"Farina totale :"_s}},
    {u"hydration"_s, {u"Hydratatie van het basisdeeg (zonder toerboter) :"_s, u"Hydratation de la pâte de base (sans beurre de tourage) :"_s, u"Hydration of the base dough (roll-in excluded) :"_s, u"Hydratation des Grundteigs (ohne Ziehfett) :"_s, u"Hidratación de la masa base (sin grasa de hojaldre) :"_s, u"Idratazione dell'impasto base (senza burro di sfogliatura) :"_s}},
    {u"dough_yield"_s, {u""_s, u""_s, u""_s, u"Teigausbeute (TA) :"_s, u""_s, u""_s}},
    {u"salt"_s, {u"Zout :"_s, u"Sel :"_s, u"Salt :"_s, u"Salz :"_s, u"Sal :"_s, u"Sale :"_s}},
    {u"fresh_yeast"_s, {u"Verse gist :"_s, u"Levure fraîche :"_s, u"Fresh yeast :"_s, u"Frischhefe :"_s, u"Levadura fresca :"_s, u"Lievito fresco :"_s}},
    {u"instant_yeast"_s, {u"Instantgist :"_s, u"Levure sèche instantanée :"_s, u"Instant yeast :"_s, u"Trockenhefe (instant) :"_s, u"Levadura seca instantánea :"_s, u"Lievito secco istantaneo :"_s}},
    {u"fresh_equivalent"_s, {u"Als verse gist (instant × 3) :"_s, u"Équivalent levure fraîche (instantanée × 3) :"_s, u"Fresh yeast equivalent (instant × 3) :"_s, u"Als Frischhefe (Trockenhefe × 3) :"_s, u"Equivalente en levadura fresca (instantánea × 3) :"_s, u"Equivalente in lievito fresco (istantaneo × 3) :"_s}},
    {u"sugar"_s, {u"Toegevoegde suiker :"_s, u"Sucre ajouté :"_s, u"Sugar added :"_s, u"Zugesetzter Zucker :"_s, u"Azúcar añadido :"_s, u"Zucchero aggiunto :"_s}},
    {u"fat"_s, {u"Vet, zoals gewogen :"_s, u"Matière grasse, pesée :"_s, u"Fat as weighed :"_s, u"Fett, wie eingewogen :"_s, u"Grasa, tal como se pesa :"_s, u"Grassi, come pesati :"_s}},
    {u"roll_in"_s, {u"Toerboter, van de bloem :"_s, u"Beurre de tourage, sur la farine :"_s, u"Roll-in butter, of the flour :"_s, u"Ziehfett, vom Mehl :"_s, u"Grasa de hojaldre, sobre la harina :"_s, u"Burro di sfogliatura, sulla farina :"_s}},
    {u"roll_in_base"_s, {u"Toerboter, van het basisdeeg :"_s, u"Beurre de tourage, sur la détrempe :"_s, u"Roll-in butter, of the base dough :"_s, u"Ziehfett, vom Grundteig :"_s, u"Grasa de hojaldre, sobre la masa base :"_s, u"Burro di sfogliatura, sull'impasto base :"_s}},
    {u"prefermented"_s, {u"Bloem in zuurdesem en voordeeg :"_s, u"Farine dans le levain et le pré-ferment :"_s, u"Flour in starter and pre-ferment :"_s, u"Mehl in Sauer- und Vorteig :"_s, u"Harina en masa madre y prefermento :"_s, u"Farina in lievito madre e prefermento :"_s}},
    {u"dough_weight"_s, {u"Deeggewicht :"_s, u"Poids de pâte :"_s, u"Dough weight :"_s, u"Teiggewicht :"_s, u"Peso de la masa :"_s, u"Peso dell'impasto :"_s}},
    {u"base_dough_weight"_s, {u"Basisdeeg :"_s, u"Détrempe :"_s, u"Base dough :"_s, u"Grundteig :"_s, u"Masa base :"_s, u"Impasto base :"_s}},
    {u"no_flour"_s, {u"Dit deeg bevat geen bloem: er zijn geen bakkerspercentages."_s, u"Cette pâte ne contient pas de farine : pas de pourcentages du boulanger."_s, u"This dough has no flour: there are no baker's percentages."_s, u"Dieser Teig enthält kein Mehl: keine Bäckerprozente."_s, u"Esta masa no lleva harina: no hay porcentajes panaderos."_s, u"Questo impasto non contiene farina: nessuna percentuale del fornaio."_s}},
    {u"starter_hydration"_s, {u"Hydratatie zuurdesem (%) :"_s, u"Hydratation du levain (%) :"_s, u"Starter hydration (%) :"_s, u"Hydratation des Sauerteigs (%) :"_s, u"Hidratación de la masa madre (%) :"_s, u"Idratazione del lievito madre (%) :"_s}},
    {u"flour_on_hand"_s, {u"Beschikbare bloem uit de zak (g) :"_s, u"Farine du sac disponible (g) :"_s, u"Flour on hand, from the sack (g) :"_s, u"Vorhandenes Mehl aus dem Sack (g) :"_s, u"Harina del saco disponible (g) :"_s, u"Farina del sacco disponibile (g) :"_s}},
    {u"scale"_s, {u"Omrekenen naar deze hoeveelheid bloem"_s, u"Recalculer pour cette quantité de farine"_s, u"Scale to this amount of flour"_s, u"Auf diese Mehlmenge umrechnen"_s, u"Recalcular para esta cantidad de harina"_s, u"Ricalcolare per questa quantità di farina"_s}},
    {u"mixer_capacity"_s, {u"Capaciteit kneedmachine (kg deeg) :"_s, u"Capacité du pétrin (kg de pâte) :"_s, u"Mixer capacity (kg of dough) :"_s, u"Kneterkapazität (kg Teig) :"_s, u"Capacidad de la amasadora (kg de masa) :"_s, u"Capacità dell'impastatrice (kg di impasto) :"_s}},
    {u"loads"_s, {u"Aantal kneedbeurten :"_s, u"Nombre de pétrissées :"_s, u"Number of mixer loads :"_s, u"Anzahl Knetungen :"_s, u"Número de amasadas :"_s, u"Numero di impastate :"_s}},
    {u"error_flour_value"_s, {u"Geef de bloem die je hebt in gram, meer dan 0."_s, u"Indiquez la farine dont vous disposez, en grammes, plus de 0."_s, u"Enter the flour you have in grams, more than 0."_s, u"Geben Sie das vorhandene Mehl in Gramm an, mehr als 0."_s, u"Indique la harina que tiene en gramos, más de 0."_s, u"Indica la farina che hai in grammi, più di 0."_s}},
    {u"error_flour_too_large"_s, {u"Zoveel bloem valt niet te berekenen: geef minder bloem."_s, u"Tant de farine ne peut pas être calculée : indiquez moins de farine."_s, u"That much flour cannot be calculated: enter less flour."_s, u"So viel Mehl lässt sich nicht berechnen: geben Sie weniger Mehl an."_s, u"Tanta harina no se puede calcular: indique menos harina."_s, u"Tanta farina non si può calcolare: indica meno farina."_s}},
    {u"error_flour_too_small"_s, {u"Met zo weinig bloem wordt elke hoeveelheid 0: geef meer bloem."_s, u"Avec si peu de farine, toutes les quantités tomberaient à 0 : indiquez plus de farine."_s, u"With so little flour every amount would come to 0: enter more flour."_s, u"Bei so wenig Mehl wird jede Menge 0: geben Sie mehr Mehl an."_s, u"Con tan poca harina todas las cantidades quedarían en 0: indique más harina."_s, u"Con così poca farina ogni quantità diventerebbe 0: indica più farina."_s}},
    {u"error_no_flour"_s, {u"Dit deeg bevat geen bloem: herberekenen is niet mogelijk."_s, u"Cette pâte ne contient pas de farine : impossible de recalculer."_s, u"This dough has no flour: it cannot be scaled."_s, u"Dieser Teig enthält kein Mehl: Umrechnen ist nicht möglich."_s, u"Esta masa no lleva harina: no se puede recalcular."_s, u"Questo impasto non contiene farina: impossibile ricalcolare."_s}},
};
// clang-format on

// The language whose texts stand in for a code no table knows.
const QString FALLBACK_LANGUAGE{u"EN"_s};

// The one lookup behind every table: a code no table knows reads as English,
// a key the table does not hold gives an empty text.
QString lookup(const TextTable &table, const QString &language, QStringView key)
{
    const auto *texts = table.find(language);
    if (!texts)
        texts = table.find(FALLBACK_LANGUAGE);
    return texts->value(key.toString());
}

const TextTable OTHER_TEXTS = make_table(OTHER_TEXT_ROWS);

} // namespace

const TextTable TEXTS = make_table(TEXT_ROWS);
const TextTable FORMULA_TEXTS = make_table(FORMULA_TEXT_ROWS);

QString text(const QString &language, const QString &key)
{
    return lookup(TEXTS, language, key);
}

QString formula_text(const QString &language, QStringView key)
{
    return lookup(FORMULA_TEXTS, language, key);
}

const QStringList LANGUAGE_DISPLAY_NAMES{
    u"English"_s, u"Français"_s, u"Nederlands"_s, u"Deutsch"_s, u"Español"_s, u"Italiano"_s};

const OrderedMap<QString, QString> language_map{
    {u"English"_s, u"EN"_s},
    {u"Français"_s, u"FR"_s},
    {u"Nederlands"_s, u"NL"_s},
    {u"Deutsch"_s, u"DE"_s},
    {u"Español"_s, u"ES"_s},
    {u"Italiano"_s, u"IT"_s},
};

const QStringList EXTRA_INGREDIENTS{u"extra 1"_s, u"extra 2"_s, u"extra 3"_s};

QString default_extra_name(const QString &language, int n)
{
    return lookup(OTHER_TEXTS, language, u"extra_name") + QString::number(n);
}

QString extra_name_field_name(const QString &language, int n)
{
    return default_extra_name(language, n) + u", "_s + lookup(OTHER_TEXTS, language, u"extra_name_field");
}

QString total_too_large_text(const QString &language)
{
    return lookup(OTHER_TEXTS, language, u"total_too_large");
}

QString amounts_too_large_text(const QString &language)
{
    return lookup(OTHER_TEXTS, language, u"amounts_too_large");
}

QString amounts_round_to_zero_text(const QString &language)
{
    return lookup(OTHER_TEXTS, language, u"amounts_round_to_zero");
}

QString cream_name(const QString &language)
{
    return lookup(OTHER_TEXTS, language, u"cream_name");
}

QString mail_subject(const QString &language)
{
    return lookup(OTHER_TEXTS, language, u"mail_subject");
}

} // namespace corvalen
