// IngredientApp's PDF, PRINT and Mail commands.

#include "catalogue/languages.h"
#include "sharing/mail_link.h"
#include "sharing/recipe_listing.h"
#include "sharing/recipe_sheet.h"
#include "sharing/sheet_delivery.h"
#include "ui/ingredient_app.h"
#include "widgets/desktop.h"

namespace corvalen {

using namespace Qt::StringLiterals;

QStringList IngredientApp::recipe_listing() const
{
    return build_recipe_listing(grid_snapshot());
}

QString IngredientApp::total_line() const
{
    // Takes the total as last displayed and sums nothing, so right after reset_values it ends in
    // "0 g".
    return build_total_line(text(language, u"total"_s), total_var.get());
}

// The recipe sheet is rendered from the grid as it stands once its name is given.
void IngredientApp::generate_pdf()
{
    deliver_sheet(desktop_, root, language, SheetDelivery::Pdf, text(language, u"pdf_prompt"_s),
        [this](const QString &title, QString *error) {
            // deliver_sheet calls this before it returns, so capturing this is enough. The title
            // it passes is the file name without ".pdf", not the raw answer.
            return render_sheet({title, recipe_listing(), total_line()}, error);
        });
}

void IngredientApp::print_document()
{
    deliver_sheet(desktop_, root, language, SheetDelivery::Print, text(language, u"print_prompt"_s),
        [this](const QString &title, QString *error) {
            return render_sheet({title, recipe_listing(), total_line()}, error);
        });
}

void IngredientApp::send_email()
{
    // No prompt comes first, so the grid is read at the moment of the command.
    const QString body = mail_body(recipe_listing(), total_line());
    // mail_link percent-encodes both parts, so the line feeds in the body travel as "%0A" and an
    // "&" in a name cannot start a new field.
    desktop_.open_link(mail_link(mail_subject(language), body));
}

} // namespace corvalen
