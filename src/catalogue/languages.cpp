/*
 * Holds the interface texts in six languages and looks them up by language and key. The texts are
 * written as rows, one per key with a column per language, and make_text_table turns them into
 * tables that go from language to key to text. The small functions below pick a table and a key
 * and pass them to table_text, which uses English for an unknown language. The tables are built at
 * start-up in the order in which they stand here, so the language list and the rows must come
 * before them.
 */
#include "catalogue/languages.h"

namespace corvalen {

using namespace Qt::StringLiterals;

// This order is also the column order of each TextRow: NL first, then FR, EN, DE, ES and IT.
// Moving a code here without moving the column in all the rows would show texts in the wrong
// language.
const QStringList LANGUAGES{u"NL"_s, u"FR"_s, u"EN"_s, u"DE"_s, u"ES"_s, u"IT"_s};
// The language under which the ingredient reader files each ingredient's own name; the code must
// also be in LANGUAGES, or no list would exist for it.
const QString KEY_LANGUAGE{u"NL"_s};

namespace {

// The language whose texts stand in for a code no table knows.
const QString FALLBACK_LANGUAGE{u"EN"_s};

} // namespace

TextTable make_text_table(std::span<const TextRow> rows)
{
    TextTable table;
    // Column i of a row belongs to LANGUAGES[i]. At i = 2 the language is EN, so the row "close"
    // puts "Close" in the English table. A row needs a text for every language, and when a key
    // occurs twice in the rows the later one wins.
    for (qsizetype i = 0; i < LANGUAGES.size(); ++i) {
        OrderedMap<QString, QString> texts;
        for (const TextRow &row : rows)
            texts.insert_or_assign(row.key, row.texts[i]);
        table.insert_or_assign(LANGUAGES[i], std::move(texts));
    }
    return table;
}

QString table_text(const TextTable &table, const QString &language, QStringView key)
{
    // Only the language falls back. Asking for "close" in "PT" gives the English "Close", but a
    // key that is missing from a known language's texts is not looked up in English.
    const auto *texts = table.find(language);
    if (!texts)
        texts = table.find(FALLBACK_LANGUAGE);
    // texts cannot be null here, since make_text_table gives every table an entry for each code in
    // LANGUAGES, the fallback among them.
    return texts->value(key.toString());
}

namespace {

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

// Why a file cannot be replaced or read, as the clause after "cannot be
// opened:": every file the program writes or reads is refused in these words.
const TextRow FILE_TEXT_ROWS[] = {
    {u"file_directory"_s, {u"het is een map, geen bestand."_s, u"c'est un dossier, pas un fichier."_s, u"it is a folder, not a file."_s, u"das ist ein Ordner, keine Datei."_s, u"es una carpeta, no un archivo."_s, u"è una cartella, non un file."_s}},
    {u"file_not_regular"_s, {u"het is geen gewoon bestand, maar een pijp of een apparaat."_s, u"ce n'est pas un fichier ordinaire, mais un tube ou un périphérique."_s, u"it is not an ordinary file but a pipe or a device."_s, u"das ist keine gewöhnliche Datei, sondern eine Pipe oder ein Gerät."_s, u"no es un archivo normal, sino una tubería o un dispositivo."_s, u"non è un file normale, ma una pipe o un dispositivo."_s}},
};
// clang-format on

const TextTable OTHER_TEXTS = make_text_table(OTHER_TEXT_ROWS);
// Kept apart from TEXTS, so its keys are found through file_text and not through text().
const TextTable FILE_TEXTS = make_text_table(FILE_TEXT_ROWS);

} // namespace

// Within this file the definitions above are initialised first, so the rows are ready. The order
// between source files is not fixed, so a global object elsewhere must not call text() from its
// constructor.
const TextTable TEXTS = make_text_table(TEXT_ROWS);

QString text(const QString &language, const QString &key)
{
    // The caller gets a string of its own, so DataFileError::message() can replace "{file}" and
    // "{error}" in it without changing the table.
    return table_text(TEXTS, language, key);
}

QString file_text(const QString &language, QStringView key)
{
    // Knows just the clauses that say why a file is refused, such as "file_directory". They begin
    // in lower case and end with a full stop, because they finish a sentence that the caller has
    // begun.
    return table_text(FILE_TEXTS, language, key);
}

// The order differs from that of LANGUAGES: index 0 is English here and NL there. An index into
// one list must not be used in the other; language_map leads from a display name to its code.
const QStringList LANGUAGE_DISPLAY_NAMES{
    u"English"_s, u"Français"_s, u"Nederlands"_s, u"Deutsch"_s, u"Español"_s, u"Italiano"_s};

// The keys must match the display names letter for letter, accents included. A further language
// needs an entry here, a display name above, a code in LANGUAGES and a column in all the rows.
const OrderedMap<QString, QString> language_map{
    {u"English"_s, u"EN"_s},
    {u"Français"_s, u"FR"_s},
    {u"Nederlands"_s, u"NL"_s},
    {u"Deutsch"_s, u"DE"_s},
    {u"Español"_s, u"ES"_s},
    {u"Italiano"_s, u"IT"_s},
};

// Fixed names, whatever the interface language. They equal what default_extra_name gives for NL
// with 1 to 3, and "extra 1" is also the key under which the ingredient file describes the cream.
const QStringList EXTRA_INGREDIENTS{u"extra 1"_s, u"extra 2"_s, u"extra 3"_s};

QString default_extra_name(const QString &language, int n)
{
    // The table's text ends in a space, so the number can follow directly: 2 gives "extra 2" in
    // English and "zusätzlich 2" in German. The number is not checked against the length of
    // EXTRA_INGREDIENTS.
    return table_text(OTHER_TEXTS, language, u"extra_name") + QString::number(n);
}

QString extra_name_field_name(const QString &language, int n)
{
    // Builds on the default name, so the two stay alike: for 1 it gives "extra 1, name" in English
    // and "supplémentaire 1, nom" in French.
    return default_extra_name(language, n) + u", "_s + table_text(OTHER_TEXTS, language, u"extra_name_field");
}

QString total_too_large_text(const QString &language)
{
    // Speaks of the sum of the amounts as they stand, whereas amounts_too_large_text speaks of the
    // amounts that a new total would lead to.
    return table_text(OTHER_TEXTS, language, u"total_too_large");
}

QString amounts_too_large_text(const QString &language)
{
    // Lives in OTHER_TEXTS like the other number refusals here, so text() would not find this key.
    return table_text(OTHER_TEXTS, language, u"amounts_too_large");
}

QString amounts_round_to_zero_text(const QString &language)
{
    // For a new total so small that nothing would be left after rounding; the message therefore
    // asks for a larger one.
    return table_text(OTHER_TEXTS, language, u"amounts_round_to_zero");
}

QString cream_name(const QString &language)
{
    // The name carries its unit, as in "Cream (g)". normalize_ingredient_name strips that marker,
    // which leaves "cream" for comparing.
    return table_text(OTHER_TEXTS, language, u"cream_name");
}

QString mail_subject(const QString &language)
{
    // A bare word without a recipe title, such as "recipe" or "ricetta"; the German one has a
    // capital because it is a noun.
    return table_text(OTHER_TEXTS, language, u"mail_subject");
}

} // namespace corvalen
