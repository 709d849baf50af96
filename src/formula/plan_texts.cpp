/*
 * Holds the wording of the production plan, from window labels and timeline steps to refusals and
 * plan file errors, and finds a text by key and language. Each row is a key and its six texts in
 * one fixed order: Dutch, French, English, German, Spanish, Italian. A text put in another place
 * in its row would show up under the wrong language. plan_text turns the rows into a lookup table
 * on first use and passes on to formula_text what it does not find, so callers can use one
 * function for both sets of keys.
 */
#include "formula/plan_texts.h"

#include "catalogue/languages.h"
#include "formula/formula_texts.h"

namespace corvalen {

using namespace Qt::StringLiterals;

namespace {

// clang-format off
const TextRow PLAN_TEXT_ROWS[] = {
    // The window
    {u"save_sheet_btn"_s, {u"Planblad (PDF)"_s, u"Fiche du plan (PDF)"_s, u"Plan sheet (PDF)"_s, u"Planblatt (PDF)"_s, u"Hoja del plan (PDF)"_s, u"Foglio del piano (PDF)"_s}},
    {u"print_sheet_btn"_s, {u"Planblad afdrukken"_s, u"Imprimer la fiche du plan"_s, u"Print the plan sheet"_s, u"Planblatt drucken"_s, u"Imprimir la hoja del plan"_s, u"Stampa il foglio del piano"_s}},
    {u"plan_sheet_prompt"_s, {u"Naam van het planblad (bestandsnaam) :"_s, u"Nom de la fiche du plan (nom du fichier) :"_s, u"Name of the plan sheet (file name) :"_s, u"Name des Planblatts (Dateiname) :"_s, u"Nombre de la hoja del plan (nombre del archivo) :"_s, u"Nome del foglio del piano (nome del file) :"_s}},
    {u"plan_sheet_print_prompt"_s, {u"Titel van het planblad :"_s, u"Titre de la fiche du plan :"_s, u"Title of the plan sheet :"_s, u"Titel des Planblatts :"_s, u"Título de la hoja del plan :"_s, u"Titolo del foglio del piano :"_s}},
    {u"dough_heading"_s, {u"%1: %2 g te kneden, %3 kneedbeurt(en)"_s, u"%1 : %2 g à pétrir, %3 pétrissée(s)"_s, u"%1: %2 g to mix, %3 load(s)"_s, u"%1: %2 g zu kneten, %3 Knetung(en)"_s, u"%1: %2 g a amasar, %3 amasada(s)"_s, u"%1: %2 g da impastare, %3 impastata/e"_s}},
    {u"plan_window"_s, {u"Productieplan"_s, u"Plan de production"_s, u"Production plan"_s, u"Produktionsplan"_s, u"Plan de producción"_s, u"Piano di produzione"_s}},
    {u"plan_menu_item"_s, {u"Productieplan…"_s, u"Plan de production…"_s, u"Production plan…"_s, u"Produktionsplan…"_s, u"Plan de producción…"_s, u"Piano di produzione…"_s}},
    {u"add_line_btn"_s, {u"Deeg toevoegen"_s, u"Ajouter une pâte"_s, u"Add a dough"_s, u"Teig hinzufügen"_s, u"Añadir una masa"_s, u"Aggiungi un impasto"_s}},
    {u"remove_line_btn"_s, {u"Deeg verwijderen"_s, u"Retirer la pâte"_s, u"Remove the dough"_s, u"Teig entfernen"_s, u"Quitar la masa"_s, u"Rimuovi l'impasto"_s}},
    {u"open_plan_btn"_s, {u"Plan openen…"_s, u"Ouvrir un plan…"_s, u"Open a plan…"_s, u"Plan öffnen…"_s, u"Abrir un plan…"_s, u"Apri un piano…"_s}},
    {u"save_plan_btn"_s, {u"Plan bewaren…"_s, u"Enregistrer le plan…"_s, u"Save the plan…"_s, u"Plan speichern…"_s, u"Guardar el plan…"_s, u"Salva il piano…"_s}},
    {u"open_plan_title"_s, {u"Productieplan openen"_s, u"Ouvrir un plan de production"_s, u"Open a production plan"_s, u"Produktionsplan öffnen"_s, u"Abrir un plan de producción"_s, u"Apri un piano di produzione"_s}},
    {u"save_plan_title"_s, {u"Productieplan bewaren"_s, u"Enregistrer le plan de production"_s, u"Save the production plan"_s, u"Produktionsplan speichern"_s, u"Guardar el plan de producción"_s, u"Salva il piano di produzione"_s}},
    {u"plan_file_filter"_s, {u"Productieplannen (*.xml)"_s, u"Plans de production (*.xml)"_s, u"Production plans (*.xml)"_s, u"Produktionspläne (*.xml)"_s, u"Planes de producción (*.xml)"_s, u"Piani di produzione (*.xml)"_s}},
    {u"plan_default_name"_s, {u"productieplan.xml"_s, u"plan-de-production.xml"_s, u"production-plan.xml"_s, u"produktionsplan.xml"_s, u"plan-de-produccion.xml"_s, u"piano-di-produzione.xml"_s}},
    {u"formulas_folder"_s, {u"Map met formules :"_s, u"Dossier des formules :"_s, u"Formulas folder :"_s, u"Ordner der Rezepturen :"_s, u"Carpeta de fórmulas :"_s, u"Cartella delle formule :"_s}},
    {u"dough"_s, {u"Deeg :"_s, u"Pâte :"_s, u"Dough :"_s, u"Teig :"_s, u"Masa :"_s, u"Impasto :"_s}},
    {u"mixer"_s, {u"Kneedmachine :"_s, u"Pétrin :"_s, u"Mixer :"_s, u"Kneter :"_s, u"Amasadora :"_s, u"Impastatrice :"_s}},
    {u"oven_time"_s, {u"In de oven om :"_s, u"Enfournement à :"_s, u"Into the oven at :"_s, u"In den Ofen um :"_s, u"Al horno a las :"_s, u"In forno alle :"_s}},
    {u"line_box"_s, {u"Deeg en bestelling"_s, u"Pâte et commande"_s, u"Dough and order"_s, u"Teig und Bestellung"_s, u"Masa y pedido"_s, u"Impasto e ordine"_s}},
    {u"col_product"_s, {u"Product"_s, u"Produit"_s, u"Product"_s, u"Erzeugnis"_s, u"Producto"_s, u"Prodotto"_s}},
    {u"col_pieces"_s, {u"Stuks"_s, u"Pièces"_s, u"Pieces"_s, u"Stück"_s, u"Piezas"_s, u"Pezzi"_s}},
    {u"col_weight"_s, {u"Gewicht (g)"_s, u"Poids (g)"_s, u"Weight (g)"_s, u"Gewicht (g)"_s, u"Peso (g)"_s, u"Peso (g)"_s}},
    {u"col_dough_piece"_s, {u"Deegstuk"_s, u"Pâton"_s, u"Dough piece"_s, u"Teigling"_s, u"Pieza de masa"_s, u"Pezzo di pasta"_s}},
    {u"col_bake_loss"_s, {u"Bakverlies (%)"_s, u"Perte à la cuisson (%)"_s, u"Bake loss (%)"_s, u"Backverlust (%)"_s, u"Merma de cocción (%)"_s, u"Calo di cottura (%)"_s}},
    {u"add_product_btn"_s, {u"Product toevoegen"_s, u"Ajouter un produit"_s, u"Add a product"_s, u"Erzeugnis hinzufügen"_s, u"Añadir un producto"_s, u"Aggiungi un prodotto"_s}},
    {u"remove_product_btn"_s, {u"Product verwijderen"_s, u"Retirer le produit"_s, u"Remove the product"_s, u"Erzeugnis entfernen"_s, u"Quitar el producto"_s, u"Rimuovi il prodotto"_s}},
    {u"times_box"_s, {u"Tijden (minuten, leeg: die van het soort deeg)"_s, u"Durées (minutes, vide : celles du type de pâte)"_s, u"Times (minutes, empty: the kind's)"_s, u"Zeiten (Minuten, leer: die der Teigart)"_s, u"Tiempos (minutos, vacío: los del tipo de masa)"_s, u"Tempi (minuti, vuoto: quelli del tipo di impasto)"_s}},
    {u"mixing_time"_s, {u"Kneden per beurt :"_s, u"Pétrissage par pétrissée :"_s, u"Mixing per load :"_s, u"Kneten je Knetung :"_s, u"Amasado por amasada :"_s, u"Impasto per impastata :"_s}},
    {u"bulk_time"_s, {u"Bulkrijs :"_s, u"Pointage :"_s, u"Bulk fermentation :"_s, u"Stockgare :"_s, u"Fermentación en bloque :"_s, u"Puntata :"_s}},
    {u"dividing_time"_s, {u"Afwegen :"_s, u"Division :"_s, u"Dividing :"_s, u"Abwiegen :"_s, u"División :"_s, u"Spezzatura :"_s}},
    {u"shaping_time"_s, {u"Opmaken en rusten :"_s, u"Façonnage et détente :"_s, u"Shaping and bench rest :"_s, u"Formen und Zwischengare :"_s, u"Formado y reposo :"_s, u"Formatura e riposo :"_s}},
    {u"proof_time"_s, {u"Narijs :"_s, u"Apprêt :"_s, u"Final proof :"_s, u"Stückgare :"_s, u"Fermentación final :"_s, u"Lievitazione finale :"_s}},
    {u"bake_time"_s, {u"Bakken :"_s, u"Cuisson :"_s, u"Bake :"_s, u"Backen :"_s, u"Horneado :"_s, u"Cottura :"_s}},
    {u"preferment_hours"_s, {u"Voordeeg (uren) :"_s, u"Préferment (heures) :"_s, u"Pre-ferment (hours) :"_s, u"Vorteig (Stunden) :"_s, u"Prefermento (horas) :"_s, u"Prefermento (ore) :"_s}},
    {u"levain_box"_s, {u"De desem van de dag"_s, u"Le levain du jour"_s, u"The day's levain"_s, u"Der Sauerteig des Tages"_s, u"La masa madre del día"_s, u"Il lievito madre del giorno"_s}},
    {u"overage"_s, {u"Marge (%) :"_s, u"Marge (%) :"_s, u"Overage (%) :"_s, u"Zuschlag (%) :"_s, u"Excedente (%) :"_s, u"Margine (%) :"_s}},
    {u"mother_hydration"_s, {u"Hydratatie moederdesem (%) :"_s, u"Hydratation du levain-chef (%) :"_s, u"Mother starter hydration (%) :"_s, u"Hydratation des Anstellguts (%) :"_s, u"Hidratación de la masa madre de origen (%) :"_s, u"Idratazione della pasta madre (%) :"_s}},
    {u"keep_back_check"_s, {u"Ent achterhouden voor morgen"_s, u"Garder le chef pour demain"_s, u"Keep the seed back for tomorrow"_s, u"Anstellgut für morgen zurückbehalten"_s, u"Guardar la masa madre para mañana"_s, u"Tenere da parte la pasta madre per domani"_s}},
    {u"stage"_s, {u"Trap %1 (ent : bloem : water, uren, °C) :"_s, u"Étape %1 (levain : farine : eau, heures, °C) :"_s, u"Stage %1 (seed : flour : water, hours, °C) :"_s, u"Stufe %1 (Anstellgut : Mehl : Wasser, Stunden, °C) :"_s, u"Etapa %1 (masa madre : harina : agua, horas, °C) :"_s, u"Fase %1 (lievito : farina : acqua, ore, °C) :"_s}},
    {u"stage_figures"_s, {u"Trap %1: %2 g ent, %3 g bloem, %4 g water, hydratatie %5 %"_s, u"Étape %1 : %2 g de levain, %3 g de farine, %4 g d'eau, hydratation %5 %"_s, u"Stage %1: %2 g seed, %3 g flour, %4 g water, hydration %5 %"_s, u"Stufe %1: %2 g Anstellgut, %3 g Mehl, %4 g Wasser, Hydratation %5 %"_s, u"Etapa %1: %2 g de masa madre, %3 g de harina, %4 g de agua, hidratación %5 %"_s, u"Fase %1: %2 g di lievito, %3 g di farina, %4 g di acqua, idratazione %5 %"_s}},
    {u"levain_figures"_s, {u"Desem: %1 g voor de degen, %2 g opgebouwd, %3 g achtergehouden"_s, u"Levain : %1 g pour les pâtes, %2 g construits, %3 g gardés"_s, u"Levain: %1 g for the doughs, %2 g built, %3 g kept back"_s, u"Sauerteig: %1 g für die Teige, %2 g geführt, %3 g zurückbehalten"_s, u"Masa madre: %1 g para las masas, %2 g construidos, %3 g guardados"_s, u"Lievito madre: %1 g per gli impasti, %2 g costruiti, %3 g tenuti da parte"_s}},
    {u"tab_timeline"_s, {u"Tijdschema"_s, u"Horaire"_s, u"Timeline"_s, u"Zeitplan"_s, u"Horario"_s, u"Orario"_s}},
    {u"tab_weigh_up"_s, {u"Afweeglijst"_s, u"Pesée"_s, u"Weigh-up"_s, u"Abwiegeliste"_s, u"Pesada"_s, u"Pesata"_s}},
    {u"tab_doughs"_s, {u"Degen"_s, u"Pâtes"_s, u"Doughs"_s, u"Teige"_s, u"Masas"_s, u"Impasti"_s}},
    {u"col_day"_s, {u"Dag"_s, u"Jour"_s, u"Day"_s, u"Tag"_s, u"Día"_s, u"Giorno"_s}},
    {u"col_time"_s, {u"Uur"_s, u"Heure"_s, u"Time"_s, u"Uhrzeit"_s, u"Hora"_s, u"Ora"_s}},
    {u"col_dough"_s, {u"Deeg"_s, u"Pâte"_s, u"Dough"_s, u"Teig"_s, u"Masa"_s, u"Impasto"_s}},
    {u"col_step"_s, {u"Stap"_s, u"Étape"_s, u"Step"_s, u"Schritt"_s, u"Paso"_s, u"Fase"_s}},
    {u"col_when"_s, {u"Wanneer"_s, u"Quand"_s, u"When"_s, u"Wann"_s, u"Cuándo"_s, u"Quando"_s}},
    {u"col_amount"_s, {u"Hoeveelheid"_s, u"Quantité"_s, u"Amount"_s, u"Menge"_s, u"Cantidad"_s, u"Quantità"_s}},
    {u"col_to_mix"_s, {u"Te kneden (g)"_s, u"À pétrir (g)"_s, u"To mix (g)"_s, u"Zu kneten (g)"_s, u"A amasar (g)"_s, u"Da impastare (g)"_s}},
    {u"col_loads"_s, {u"Kneedbeurten"_s, u"Pétrissées"_s, u"Loads"_s, u"Knetungen"_s, u"Amasadas"_s, u"Impastate"_s}},
    {u"col_water"_s, {u"Water (°C)"_s, u"Eau (°C)"_s, u"Water (°C)"_s, u"Wasser (°C)"_s, u"Agua (°C)"_s, u"Acqua (°C)"_s}},
    {u"col_levain"_s, {u"Desem (g)"_s, u"Levain (g)"_s, u"Levain (g)"_s, u"Sauerteig (g)"_s, u"Masa madre (g)"_s, u"Lievito madre (g)"_s}},
    {u"col_note"_s, {u"Opmerking"_s, u"Remarque"_s, u"Note"_s, u"Hinweis"_s, u"Nota"_s, u"Nota"_s}},
    {u"the_day"_s, {u"de dag zelf"_s, u"le jour même"_s, u"the day"_s, u"am Tag selbst"_s, u"el mismo día"_s, u"il giorno stesso"_s}},
    {u"day_before"_s, {u"de dag ervoor"_s, u"la veille"_s, u"the day before"_s, u"am Vortag"_s, u"el día anterior"_s, u"il giorno prima"_s}},
    {u"days_before"_s, {u"%1 dagen ervoor"_s, u"%1 jours avant"_s, u"%1 days before"_s, u"%1 Tage vorher"_s, u"%1 días antes"_s, u"%1 giorni prima"_s}},
    {u"step_levain"_s, {u"Desem, trap %1"_s, u"Levain, étape %1"_s, u"Levain, stage %1"_s, u"Sauerteig, Stufe %1"_s, u"Masa madre, etapa %1"_s, u"Lievito madre, fase %1"_s}},
    {u"step_preferment"_s, {u"Voordeeg aanzetten"_s, u"Préparer le préferment"_s, u"Build the pre-ferment"_s, u"Vorteig ansetzen"_s, u"Preparar el prefermento"_s, u"Preparare il prefermento"_s}},
    {u"step_mixing"_s, {u"Kneden"_s, u"Pétrissage"_s, u"Mixing"_s, u"Kneten"_s, u"Amasado"_s, u"Impasto"_s}},
    {u"step_bulk"_s, {u"Bulkrijs"_s, u"Pointage"_s, u"Bulk fermentation"_s, u"Stockgare"_s, u"Fermentación en bloque"_s, u"Puntata"_s}},
    {u"step_dividing"_s, {u"Afwegen"_s, u"Division"_s, u"Dividing"_s, u"Abwiegen"_s, u"División"_s, u"Spezzatura"_s}},
    {u"step_shaping"_s, {u"Opmaken en rusten"_s, u"Façonnage et détente"_s, u"Shaping and bench rest"_s, u"Formen und Zwischengare"_s, u"Formado y reposo"_s, u"Formatura e riposo"_s}},
    {u"step_proof"_s, {u"Narijs"_s, u"Apprêt"_s, u"Final proof"_s, u"Stückgare"_s, u"Fermentación final"_s, u"Lievitazione finale"_s}},
    {u"step_bake"_s, {u"Bakken"_s, u"Cuisson"_s, u"Bake"_s, u"Backen"_s, u"Horneado"_s, u"Cottura"_s}},
    {u"mixer_clash"_s, {u"Kneedmachine %1: %2 en %3 tegelijk"_s, u"Pétrin %1 : %2 et %3 en même temps"_s, u"Mixer %1: %2 and %3 at once"_s, u"Kneter %1: %2 und %3 gleichzeitig"_s, u"Amasadora %1: %2 y %3 a la vez"_s, u"Impastatrice %1: %2 e %3 insieme"_s}},
    {u"when_evening"_s, {u"Avond: opbouw"_s, u"La veille : levains et préferments"_s, u"Evening: builds"_s, u"Vorabend: Vorstufen"_s, u"La víspera: prefermentos"_s, u"La sera: prefermenti"_s}},
    {u"when_morning"_s, {u"Ochtend: kneden"_s, u"Le matin : pétrissage"_s, u"Morning: mixes"_s, u"Morgen: Kneten"_s, u"La mañana: amasado"_s, u"Il mattino: impasti"_s}},
    {u"levain_flour"_s, {u"Bloem voor de desem (g)"_s, u"Farine du levain (g)"_s, u"Levain flour (g)"_s, u"Mehl für den Sauerteig (g)"_s, u"Harina de la masa madre (g)"_s, u"Farina del lievito madre (g)"_s}},
    {u"levain_water"_s, {u"Water voor de desem (g)"_s, u"Eau du levain (g)"_s, u"Levain water (g)"_s, u"Wasser für den Sauerteig (g)"_s, u"Agua de la masa madre (g)"_s, u"Acqua del lievito madre (g)"_s}},
    {u"mother_starter"_s, {u"Moederdesem (g)"_s, u"Levain-chef (g)"_s, u"Mother starter (g)"_s, u"Anstellgut (g)"_s, u"Masa madre de origen (g)"_s, u"Pasta madre (g)"_s}},
    {u"error_formulas_folder"_s, {u"De map %1 kan niet gelezen worden."_s, u"Le dossier %1 ne peut pas être lu."_s, u"The folder %1 cannot be read."_s, u"Der Ordner %1 kann nicht gelesen werden."_s, u"No se puede leer la carpeta %1."_s, u"Impossibile leggere la cartella %1."_s}},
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

// Returns the text with its %1, %2 marks still in place; the caller fills them in. The marks have
// to agree across a row's six texts, as the same values go into each. Some texts are built to be
// nested: the file_ reasons start in lower case and end with a full stop because they go into %2
// of plan_file_error, as in "The plan file monday.xml cannot be opened: it is not a production
// plan." A limit written out in a refusal, such as 1 to 3 stages or 0 to 72 hours, is plain
// wording in six languages and does not follow a change to the check behind it.
QString plan_text(const QString &language, QStringView key)
{
    // Built from the rows on the first call and kept for the rest of the run, so later calls only
    // look up. C++ initialises a local static once even if several threads arrive together, so no
    // lock is needed here.
    static const TextTable PLAN_TEXTS = make_text_table(PLAN_TEXT_ROWS);
    // The plan's own rows are asked first, so a key that formula_text also knows gets the plan's
    // wording here. A new row with such a key changes what plan_text returns for it and leaves
    // formula_text as it was.
    const QString text = table_text(PLAN_TEXTS, language, key);
    // An empty text counts as not found, so a row left blank in a language is not shown blank from
    // here but sought under the same key in formula_text. This also lets a PlanFileRead fault,
    // whose key is meant for plan_text, name a reason that has no row above. For a key neither
    // table has, the result is whatever formula_text gives.
    return text.isEmpty() ? formula_text(language, key) : text;
}

} // namespace corvalen
