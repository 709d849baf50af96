// IngredientApp's PDF, PRINT and Mail commands.

#include "catalogue/languages.h"
#include "sharing/mail_link.h"
#include "sharing/recipe_listing.h"
#include "sharing/recipe_sheet.h"
#include "sharing/sheet_files.h"
#include "sharing/sheet_printing.h"
#include "ui/ingredient_app.h"
#include "widgets/desktop.h"

#include <QFile>

namespace corvalen {

using namespace Qt::StringLiterals;

namespace {

// The path and why: the system's reason, or the program's own words for a
// target that is not a file, already in the language.
QString describe_write_failure(const QString &path, const QString &reason)
{
    return path + u'\n' + reason;
}

} // namespace

QStringList IngredientApp::recipe_listing() const
{
    return build_recipe_listing(grid_snapshot());
}

QString IngredientApp::total_line() const
{
    return build_total_line(text(language, u"total"_s), total_var.get());
}

void IngredientApp::generate_pdf()
{
    const std::optional<QString> answer = desktop_.ask_text(root, u"PDF"_s, text(language, u"pdf_prompt"_s));
    if (!answer || answer->isEmpty())
        return;
    const QString name = pdf_file_name(*answer);
    QString reason;
    const std::optional<QString> path = sheet_path(name, &reason);
    if (!path) {
        show_error(describe_write_failure(name, reason));
        return;
    }
    const RecipeSheet sheet{title_for_file_name(name), recipe_listing(), total_line()};
    if (const std::optional<QString> failure = write_sheet(*path, sheet, language)) {
        show_error(describe_write_failure(*path, *failure));
        return;
    }
    desktop_.info(root, u"PDF"_s, text(language, u"pdf_saved"_s) + u'\n' + *path);
}

void IngredientApp::print_document()
{
    const std::optional<QString> title = desktop_.ask_text(root, u"Print"_s, text(language, u"print_prompt"_s));
    if (!title || title->isEmpty())
        return;

    // The viewer reads the file after we return, so it must outlive us.
    QString failure;
    const std::optional<QString> temporary = kept_temporary_pdf(&failure);
    if (!temporary) {
        show_error(failure);
        return;
    }
    const QString &path = *temporary;

    if (const std::optional<QString> reason = write_sheet(path, {*title, recipe_listing(), total_line()}, language)) {
        QFile::remove(path); // empty, of no use to anyone
        show_error(describe_write_failure(path, *reason));
        return;
    }

    const RunResult result = desktop_.run(root, PRINT_OPENER, {path});
    // The main window was closed meanwhile and is going away: nothing to tell.
    if (result.kind == RunResult::Kind::WindowClosed)
        return;
    if (result.kind == RunResult::Kind::Exited && result.code == 0) {
        desktop_.info(root, u"Print"_s, u"PDF opened for printing: "_s + path);
        return;
    }
    show_error(text(language, u"print_error"_s) + u' ' + describe_failed_run(PRINT_OPENER, path, result));
}

void IngredientApp::send_email()
{
    const QString body = mail_body(recipe_listing(), total_line());
    desktop_.open_link(mail_link(mail_subject(language), body));
}

} // namespace corvalen
