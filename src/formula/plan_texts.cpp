#include "formula/plan_texts.h"

#include "catalogue/languages.h"
#include "formula/formula_texts.h"

namespace corvalen {

using namespace Qt::StringLiterals;

namespace {

// clang-format off
const TextRow PLAN_TEXT_ROWS[] = {
    // Refusals of the figures
    {u"plan_error_no_products"_s, {u"Geef minstens één product van dit deeg."_s, u"Indiquez au moins un produit de cette pâte."_s, u"Enter at least one product of this dough."_s, u"Geben Sie mindestens ein Erzeugnis aus diesem Teig an."_s, u"Indique al menos un producto de esta masa."_s, u"Indica almeno un prodotto di questo impasto."_s}},
    {u"plan_error_no_dough"_s, {u"Dit deeg is niet geladen of bevat niets."_s, u"Cette pâte n'est pas chargée ou ne contient rien."_s, u"This dough is not loaded or holds nothing."_s, u"Dieser Teig ist nicht geladen oder enthält nichts."_s, u"Esta masa no está cargada o no contiene nada."_s, u"Questo impasto non è caricato o non contiene nulla."_s}},
    {u"plan_error_oven_time"_s, {u"Geef het ovenuur als 06:30."_s, u"Indiquez l'heure d'enfournement comme 06:30."_s, u"Enter the oven time as 06:30."_s, u"Geben Sie die Ofenzeit als 06:30 an."_s, u"Indique la hora de horno como 06:30."_s, u"Indica l'ora di infornata come 06:30."_s}},
    {u"plan_error_stage_time"_s, {u"Een staptijd is een getal van 0 tot anderhalve dag."_s, u"Une durée d'étape est un nombre de 0 à un jour et demi."_s, u"A step's time is a number from 0 to a day and a half."_s, u"Eine Schrittdauer ist eine Zahl von 0 bis anderthalb Tage."_s, u"La duración de un paso es un número de 0 a un día y medio."_s, u"La durata di una fase è un numero da 0 a un giorno e mezzo."_s}},
    {u"plan_error_levain_need"_s, {u"De desem die de degen vragen valt niet te berekenen."_s, u"Le levain que demandent les pâtes ne peut pas être calculé."_s, u"The levain the doughs take cannot be calculated."_s, u"Der Sauerteig, den die Teige brauchen, lässt sich nicht berechnen."_s, u"La masa madre que piden las masas no se puede calcular."_s, u"Il lievito madre richiesto dagli impasti non si può calcolare."_s}},
    {u"plan_error_levain_stages"_s, {u"De desem wordt in 1 tot 3 trappen opgebouwd."_s, u"Le levain se construit en 1 à 3 étapes."_s, u"The levain is built in 1 to 3 stages."_s, u"Der Sauerteig wird in 1 bis 3 Stufen geführt."_s, u"La masa madre se construye en 1 a 3 etapas."_s, u"Il lievito madre si costruisce in 1 a 3 fasi."_s}},
    {u"plan_error_overage"_s, {u"De marge is een percentage van 0 tot 100."_s, u"La marge est un pourcentage de 0 à 100."_s, u"The overage is a percentage from 0 to 100."_s, u"Der Zuschlag ist ein Prozentsatz von 0 bis 100."_s, u"El excedente es un porcentaje de 0 a 100."_s, u"Il margine è una percentuale da 0 a 100."_s}},
    {u"plan_error_levain_hydration"_s, {u"De hydratatie van de moederdesem is een getal van 0 tot 1000."_s, u"L'hydratation du levain-chef est un nombre de 0 à 1000."_s, u"The mother starter's hydration is a number from 0 to 1000."_s, u"Die Hydratation des Anstellguts ist eine Zahl von 0 bis 1000."_s, u"La hidratación de la masa madre de origen es un número de 0 a 1000."_s, u"L'idratazione della pasta madre è un numero da 0 a 1000."_s}},
    {u"plan_error_levain_ratio"_s, {u"Elke trap heeft een verhouding ent : bloem : water, met ent en bloem boven 0."_s, u"Chaque étape a un rapport levain : farine : eau, levain et farine au-dessus de 0."_s, u"Each stage has a ratio seed : flour : water, with seed and flour above 0."_s, u"Jede Stufe hat ein Verhältnis Anstellgut : Mehl : Wasser, Anstellgut und Mehl über 0."_s, u"Cada etapa tiene una proporción masa madre : harina : agua, con masa madre y harina mayores que 0."_s, u"Ogni fase ha un rapporto lievito : farina : acqua, con lievito e farina sopra 0."_s}},
    {u"plan_error_levain_hours"_s, {u"De uren van een trap zijn een getal van 0 tot 72."_s, u"Les heures d'une étape sont un nombre de 0 à 72."_s, u"A stage's hours are a number from 0 to 72."_s, u"Die Stunden einer Stufe sind eine Zahl von 0 bis 72."_s, u"Las horas de una etapa son un número de 0 a 72."_s, u"Le ore di una fase sono un numero da 0 a 72."_s}},
    // The plan file
    {u"plan_file_error"_s, {u"Het planbestand %1 kan niet geopend worden: %2"_s, u"Impossible d'ouvrir le fichier de plan %1 : %2"_s, u"The plan file %1 cannot be opened: %2"_s, u"Die Plandatei %1 kann nicht geöffnet werden: %2"_s, u"No se puede abrir el archivo de plan %1: %2"_s, u"Impossibile aprire il file del piano %1: %2"_s}},
    {u"file_not_plan"_s, {u"het is geen productieplan."_s, u"ce n'est pas un plan de production."_s, u"it is not a production plan."_s, u"das ist kein Produktionsplan."_s, u"no es un plan de producción."_s, u"non è un piano di produzione."_s}},
    {u"file_plan_version"_s, {u"het is een productieplan van versie %1, die deze versie van het programma niet kan lezen."_s, u"c'est un plan de production en version %1, que cette version du programme ne sait pas lire."_s, u"it is a production plan of version %1, which this version of the program cannot read."_s, u"das ist ein Produktionsplan der Version %1, die diese Programmversion nicht lesen kann."_s, u"es un plan de producción de la versión %1, que esta versión del programa no sabe leer."_s, u"è un piano di produzione della versione %1, che questa versione del programma non sa leggere."_s}},
    {u"file_plan_too_large"_s, {u"het is groter dan %1 MB, veel meer dan een productieplan."_s, u"il dépasse %1 Mo, bien plus qu'un plan de production."_s, u"it is larger than %1 MB, far more than any production plan."_s, u"sie ist größer als %1 MB, weit mehr als ein Produktionsplan."_s, u"supera %1 MB, mucho más que un plan de producción."_s, u"supera %1 MB, molto più di un piano di produzione."_s}},
    {u"file_plan_recipe"_s, {u"het recept %1 bestaat niet in dit programma."_s, u"la recette %1 n'existe pas dans ce programme."_s, u"the recipe %1 is not one of this program's."_s, u"das Rezept %1 gibt es in diesem Programm nicht."_s, u"la receta %1 no existe en este programa."_s, u"la ricetta %1 non esiste in questo programma."_s}},
    {u"file_plan_no_source"_s, {u"het deeg op regel %1 noemt geen recept en geen formulebestand."_s, u"la pâte de la ligne %1 ne nomme ni recette ni fichier de formule."_s, u"the dough at line %1 names no recipe and no formula file."_s, u"der Teig in Zeile %1 nennt weder Rezept noch Rezepturdatei."_s, u"la masa de la línea %1 no nombra receta ni archivo de fórmula."_s, u"l'impasto alla riga %1 non indica né ricetta né file di formula."_s}},
    {u"file_plan_too_many"_s, {u"het bevat meer degen, producten of desemtrappen dan een plan bewaart (regel %1)."_s, u"il contient plus de pâtes, de produits ou d'étapes de levain qu'un plan n'en garde (ligne %1)."_s, u"it holds more doughs, products or levain stages than a plan keeps (line %1)."_s, u"sie enthält mehr Teige, Erzeugnisse oder Sauerteigstufen, als ein Plan aufnimmt (Zeile %1)."_s, u"contiene más masas, productos o etapas de masa madre de los que guarda un plan (línea %1)."_s, u"contiene più impasti, prodotti o fasi di lievito di quanti ne conservi un piano (riga %1)."_s}},
    {u"plan_formula_fault"_s, {u"het formulebestand %1 ervan kan niet geopend worden: %2"_s, u"son fichier de formule %1 ne peut pas être ouvert : %2"_s, u"its formula file %1 cannot be opened: %2"_s, u"ihre Rezepturdatei %1 kann nicht geöffnet werden: %2"_s, u"su archivo de fórmula %1 no se puede abrir: %2"_s, u"il suo file di formula %1 non si può aprire: %2"_s}},
    {u"plan_formula_no_dough"_s, {u"het formulebestand %1 ervan geeft geen deeg."_s, u"son fichier de formule %1 ne donne aucune pâte."_s, u"its formula file %1 gives no dough."_s, u"ihre Rezepturdatei %1 ergibt keinen Teig."_s, u"su archivo de fórmula %1 no da ninguna masa."_s, u"il suo file di formula %1 non dà alcun impasto."_s}},
};
// clang-format on

} // namespace

QString plan_text(const QString &language, QStringView key)
{
    static const TextTable PLAN_TEXTS = make_text_table(PLAN_TEXT_ROWS);
    const QString text = table_text(PLAN_TEXTS, language, key);
    return text.isEmpty() ? formula_text(language, key) : text;
}

} // namespace corvalen
