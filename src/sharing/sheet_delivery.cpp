#include "sharing/sheet_delivery.h"

#include "catalogue/atomic_write.h"
#include "catalogue/languages.h"
#include "sharing/sheet_files.h"
#include "sharing/sheet_printing.h"
#include "widgets/desktop.h"

#include <QFile>

namespace corvalen {

using namespace Qt::StringLiterals;

namespace {

// Where the sheet goes and the title it takes: a kept temporary file under
// the title typed, or the named file under its name without ".pdf".
// Nothing, with the error box's text in *failure, when there is no place.
struct SheetTarget {
    QString path;
    QString title;
};

std::optional<SheetTarget> sheet_target(SheetDelivery how, const QString &answer, QString *failure)
{
    QString reason;
    if (how == SheetDelivery::Print) {
        // The viewer reads the file after we return, so it must outlive us.
        const std::optional<QString> temporary = kept_temporary_pdf(&reason);
        if (!temporary) {
            *failure = reason;
            return std::nullopt;
        }
        return SheetTarget{*temporary, answer};
    }
    const QString name = pdf_file_name(answer);
    const std::optional<QString> path = sheet_path(name, &reason);
    if (!path) {
        *failure = name + u'\n' + reason;
        return std::nullopt;
    }
    return SheetTarget{*path, title_for_file_name(name)};
}

} // namespace

void deliver_sheet(Desktop &desktop, QWidget *parent, const QString &language, SheetDelivery how, const QString &prompt,
    const SheetRenderer &render)
{
    const auto refuse
        = [&](const QString &message) { desktop.error(parent, text(language, u"error_title"_s), message); };
    const bool print = how == SheetDelivery::Print;
    const std::optional<QString> answer = desktop.ask_text(parent, print ? u"Print"_s : u"PDF"_s, prompt);
    if (!answer || answer->isEmpty())
        return;
    QString failure;
    const std::optional<SheetTarget> target = sheet_target(how, *answer, &failure);
    if (!target) {
        refuse(failure);
        return;
    }
    const std::optional<QByteArray> bytes = render(target->title, &failure);
    if (const std::optional<QString> reason
        = bytes ? write_atomically(target->path, *bytes, language) : std::optional<QString>(failure)) {
        if (print)
            QFile::remove(target->path); // empty, of no use to anyone
        refuse(target->path + u'\n' + *reason);
        return;
    }
    if (!print) {
        desktop.info(parent, u"PDF"_s, text(language, u"pdf_saved"_s) + u'\n' + target->path);
        return;
    }
    const RunResult result = desktop.run(parent, PRINT_OPENER, {target->path});
    // The main window was closed meanwhile and is going away: nothing to tell.
    if (result.kind == RunResult::Kind::WindowClosed)
        return;
    if (result.kind == RunResult::Kind::Exited && result.code == 0) {
        desktop.info(parent, u"Print"_s, u"PDF opened for printing: "_s + target->path);
        return;
    }
    refuse(text(language, u"print_error"_s) + u' ' + describe_failed_run(PRINT_OPENER, target->path, result));
}

} // namespace corvalen
