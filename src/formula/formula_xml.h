#pragma once

// What the program's own XML documents (formula, plan, price list) share in
// reading: the refusal of another kind of document, and one way of reading
// that turns every failure into the fault the windows put in words.

#include "catalogue/data_file_error.h"
#include "catalogue/xml_file.h"
#include "formula/formula_file.h"

#include <QString>

#include <new>
#include <optional>

namespace corvalen {

// Thrown by a reader at a root that is not its document of this version:
// nothing further is read.
struct NotThisFormat {
    FormulaFault fault;
};

// Reads path with the reader make_reader(file) returns, and hands the reader
// to take when the whole document read without a fault. A file over largest
// bytes (refused under too_large_key, its limit in MB) or empty is refused
// before it is parsed. Never throws: returns the fault that refuses the file.
template <typename MakeReader, typename Take>
std::optional<FormulaFault> read_own_document(
    const QString &path, qint64 largest, const QString &too_large_key, MakeReader make_reader, Take take)
{
    // A file with nothing but blanks and comments reads as empty; one that
    // broke after its first element as not well-formed.
    bool saw_element = false;
    try {
        XmlFile file(path);
        if (file.size() > largest)
            return FormulaFault{too_large_key, QString::number(largest / (1024 * 1024))};
        if (file.size() == 0)
            return FormulaFault{QStringLiteral("file_empty"), {}};
        auto reader = make_reader(file);
        try {
            file.read(reader);
        } catch (...) {
            saw_element = reader.saw_element();
            throw;
        }
        if (reader.fault())
            return *reader.fault();
        take(reader);
        return std::nullopt;
    } catch (const NotThisFormat &refusal) {
        return refusal.fault;
    } catch (const DataFileError &error) {
        return file_fault_of(error, saw_element);
    } catch (const std::bad_alloc &) {
        return FormulaFault{QStringLiteral("file_memory"), {}};
    }
}

} // namespace corvalen
