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
    {u"formula_name"_s, {u"Naam van het recept :"_s, u"Nom de la formule :"_s, u"Formula name :"_s, u"Name der Rezeptur :"_s, u"Nombre de la fórmula :"_s, u"Nome della formula :"_s}},
    {u"add_row"_s, {u"Ingrediënt toevoegen :"_s, u"Ajouter un ingrédient :"_s, u"Add an ingredient :"_s, u"Zutat hinzufügen :"_s, u"Añadir un ingrediente :"_s, u"Aggiungi un ingrediente :"_s}},
    {u"add_row_button"_s, {u"Toevoegen"_s, u"Ajouter"_s, u"Add"_s, u"Hinzufügen"_s, u"Añadir"_s, u"Aggiungi"_s}},
    {u"make"_s, {u"Te maken :"_s, u"À produire :"_s, u"Make :"_s, u"Herstellen :"_s, u"Producir :"_s, u"Da produrre :"_s}},
    {u"make_flour"_s, {u"totaal bloem en meel (g)"_s, u"farine totale (g)"_s, u"total flour (g)"_s, u"Gesamtmehl (g)"_s, u"harina total (g)"_s, u"farina totale (g)"_s}},
    {u"make_dough"_s, {u"deeggewicht (g)"_s, u"poids de pâte (g)"_s, u"dough weight (g)"_s, u"Teiggewicht (g)"_s, u"peso de la masa (g)"_s, u"peso dell'impasto (g)"_s}},
    {u"make_order"_s, {u"de bestelling (tabblad Productie)"_s, u"la commande (onglet Production)"_s, u"the order (Production tab)"_s, u"den Auftrag (Reiter Produktion)"_s, u"el pedido (pestaña Producción)"_s, u"l'ordine (scheda Produzione)"_s}},
    {u"make_button"_s, {u"In het rooster zetten"_s, u"Remplir la grille"_s, u"Fill the grid"_s, u"In die Tabelle eintragen"_s, u"Rellenar la tabla"_s, u"Compila la griglia"_s}},
    {u"open_formula"_s, {u"Recept openen…"_s, u"Ouvrir une formule…"_s, u"Open formula…"_s, u"Rezeptur öffnen…"_s, u"Abrir fórmula…"_s, u"Apri formula…"_s}},
    {u"save_formula"_s, {u"Recept opslaan…"_s, u"Enregistrer la formule…"_s, u"Save formula…"_s, u"Rezeptur speichern…"_s, u"Guardar fórmula…"_s, u"Salva formula…"_s}},
    {u"percent_hint"_s, {u"Dubbelklik op een percentage om het te wijzigen."_s, u"Double-cliquez sur un pourcentage pour le modifier."_s, u"Double-click a percentage to change it."_s, u"Doppelklicken Sie auf einen Prozentwert, um ihn zu ändern."_s, u"Haga doble clic en un porcentaje para cambiarlo."_s, u"Fai doppio clic su una percentuale per modificarla."_s}},
    {u"save_title"_s, {u"Recept opslaan"_s, u"Enregistrer la formule"_s, u"Save formula"_s, u"Rezeptur speichern"_s, u"Guardar fórmula"_s, u"Salva formula"_s}},
    {u"open_title"_s, {u"Recept openen"_s, u"Ouvrir une formule"_s, u"Open formula"_s, u"Rezeptur öffnen"_s, u"Abrir fórmula"_s, u"Apri formula"_s}},
    {u"file_filter"_s, {u"Recepten (*.xml)"_s, u"Formules (*.xml)"_s, u"Formulas (*.xml)"_s, u"Rezepturen (*.xml)"_s, u"Fórmulas (*.xml)"_s, u"Formule (*.xml)"_s}},
    {u"formula_saved"_s, {u"Recept opgeslagen:"_s, u"Formule enregistrée :"_s, u"Formula saved:"_s, u"Rezeptur gespeichert:"_s, u"Fórmula guardada:"_s, u"Formula salvata:"_s}},
    {u"formula_default_name"_s, {u"recept"_s, u"formule"_s, u"formula"_s, u"Rezeptur"_s, u"formula"_s, u"formula"_s}},
    {u"unknown_rows"_s, {u"Deze ingrediënten staan niet in de lijst: %1. Als vrije rijen openen?"_s, u"Ces ingrédients ne figurent pas dans la liste : %1. Les ouvrir comme lignes libres ?"_s, u"These ingredients are not in the list: %1. Open them as free rows?"_s, u"Diese Zutaten stehen nicht in der Liste: %1. Als freie Zeilen öffnen?"_s, u"Estos ingredientes no están en la lista: %1. ¿Abrirlos como filas libres?"_s, u"Questi ingredienti non sono nell'elenco: %1. Aprirli come righe libere?"_s}},
    {u"error_row_name"_s, {u"Geef de naam van het ingrediënt."_s, u"Indiquez le nom de l'ingrédient."_s, u"Enter the name of the ingredient."_s, u"Geben Sie den Namen der Zutat an."_s, u"Indique el nombre del ingrediente."_s, u"Indica il nome dell'ingrediente."_s}},
    {u"error_percent_value"_s, {u"Een percentage is een getal van 0 of meer."_s, u"Un pourcentage est un nombre égal ou supérieur à 0."_s, u"A percentage is a number of 0 or more."_s, u"Ein Prozentwert ist eine Zahl von 0 oder mehr."_s, u"Un porcentaje es un número igual o mayor que 0."_s, u"Una percentuale è un numero uguale o maggiore di 0."_s}},
    {u"error_single_flour"_s, {u"Eén bloemsoort is altijd alle bloem: voeg een tweede bloemsoort toe om te verdelen."_s, u"Une seule farine fait toujours toute la farine : ajoutez une deuxième farine pour répartir."_s, u"A single flour is always the whole flour: add a second flour to split it."_s, u"Eine einzige Mehlsorte ist immer das ganze Mehl: fügen Sie eine zweite hinzu, um aufzuteilen."_s, u"Una sola harina es siempre toda la harina: añada una segunda harina para repartirla."_s, u"Una sola farina è sempre tutta la farina: aggiungi una seconda farina per ripartirla."_s}},
    {u"error_flour_over"_s, {u"Samen maken de bloemsoorten 100 %: één bloemsoort kan niet meer zijn."_s, u"Ensemble, les farines font 100 % : une seule ne peut pas dépasser ce total."_s, u"Together the flours make 100 %: one flour cannot be more."_s, u"Zusammen ergeben die Mehlsorten 100 %: eine allein kann nicht mehr sein."_s, u"Juntas, las harinas suman el 100 %: una sola no puede ser más."_s, u"Insieme le farine fanno il 100 %: una sola non può essere di più."_s}},
    {u"error_flour_first"_s, {u"Voeg eerst de bloem toe: elk ander ingrediënt is een percentage ervan."_s, u"Ajoutez d'abord la farine : chaque autre ingrédient en est un pourcentage."_s, u"Add the flour first: every other ingredient is a percentage of it."_s, u"Fügen Sie zuerst das Mehl hinzu: jede andere Zutat ist ein Prozentsatz davon."_s, u"Añada primero la harina: cada otro ingrediente es un porcentaje de ella."_s, u"Aggiungi prima la farina: ogni altro ingrediente ne è una percentuale."_s}},
    {u"error_flour_basis"_s, {u"Deze ingrediënten brengen samen al alle bloem of meer: verlaag ze."_s, u"Ces ingrédients apportent déjà toute la farine, ou plus : diminuez-les."_s, u"These ingredients already bring all of the flour or more: lower them."_s, u"Diese Zutaten bringen schon das ganze Mehl oder mehr: verringern Sie sie."_s, u"Estos ingredientes ya aportan toda la harina o más: redúzcalos."_s, u"Questi ingredienti portano già tutta la farina o di più: riducili."_s}},
    {u"error_make_amount"_s, {u"Geef de hoeveelheid die u wilt maken, een getal boven 0."_s, u"Indiquez la quantité à produire, un nombre supérieur à 0."_s, u"Enter the amount to make, a number above 0."_s, u"Geben Sie die herzustellende Menge an, eine Zahl über 0."_s, u"Indique la cantidad a producir, un número mayor que 0."_s, u"Indica la quantità da produrre, un numero maggiore di 0."_s}},
    {u"error_no_free_row"_s, {u"Er is geen vrije rij meer voor „%1”."_s, u"Il ne reste aucune ligne libre pour « %1 »."_s, u"No free row is left for \"%1\"."_s, u"Für „%1“ ist keine freie Zeile mehr übrig."_s, u"No queda ninguna fila libre para «%1»."_s, u"Non resta nessuna riga libera per «%1»."_s}},
    {u"error_save_no_flour"_s, {u"Dit deeg bevat geen bloem: het kan niet in percentages worden geschreven."_s, u"Cette pâte ne contient pas de farine : impossible de l'écrire en pourcentages."_s, u"This dough has no flour: it cannot be written in percentages."_s, u"Dieser Teig enthält kein Mehl: er lässt sich nicht in Prozenten schreiben."_s, u"Esta masa no lleva harina: no se puede escribir en porcentajes."_s, u"Questo impasto non contiene farina: non si può scrivere in percentuali."_s}},
    {u"error_file_no_flour"_s, {u"Dit recept bevat geen bloem: de percentages zeggen niet hoeveel van elk ingrediënt."_s, u"Cette formule ne contient pas de farine : ses pourcentages ne disent pas combien de chaque ingrédient."_s, u"This formula has no flour: its percentages do not say how much of each ingredient."_s, u"Diese Rezeptur enthält kein Mehl: ihre Prozente sagen nicht, wie viel von jeder Zutat."_s, u"Esta fórmula no lleva harina: sus porcentajes no dicen cuánto de cada ingrediente."_s, u"Questa formula non contiene farina: le sue percentuali non dicono quanto di ogni ingrediente."_s}},
    {u"error_starter_hydration"_s, {u"De hydratatie van het desem is een getal van 0 of meer."_s, u"L'hydratation du levain est un nombre égal ou supérieur à 0."_s, u"The starter hydration is a number of 0 or more."_s, u"Die Hydratation des Sauerteigs ist eine Zahl von 0 oder mehr."_s, u"La hidratación de la masa madre es un número igual o mayor que 0."_s, u"L'idratazione del lievito madre è un numero uguale o maggiore di 0."_s}},
    {u"error_starter_too_wet"_s, {u"Een desem met een hydratatie boven %1 % is water met een spoor bloem, geen desem."_s, u"Un levain hydraté à plus de %1 % est de l'eau avec une trace de farine, pas un levain."_s, u"A starter above %1 % hydration is water with a trace of flour, not a starter."_s, u"Ein Sauerteig mit mehr als %1 % Hydratation ist Wasser mit einer Spur Mehl, kein Sauerteig."_s, u"Una masa madre con más del %1 % de hidratación es agua con un rastro de harina, no masa madre."_s, u"Un lievito madre idratato oltre il %1 % è acqua con una traccia di farina, non lievito madre."_s}},
    {u"error_percent_too_large"_s, {u"%1 zou meer dan %2 % van de bloem zijn: geen deeg bevat zoveel van één ingrediënt."_s, u"%1 ferait plus de %2 % de la farine : aucune pâte ne contient autant d'un seul ingrédient."_s, u"%1 would be more than %2 % of the flour: no dough holds that much of one ingredient."_s, u"%1 wäre mehr als %2 % des Mehls: kein Teig enthält so viel von einer einzigen Zutat."_s, u"%1 sería más del %2 % de la harina: ninguna masa lleva tanto de un solo ingrediente."_s, u"%1 sarebbe più del %2 % della farina: nessun impasto contiene tanto di un solo ingrediente."_s}},
    {u"error_dough_beyond_day"_s, {u"Dat is meer dan %1 kg deeg, meer dan een bakkerij op een dag kneedt."_s, u"Cela fait plus de %1 kg de pâte, plus qu'une boulangerie n'en pétrit en un jour."_s, u"That is more than %1 kg of dough, more than any bakery mixes in a day."_s, u"Das sind mehr als %1 kg Teig, mehr als eine Bäckerei an einem Tag knetet."_s, u"Son más de %1 kg de masa, más de lo que una panadería amasa en un día."_s, u"Sono più di %1 kg di impasto, più di quanto una panetteria impasti in un giorno."_s}},
    {u"error_dough_too_small"_s, {u"Met zo weinig deeg komt de bloem op 0 g: maak meer."_s, u"Avec si peu de pâte, la farine tombe à 0 g : produisez-en davantage."_s, u"With so little dough the flour comes to 0 g: make more."_s, u"Bei so wenig Teig ergibt das Mehl 0 g: stellen Sie mehr her."_s, u"Con tan poca masa la harina queda en 0 g: produzca más."_s, u"Con così poco impasto la farina scende a 0 g: producine di più."_s}},
    {u"error_text_too_long"_s, {u"„%1” bevat meer dan %2 tekens, meer dan een formulebestand bewaart: maak het korter."_s, u"« %1 » compte plus de %2 caractères, plus qu'un fichier de formule n'en garde : raccourcissez-le."_s, u"\"%1\" holds more than %2 characters, more than a formula file keeps: shorten it."_s, u"„%1“ enthält mehr als %2 Zeichen, mehr als eine Rezepturdatei aufnimmt: kürzen Sie den Text."_s, u"«%1» tiene más de %2 caracteres, más de los que guarda un archivo de fórmula: acórtelo."_s, u"«%1» contiene più di %2 caratteri, più di quanti ne conservi un file di formula: accorcialo."_s}},
    {u"free_row_name"_s, {u"Naam van een vrije rij"_s, u"Nom d'une ligne libre"_s, u"Name of a free row"_s, u"Name einer freien Zeile"_s, u"Nombre de una fila libre"_s, u"Nome di una riga libera"_s}},
    {u"error_free_row_twice"_s, {u"Twee vrije rijen heten „%1”: geef elk een eigen naam."_s, u"Deux lignes libres s'appellent « %1 » : donnez à chacune son propre nom."_s, u"Two free rows are named \"%1\": give each a name of its own."_s, u"Zwei freie Zeilen heißen „%1“: geben Sie jeder einen eigenen Namen."_s, u"Dos filas libres se llaman «%1»: dé a cada una un nombre propio."_s, u"Due righe libere si chiamano «%1»: date a ciascuna un nome proprio."_s}},
    {u"error_free_row_no_name"_s, {u"Een vrije rij met een hoeveelheid heeft geen naam: geef haar een naam."_s, u"Une ligne libre avec une quantité n'a pas de nom : donnez-lui un nom."_s, u"A free row with an amount has no name: give it one."_s, u"Eine freie Zeile mit einer Menge hat keinen Namen: geben Sie ihr einen."_s, u"Una fila libre con una cantidad no tiene nombre: póngale uno."_s, u"Una riga libera con una quantità non ha nome: dagliene uno."_s}},
    {u"tab_percentages"_s, {u"Percentages"_s, u"Pourcentages"_s, u"Percentages"_s, u"Prozente"_s, u"Porcentajes"_s, u"Percentuali"_s}},
    {u"tab_production"_s, {u"Productie"_s, u"Production"_s, u"Production"_s, u"Produktion"_s, u"Producción"_s, u"Produzione"_s}},
    {u"order_title"_s, {u"Van de bestelling"_s, u"D'après la commande"_s, u"From the order"_s, u"Aus dem Auftrag"_s, u"Según el pedido"_s, u"Dall'ordine"_s}},
    {u"pieces"_s, {u"Aantal stuks :"_s, u"Nombre de pièces :"_s, u"Pieces :"_s, u"Stückzahl :"_s, u"Piezas :"_s, u"Pezzi :"_s}},
    {u"piece_weight"_s, {u"Gewicht per stuk (g) :"_s, u"Poids par pièce (g) :"_s, u"Weight per piece (g) :"_s, u"Stückgewicht (g) :"_s, u"Peso por pieza (g) :"_s, u"Peso per pezzo (g) :"_s}},
    {u"weighed_as"_s, {u"Gewicht van :"_s, u"Poids de :"_s, u"Weight of :"_s, u"Gewicht des :"_s, u"Peso de :"_s, u"Peso del :"_s}},
    {u"weighed_dough"_s, {u"het deegstuk"_s, u"le pâton"_s, u"the dough piece"_s, u"Teiglings"_s, u"la pieza de masa"_s, u"pezzo di pasta"_s}},
    {u"weighed_baked"_s, {u"het gebakken stuk"_s, u"la pièce cuite"_s, u"the baked piece"_s, u"Gebäcks"_s, u"la pieza cocida"_s, u"pezzo cotto"_s}},
    {u"bake_loss"_s, {u"Bakverlies (%) :"_s, u"Perte à la cuisson (%) :"_s, u"Bake loss (%) :"_s, u"Backverlust (%) :"_s, u"Merma de cocción (%) :"_s, u"Calo di cottura (%) :"_s}},
    {u"dividing_loss"_s, {u"Verlies bij afwegen en opmaken (%) :"_s, u"Perte à la division et au façonnage (%) :"_s, u"Dividing and shaping loss (%) :"_s, u"Verlust beim Abwiegen und Aufarbeiten (%) :"_s, u"Merma de división y formado (%) :"_s, u"Calo di spezzatura e formatura (%) :"_s}},
    {u"dough_per_piece"_s, {u"Deeg per stuk :"_s, u"Pâte par pièce :"_s, u"Dough per piece :"_s, u"Teigeinlage :"_s, u"Masa por pieza :"_s, u"Impasto per pezzo :"_s}},
    {u"dough_to_mix"_s, {u"Te kneden deeg :"_s, u"Pâte à pétrir :"_s, u"Dough to mix :"_s, u"Zu knetender Teig :"_s, u"Masa a amasar :"_s, u"Impasto da preparare :"_s}},
    {u"rescale_to_order"_s, {u"Recept omrekenen naar dit deeg"_s, u"Recalculer la recette pour cette pâte"_s, u"Rescale the recipe to this dough"_s, u"Rezept auf diesen Teig umrechnen"_s, u"Recalcular la receta para esta masa"_s, u"Ricalcolare la ricetta per questo impasto"_s}},
    {u"preferment_title"_s, {u"Voordeeg"_s, u"Préferment"_s, u"Pre-ferment"_s, u"Vorteig"_s, u"Prefermento"_s, u"Prefermento"_s}},
    {u"preferment"_s, {u"Voordeeg :"_s, u"Préferment :"_s, u"Pre-ferment :"_s, u"Vorteig :"_s, u"Prefermento :"_s, u"Prefermento :"_s}},
    {u"pf_none"_s, {u"geen"_s, u"aucun"_s, u"none"_s, u"keiner"_s, u"ninguno"_s, u"nessuno"_s}},
    {u"pf_levain"_s, {u"Desem"_s, u"Levain"_s, u"Levain"_s, u"Sauerteig"_s, u"Masa madre"_s, u"Lievito madre"_s}},
    {u"pf_poolish"_s, {u"Poolish"_s, u"Poolish"_s, u"Poolish"_s, u"Poolish"_s, u"Poolish"_s, u"Poolish"_s}},
    {u"pf_biga"_s, {u"Biga"_s, u"Biga"_s, u"Biga"_s, u"Biga"_s, u"Biga"_s, u"Biga"_s}},
    {u"pf_share"_s, {u"Voorgefermenteerde bloem (% van de totale bloem) :"_s, u"Farine préfermentée (% de la farine totale) :"_s, u"Pre-fermented flour (% of the total flour) :"_s, u"Mehl im Vorteig (% vom Gesamtmehl) :"_s, u"Harina prefermentada (% de la harina total) :"_s, u"Farina prefermentata (% della farina totale) :"_s}},
    {u"pf_hydration"_s, {u"Hydratatie voordeeg (%) :"_s, u"Hydratation du préferment (%) :"_s, u"Pre-ferment hydration (%) :"_s, u"Hydratation des Vorteigs (%) :"_s, u"Hidratación del prefermento (%) :"_s, u"Idratazione del prefermento (%) :"_s}},
    {u"seed_levain"_s, {u"Moederdesem (% van de verse bloem) :"_s, u"Levain-chef (% de la farine du rafraîchi) :"_s, u"Mother starter (% of the fresh flour) :"_s, u"Anstellgut (% vom frischen Mehl) :"_s, u"Masa madre de cultivo (% de la harina fresca) :"_s, u"Madre da rinfrescare (% della farina fresca) :"_s}},
    {u"seed_yeast"_s, {u"Gist (% van de bloem van het voordeeg) :"_s, u"Levure (% de la farine du préferment) :"_s, u"Yeast (% of the pre-ferment's flour) :"_s, u"Hefe (% vom Vorteigmehl) :"_s, u"Levadura (% de la harina del prefermento) :"_s, u"Lievito (% della farina del prefermento) :"_s}},
    {u"col_overall"_s, {u"Totaalformule (g)"_s, u"Formule globale (g)"_s, u"Overall formula (g)"_s, u"Gesamtrezeptur (g)"_s, u"Fórmula total (g)"_s, u"Formula complessiva (g)"_s}},
    {u"col_preferment"_s, {u"Voordeeg (g)"_s, u"Préferment (g)"_s, u"Pre-ferment (g)"_s, u"Vorteig (g)"_s, u"Prefermento (g)"_s, u"Prefermento (g)"_s}},
    {u"col_final"_s, {u"Hoofddeeg (g)"_s, u"Pâte finale (g)"_s, u"Final dough (g)"_s, u"Hauptteig (g)"_s, u"Masa final (g)"_s, u"Impasto finale (g)"_s}},
    {u"line_pf_flour"_s, {u"Bloem van het desem"_s, u"Farine du levain"_s, u"Flour of the levain"_s, u"Mehl des Sauerteigs"_s, u"Harina de la masa madre"_s, u"Farina del lievito madre"_s}},
    {u"line_pf_water"_s, {u"Water van het desem"_s, u"Eau du levain"_s, u"Water of the levain"_s, u"Wasser des Sauerteigs"_s, u"Agua de la masa madre"_s, u"Acqua del lievito madre"_s}},
    {u"line_seed"_s, {u"Moederdesem"_s, u"Levain-chef"_s, u"Mother starter"_s, u"Anstellgut"_s, u"Masa madre de cultivo"_s, u"Madre da rinfrescare"_s}},
    {u"line_total"_s, {u"Totaal"_s, u"Total"_s, u"Total"_s, u"Summe"_s, u"Total"_s, u"Totale"_s}},
    {u"temperature_title"_s, {u"Watertemperatuur"_s, u"Température de l'eau"_s, u"Water temperature"_s, u"Schüttwassertemperatur"_s, u"Temperatura del agua"_s, u"Temperatura dell'acqua"_s}},
    {u"desired_temperature"_s, {u"Gewenste deegtemperatuur (°C) :"_s, u"Température de pâte souhaitée (°C) :"_s, u"Desired dough temperature (°C) :"_s, u"Teigtemperatur, Soll (°C) :"_s, u"Temperatura deseada de la masa (°C) :"_s, u"Temperatura desiderata dell'impasto (°C) :"_s}},
    {u"flour_temperature"_s, {u"Temperatuur bloem (°C) :"_s, u"Température de la farine (°C) :"_s, u"Flour temperature (°C) :"_s, u"Mehltemperatur (°C) :"_s, u"Temperatura de la harina (°C) :"_s, u"Temperatura della farina (°C) :"_s}},
    {u"room_temperature"_s, {u"Temperatuur bakkerij (°C) :"_s, u"Température du fournil (°C) :"_s, u"Room temperature (°C) :"_s, u"Raumtemperatur (°C) :"_s, u"Temperatura del obrador (°C) :"_s, u"Temperatura del laboratorio (°C) :"_s}},
    {u"preferment_temperature"_s, {u"Temperatuur voordeeg (°C) :"_s, u"Température du préferment (°C) :"_s, u"Pre-ferment temperature (°C) :"_s, u"Vorteigtemperatur (°C) :"_s, u"Temperatura del prefermento (°C) :"_s, u"Temperatura del prefermento (°C) :"_s}},
    {u"friction"_s, {u"Kneedwarmte van de machine (°C) :"_s, u"Échauffement du pétrin (°C) :"_s, u"Mixer friction (°C) :"_s, u"Knetwärme der Maschine (°C) :"_s, u"Calentamiento de la amasadora (°C) :"_s, u"Riscaldamento dell'impastatrice (°C) :"_s}},
    {u"tap_temperature"_s, {u"Temperatuur leidingwater (°C) :"_s, u"Température de l'eau du robinet (°C) :"_s, u"Tap water temperature (°C) :"_s, u"Leitungswassertemperatur (°C) :"_s, u"Temperatura del agua del grifo (°C) :"_s, u"Temperatura dell'acqua di rubinetto (°C) :"_s}},
    {u"water_temperature"_s, {u"Watertemperatuur :"_s, u"Température de l'eau de coulage :"_s, u"Water temperature :"_s, u"Schüttwassertemperatur :"_s, u"Temperatura del agua :"_s, u"Temperatura dell'acqua :"_s}},
    {u"ice"_s, {u"IJs :"_s, u"Glace :"_s, u"Ice :"_s, u"Eis :"_s, u"Hielo :"_s, u"Ghiaccio :"_s}},
    {u"tap_water"_s, {u"Leidingwater :"_s, u"Eau du robinet :"_s, u"Tap water :"_s, u"Leitungswasser :"_s, u"Agua del grifo :"_s, u"Acqua di rubinetto :"_s}},
    {u"final_loads"_s, {u"Kneedbeurten van het hoofddeeg :"_s, u"Pétrissées de la pâte finale :"_s, u"Mixer loads of the final dough :"_s, u"Knetungen des Hauptteigs :"_s, u"Amasadas de la masa final :"_s, u"Impastate dell'impasto finale :"_s}},
    {u"loads_from_capacity"_s, {u"Geef de capaciteit van de kneedmachine op het eerste tabblad."_s, u"Indiquez la capacité du pétrin dans le premier onglet."_s, u"Type the mixer capacity on the first tab."_s, u"Geben Sie die Kneterkapazität auf der ersten Registerkarte an."_s, u"Indique la capacidad de la amasadora en la primera pestaña."_s, u"Indica la capacità dell'impastatrice nella prima scheda."_s}},
    {u"save_sheet"_s, {u"Blad als PDF"_s, u"Fiche en PDF"_s, u"Sheet as PDF"_s, u"Blatt als PDF"_s, u"Hoja en PDF"_s, u"Scheda in PDF"_s}},
    {u"print_sheet"_s, {u"Blad afdrukken"_s, u"Imprimer la fiche"_s, u"Print the sheet"_s, u"Blatt drucken"_s, u"Imprimir la hoja"_s, u"Stampa la scheda"_s}},
    {u"sheet_overall"_s, {u"Totaalformule, voordeeg en hoofddeeg"_s, u"Formule globale, préferment et pâte finale"_s, u"Overall formula, pre-ferment and final dough"_s, u"Gesamtrezeptur, Vorteig und Hauptteig"_s, u"Fórmula total, prefermento y masa final"_s, u"Formula complessiva, prefermento e impasto finale"_s}},
    {u"sheet_loads"_s, {u"Hoofddeeg per kneedbeurt"_s, u"Pâte finale par pétrissée"_s, u"Final dough per mixer load"_s, u"Hauptteig je Knetung"_s, u"Masa final por amasada"_s, u"Impasto finale per impastata"_s}},
    {u"sheet_figures"_s, {u"Kerncijfers"_s, u"Repères de la pâte"_s, u"The dough's figures"_s, u"Kennzahlen des Teigs"_s, u"Datos de la masa"_s, u"Dati dell'impasto"_s}},
    {u"sheet_prompt"_s, {u"Naam van het deeg (bestandsnaam) :"_s, u"Nom de la pâte (nom du fichier) :"_s, u"Name of the dough (file name) :"_s, u"Name des Teigs (Dateiname) :"_s, u"Nombre de la masa (nombre del archivo) :"_s, u"Nome dell'impasto (nome del file) :"_s}},
    {u"sheet_print_prompt"_s, {u"Naam van het deeg :"_s, u"Nom de la pâte :"_s, u"Name of the dough :"_s, u"Name des Teigs :"_s, u"Nombre de la masa :"_s, u"Nome dell'impasto :"_s}},
    {u"error_pieces"_s, {u"Geef het aantal stuks, een getal boven 0."_s, u"Indiquez le nombre de pièces, un nombre supérieur à 0."_s, u"Enter the number of pieces, a number above 0."_s, u"Geben Sie die Stückzahl an, eine Zahl über 0."_s, u"Indique el número de piezas, un número mayor que 0."_s, u"Indica il numero di pezzi, un numero maggiore di 0."_s}},
    {u"error_pieces_whole"_s, {u"Het aantal stuks is een geheel getal, zoals 40."_s, u"Le nombre de pièces est un nombre entier, comme 40."_s, u"The number of pieces is a whole number, such as 40."_s, u"Die Stückzahl ist eine ganze Zahl, etwa 40."_s, u"El número de piezas es un número entero, como 40."_s, u"Il numero di pezzi è un numero intero, come 40."_s}},
    {u"error_piece_weight"_s, {u"Geef het gewicht per stuk in gram, boven 0."_s, u"Indiquez le poids par pièce en grammes, supérieur à 0."_s, u"Enter the weight per piece in grams, above 0."_s, u"Geben Sie das Stückgewicht in Gramm an, über 0."_s, u"Indique el peso por pieza en gramos, mayor que 0."_s, u"Indica il peso per pezzo in grammi, maggiore di 0."_s}},
    {u"error_loss_negative"_s, {u"Een verlies is een getal van 0 of meer."_s, u"Une perte est un nombre égal ou supérieur à 0."_s, u"A loss is a number of 0 or more."_s, u"Ein Verlust ist eine Zahl von 0 oder mehr."_s, u"Una merma es un número igual o mayor que 0."_s, u"Un calo è un numero uguale o maggiore di 0."_s}},
    {u"error_loss_whole"_s, {u"Een verlies van 100 % of meer laat geen brood over."_s, u"Une perte de 100 % ou plus ne laisse aucun pain."_s, u"A loss of 100 % or more leaves no bread."_s, u"Ein Verlust von 100 % oder mehr lässt kein Brot übrig."_s, u"Una merma del 100 % o más no deja pan."_s, u"Un calo del 100 % o più non lascia pane."_s}},
    {u"error_order_too_large"_s, {u"Deze bestelling is te groot om te berekenen."_s, u"Cette commande est trop grande pour être calculée."_s, u"This order is too large to calculate."_s, u"Dieser Auftrag ist zu groß für die Berechnung."_s, u"Este pedido es demasiado grande para calcularlo."_s, u"Questo ordine è troppo grande per essere calcolato."_s}},
    {u"error_order_beyond_a_day"_s, {u"Deze bestelling vraagt meer dan 10 ton deeg, meer dan een bakkerij op een dag kneedt."_s, u"Cette commande demande plus de 10 tonnes de pâte, plus qu'un fournil n'en pétrit en un jour."_s, u"This order needs more than 10 tonnes of dough, more than any bakery mixes in a day."_s, u"Dieser Auftrag braucht mehr als 10 Tonnen Teig, mehr als eine Bäckerei an einem Tag knetet."_s, u"Este pedido necesita más de 10 toneladas de masa, más de lo que un obrador amasa en un día."_s, u"Questo ordine richiede più di 10 tonnellate di impasto, più di quanto un laboratorio impasti in un giorno."_s}},
    {u"error_no_order"_s, {u"Geef eerst het aantal stuks en het gewicht per stuk."_s, u"Indiquez d'abord le nombre de pièces et le poids par pièce."_s, u"Enter the pieces and the weight per piece first."_s, u"Geben Sie zuerst Stückzahl und Stückgewicht an."_s, u"Indique primero las piezas y el peso por pieza."_s, u"Indica prima i pezzi e il peso per pezzo."_s}},
    {u"error_dough_too_large"_s, {u"Dit deeg is te groot om te berekenen."_s, u"Cette pâte est trop grande pour être calculée."_s, u"This dough is too large to calculate."_s, u"Dieser Teig ist zu groß für die Berechnung."_s, u"Esta masa es demasiado grande para calcularla."_s, u"Questo impasto è troppo grande per essere calcolato."_s}},
    {u"error_share"_s, {u"Het deel van de bloem in het voordeeg ligt boven 0 en ten hoogste op 100 %."_s, u"La part de la farine dans le préferment est supérieure à 0 et au plus de 100 %."_s, u"The share of the flour in the pre-ferment is above 0 and at most 100 %."_s, u"Der Mehlanteil im Vorteig liegt über 0 und höchstens bei 100 %."_s, u"La parte de la harina en el prefermento es mayor que 0 y como mucho del 100 %."_s, u"La quota di farina nel prefermento è maggiore di 0 e al massimo del 100 %."_s}},
    {u"error_hydration"_s, {u"De hydratatie van het desem is een getal boven 0."_s, u"L'hydratation du levain est un nombre supérieur à 0."_s, u"The levain's hydration is a number above 0."_s, u"Die Hydratation des Sauerteigs ist eine Zahl über 0."_s, u"La hidratación de la masa madre es un número mayor que 0."_s, u"L'idratazione del lievito madre è un numero maggiore di 0."_s}},
    {u"error_biga_hydration"_s, {u"Een biga heeft een hydratatie van 50 tot 60 %."_s, u"Une biga a une hydratation de 50 à 60 %."_s, u"A biga has a hydration of 50 to 60 %."_s, u"Eine Biga hat eine Hydratation von 50 bis 60 %."_s, u"Una biga tiene una hidratación del 50 al 60 %."_s, u"Una biga ha un'idratazione dal 50 al 60 %."_s}},
    {u"error_seed"_s, {u"Het entmateriaal is een getal van 0 of meer."_s, u"L'ensemencement est un nombre égal ou supérieur à 0."_s, u"The seed is a number of 0 or more."_s, u"Die Anstellmenge ist eine Zahl von 0 oder mehr."_s, u"La siembra es un número igual o mayor que 0."_s, u"L'inoculo è un numero uguale o maggiore di 0."_s}},
    {u"error_preferment_no_flour"_s, {u"Dit deeg bevat geen bloem om voor te fermenteren."_s, u"Cette pâte ne contient pas de farine à préfermenter."_s, u"This dough has no flour to pre-ferment."_s, u"Dieser Teig enthält kein Mehl für einen Vorteig."_s, u"Esta masa no lleva harina que prefermentar."_s, u"Questo impasto non contiene farina da prefermentare."_s}},
    {u"error_preferment_flour"_s, {u"Het voordeeg vraagt meer bloem dan er uit de zak in het deeg gaat."_s, u"Le préferment demande plus de farine que la pâte n'en prend du sac."_s, u"The pre-ferment needs more flour than the dough takes from the sack."_s, u"Der Vorteig braucht mehr Mehl, als der Teig aus dem Sack nimmt."_s, u"El prefermento necesita más harina de la que la masa toma del saco."_s, u"Il prefermento richiede più farina di quanta l'impasto ne prenda dal sacco."_s}},
    {u"error_preferment_water"_s, {u"Het voordeeg vraagt meer water dan het deeg bevat: kies een kleiner deel of een lagere hydratatie."_s, u"Le préferment demande plus d'eau que la pâte n'en contient : choisissez une part ou une hydratation plus faible."_s, u"The pre-ferment needs more water than the dough holds: choose a smaller share or a lower hydration."_s, u"Der Vorteig braucht mehr Wasser, als der Teig enthält: wählen Sie einen kleineren Anteil oder eine niedrigere Hydratation."_s, u"El prefermento necesita más agua de la que lleva la masa: elija una parte menor o una hidratación más baja."_s, u"Il prefermento richiede più acqua di quella dell'impasto: scegli una quota o un'idratazione più bassa."_s}},
    {u"error_preferment_yeast"_s, {u"Het voordeeg vraagt meer gist dan het deeg bevat."_s, u"Le préferment demande plus de levure que la pâte n'en contient."_s, u"The pre-ferment needs more yeast than the dough holds."_s, u"Der Vorteig braucht mehr Hefe, als der Teig enthält."_s, u"El prefermento necesita más levadura de la que lleva la masa."_s, u"Il prefermento richiede più lievito di quello dell'impasto."_s}},
    {u"error_starter_is_levain"_s, {u"Dit deeg bevat al desem: zijn voordeeg is het desem."_s, u"Cette pâte contient déjà du levain : son préferment est le levain."_s, u"This dough already holds a starter: its pre-ferment is the levain."_s, u"Dieser Teig enthält schon Sauerteig: sein Vorteig ist der Sauerteig."_s, u"Esta masa ya lleva masa madre: su prefermento es la masa madre."_s, u"Questo impasto contiene già lievito madre: il suo prefermento è il lievito madre."_s}},
    {u"error_desired"_s, {u"De gewenste deegtemperatuur ligt boven 0 en ten hoogste op 45 °C."_s, u"La température de pâte souhaitée est supérieure à 0 et d'au plus 45 °C."_s, u"The desired dough temperature is above 0 and at most 45 °C."_s, u"Die Soll-Teigtemperatur liegt über 0 und höchstens bei 45 °C."_s, u"La temperatura deseada de la masa es mayor que 0 y como mucho de 45 °C."_s, u"La temperatura desiderata dell'impasto è maggiore di 0 e al massimo di 45 °C."_s}},
    {u"error_temperature"_s, {u"De temperaturen van bloem, bakkerij en voordeeg liggen tussen -30 en 60 °C."_s, u"Les températures de la farine, du fournil et du préferment sont comprises entre -30 et 60 °C."_s, u"The flour, room and pre-ferment temperatures lie between -30 and 60 °C."_s, u"Mehl-, Raum- und Vorteigtemperatur liegen zwischen -30 und 60 °C."_s, u"Las temperaturas de la harina, el obrador y el prefermento están entre -30 y 60 °C."_s, u"Le temperature di farina, laboratorio e prefermento sono tra -30 e 60 °C."_s}},
    {u"error_friction"_s, {u"De kneedwarmte ligt tussen 0 en 40 °C."_s, u"L'échauffement du pétrin est compris entre 0 et 40 °C."_s, u"The mixer friction lies between 0 and 40 °C."_s, u"Die Knetwärme liegt zwischen 0 und 40 °C."_s, u"El calentamiento de la amasadora está entre 0 y 40 °C."_s, u"Il riscaldamento dell'impastatrice è tra 0 e 40 °C."_s}},
    {u"error_tap"_s, {u"Leidingwater heeft een temperatuur van 0 tot 60 °C."_s, u"L'eau du robinet a une température de 0 à 60 °C."_s, u"Tap water has a temperature of 0 to 60 °C."_s, u"Leitungswasser hat eine Temperatur von 0 bis 60 °C."_s, u"El agua del grifo tiene una temperatura de 0 a 60 °C."_s, u"L'acqua di rubinetto ha una temperatura da 0 a 60 °C."_s}},
    {u"error_water_below_zero"_s, {u"Het water zou onder 0 °C moeten zijn: geef de temperatuur van het leidingwater om met ijs te werken, of koel bloem of bakkerij."_s, u"L'eau devrait être sous 0 °C : indiquez la température de l'eau du robinet pour travailler avec de la glace, ou refroidissez la farine ou le fournil."_s, u"The water would have to be below 0 °C: enter the tap water temperature to work with ice, or cool the flour or the room."_s, u"Das Wasser müsste unter 0 °C haben: geben Sie die Leitungswassertemperatur an, um mit Eis zu arbeiten, oder kühlen Sie Mehl oder Raum."_s, u"El agua tendría que estar bajo 0 °C: indique la temperatura del agua del grifo para trabajar con hielo, o enfríe la harina o el obrador."_s, u"L'acqua dovrebbe essere sotto 0 °C: indica la temperatura dell'acqua di rubinetto per lavorare con il ghiaccio, o raffredda farina o laboratorio."_s}},
    {u"error_too_cold"_s, {u"Zelfs met al het water als ijs wordt het deeg niet zo koud: koel bloem of bakkerij."_s, u"Même avec toute l'eau en glace, la pâte ne sera pas si froide : refroidissez la farine ou le fournil."_s, u"Even with all the water as ice the dough will not be that cold: cool the flour or the room."_s, u"Selbst mit allem Wasser als Eis wird der Teig nicht so kalt: kühlen Sie Mehl oder Raum."_s, u"Ni con toda el agua en hielo la masa quedará tan fría: enfríe la harina o el obrador."_s, u"Anche con tutta l'acqua in ghiaccio l'impasto non sarà così freddo: raffredda farina o laboratorio."_s}},
    {u"error_water_too_hot"_s, {u"Het water zou 100 °C of heter moeten zijn: controleer de temperaturen."_s, u"L'eau devrait être à 100 °C ou plus : vérifiez les températures."_s, u"The water would have to be 100 °C or hotter: check the temperatures."_s, u"Das Wasser müsste 100 °C oder heißer sein: prüfen Sie die Temperaturen."_s, u"El agua tendría que estar a 100 °C o más: revise las temperaturas."_s, u"L'acqua dovrebbe essere a 100 °C o più: controlla le temperature."_s}},
    {u"file_error"_s, {u"Het formulebestand %1 kan niet geopend worden: %2"_s, u"Impossible d'ouvrir le fichier de formule %1 : %2"_s, u"The formula file %1 cannot be opened: %2"_s, u"Die Rezepturdatei %1 kann nicht geöffnet werden: %2"_s, u"No se puede abrir el archivo de fórmula %1: %2"_s, u"Impossibile aprire il file della formula %1: %2"_s}},
    {u"file_not_found"_s, {u"het bestaat niet."_s, u"il n'existe pas."_s, u"it does not exist."_s, u"sie existiert nicht."_s, u"no existe."_s, u"non esiste."_s}},
    {u"file_directory"_s, {u"het is een map, geen bestand."_s, u"c'est un dossier, pas un fichier."_s, u"it is a folder, not a file."_s, u"das ist ein Ordner, keine Datei."_s, u"es una carpeta, no un archivo."_s, u"è una cartella, non un file."_s}},
    {u"file_not_regular"_s, {u"het is geen gewoon bestand, maar een pijp of een apparaat."_s, u"ce n'est pas un fichier ordinaire, mais un tube ou un périphérique."_s, u"it is not an ordinary file but a pipe or a device."_s, u"das ist keine gewöhnliche Datei, sondern eine Pipe oder ein Gerät."_s, u"no es un archivo normal, sino una tubería o un dispositivo."_s, u"non è un file normale, ma una pipe o un dispositivo."_s}},
    {u"file_unreadable"_s, {u"het systeem weigert het te lezen (%1)."_s, u"le système refuse de le lire (%1)."_s, u"the system refuses to read it (%1)."_s, u"das System verweigert das Lesen (%1)."_s, u"el sistema no permite leerlo (%1)."_s, u"il sistema non permette di leggerlo (%1)."_s}},
    {u"file_empty"_s, {u"het is leeg."_s, u"il est vide."_s, u"it is empty."_s, u"sie ist leer."_s, u"está vacío."_s, u"è vuoto."_s}},
    {u"file_too_large"_s, {u"het is groter dan %1 MB, veel meer dan een formule."_s, u"il dépasse %1 Mo, bien plus qu'une formule."_s, u"it is larger than %1 MB, far more than any formula."_s, u"sie ist größer als %1 MB, weit mehr als eine Rezeptur."_s, u"ocupa más de %1 MB, mucho más que una fórmula."_s, u"supera %1 MB, molto più di una formula."_s}},
    {u"file_not_xml"_s, {u"het is geen goedgevormde XML (regel %1, kolom %2)."_s, u"ce n'est pas du XML bien formé (ligne %1, colonne %2)."_s, u"it is not well-formed XML (line %1, column %2)."_s, u"das ist kein wohlgeformtes XML (Zeile %1, Spalte %2)."_s, u"no es XML bien formado (línea %1, columna %2)."_s, u"non è XML ben formato (riga %1, colonna %2)."_s}},
    {u"file_entities"_s, {u"de entiteiten ervan groeien ver voorbij elke formule uit (regel %1, kolom %2)."_s, u"ses entités se développent bien au-delà de toute formule (ligne %1, colonne %2)."_s, u"its entities expand far beyond any formula (line %1, column %2)."_s, u"ihre Entitäten wachsen weit über jede Rezeptur hinaus (Zeile %1, Spalte %2)."_s, u"sus entidades se expanden mucho más allá de cualquier fórmula (línea %1, columna %2)."_s, u"le sue entità si espandono ben oltre qualsiasi formula (riga %1, colonna %2)."_s}},
    {u"file_not_formula"_s, {u"het is geen formulebestand."_s, u"ce n'est pas un fichier de formule."_s, u"it is not a formula file."_s, u"das ist keine Rezepturdatei."_s, u"no es un archivo de fórmula."_s, u"non è un file di formula."_s}},
    {u"file_version"_s, {u"het is een formulebestand van versie %1, die deze versie van het programma niet kan lezen."_s, u"c'est un fichier de formule en version %1, que cette version du programme ne sait pas lire."_s, u"it is a formula file of version %1, which this version of the program cannot read."_s, u"das ist eine Rezepturdatei der Version %1, die diese Programmversion nicht lesen kann."_s, u"es un archivo de fórmula de la versión %1, que esta versión del programa no puede leer."_s, u"è un file di formula della versione %1, che questa versione del programma non sa leggere."_s}},
    {u"file_no_name"_s, {u"het ingrediënt op regel %1 heeft geen naam."_s, u"l'ingrédient de la ligne %1 n'a pas de nom."_s, u"the ingredient at line %1 has no name."_s, u"die Zutat in Zeile %1 hat keinen Namen."_s, u"el ingrediente de la línea %1 no tiene nombre."_s, u"l'ingrediente alla riga %1 non ha un nome."_s}},
    {u"file_long_text"_s, {u"de tekst op regel %1 is te lang."_s, u"le texte à la ligne %1 est trop long."_s, u"the text at line %1 is too long."_s, u"der Text in Zeile %1 ist zu lang."_s, u"el texto de la línea %1 es demasiado largo."_s, u"il testo alla riga %1 è troppo lungo."_s}},
    {u"file_percent"_s, {u"het percentage van %1 ontbreekt of is geen getal van 0 of meer."_s, u"le pourcentage de %1 manque ou n'est pas un nombre égal ou supérieur à 0."_s, u"the percentage of %1 is missing or is not a number of 0 or more."_s, u"der Prozentsatz von %1 fehlt oder ist keine Zahl von 0 oder mehr."_s, u"el porcentaje de %1 falta o no es un número igual o mayor que 0."_s, u"la percentuale di %1 manca o non è un numero uguale o maggiore di 0."_s}},
    {u"file_duplicate"_s, {u"%1 staat er twee keer in."_s, u"%1 y figure deux fois."_s, u"%1 appears twice."_s, u"%1 kommt zweimal vor."_s, u"%1 aparece dos veces."_s, u"%1 compare due volte."_s}},
    {u"file_value"_s, {u"%1 is geen waarde die dit programma kan lezen."_s, u"%1 n'est pas une valeur que ce programme sait lire."_s, u"%1 is not a value this program can read."_s, u"%1 ist kein Wert, den dieses Programm lesen kann."_s, u"%1 no es un valor que este programa pueda leer."_s, u"%1 non è un valore che questo programma sa leggere."_s}},
    {u"file_composition"_s, {u"de samenstelling van %1 kan dit programma niet lezen."_s, u"ce programme ne sait pas lire la composition de %1."_s, u"the composition of %1 is not one this program can read."_s, u"die Zusammensetzung von %1 kann dieses Programm nicht lesen."_s, u"este programa no puede leer la composición de %1."_s, u"questo programma non sa leggere la composizione di %1."_s}},
    {u"file_memory"_s, {u"er is niet genoeg geheugen om het te lezen."_s, u"la mémoire ne suffit pas pour le lire."_s, u"there is not enough memory to read it."_s, u"der Speicher reicht nicht, um sie zu lesen."_s, u"no hay memoria suficiente para leerlo."_s, u"non c'è memoria sufficiente per leggerlo."_s}},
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
