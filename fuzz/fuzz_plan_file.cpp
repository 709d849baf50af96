// The plan file's reader, with its lines' doughs, and the writer on whatever
// it reads: a plan that opens is saved, opened and saved again unchanged.

#include "catalogue/catalogue.h"
#include "formula/plan_file.h"
#include "fuzz_support.h"

#include <QFile>

using namespace corvalen;
using namespace Qt::StringLiterals;

namespace {

QByteArray bytes_of(const QString &path)
{
    QFile file(path);
    fuzzing::check(file.open(QIODevice::ReadOnly), "a written plan opens");
    return file.readAll();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const Catalogue catalogue = build_catalogue(QStringLiteral(CORVALEN_SOURCE_DATA_DIR));
    const QString path = fuzzing::write_data_file("plan.xml", data, size) + u"/plan.xml"_s;
    const PlanFileRead read = read_plan_file(path, catalogue);
    fuzzing::check(read.fault.has_value() != read.plan.has_value(), "a fault or a plan");
    if (read.fault) {
        fuzzing::check(read.doughs.empty(), "nothing half loaded");
        // What the file itself says ("%1" as its version) may stand in the
        // message; only the program's own places must all be filled.
        PlanFileRead bare = read;
        bare.fault->detail = u"detail"_s;
        bare.formula_path = u"formula.xml"_s;
        if (bare.formula_fault)
            bare.formula_fault->detail = u"detail"_s;
        const QString message = plan_file_error(u"EN"_s, path, bare);
        fuzzing::check(!message.contains(u"%1"_s) && !message.contains(u"%2"_s), "every place is filled");
        fuzzing::check(message.size() <= 2 * path.size() + 1400, "a short message");
        return 0;
    }
    fuzzing::check(read.doughs.size() == read.plan->lines.size(), "a dough for every line");
    // Every line worked, whatever the file typed into it.
    const PlanResult result = compute_plan(*read.plan, read.doughs);
    fuzzing::check(result.doughs.size() == read.plan->lines.size(), "every line worked");

    const QString once = path + u".once"_s;
    const QString twice = path + u".twice"_s;
    fuzzing::check(!write_plan_file(once, *read.plan, u"EN"_s), "what was read is written");
    const PlanFileRead again = read_plan_document(once);
    fuzzing::check(again.plan.has_value(), "what was written reads");
    fuzzing::check(!write_plan_file(twice, *again.plan, u"EN"_s), "and is written again");
    fuzzing::check(bytes_of(once) == bytes_of(twice), "the same plan");
    return 0;
}
