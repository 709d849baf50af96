#pragma once

#include <QString>
#include <QStringDecoder>

#include <optional>
#include <string_view>

namespace corvalen {

// Makes the names a reader keeps, many to a block of memory instead of one
// allocation each: a large catalogue holds hundreds of thousands of names,
// and allocating them one at a time was a sixth of its build and of its
// memory.
//
// Each name is an ordinary QString that shares its block's data, the way a
// copy of a string shares it: a block lives while any of its names does, and
// a name that is changed while its block is shared is copied first.
//
// The one cost: a string grown from a name, `name + suffix` included, keeps
// the name's place in its block, and so takes room for the names before it
// (for a prepend, for those after it). Hence small blocks; and text kept
// long, such as a label's, is built to its size instead (row_label_text).
//
// The names are made through QString's data pointer (QString(DataPointer &&),
// QArrayData::ref), which Qt's headers define inline, fixed for Qt 6 but not
// documented; the tests of this class show how Qt treats them.
class NamePool {
public:
    NamePool();
    // Two pools filling one block would write over each other's names.
    NamePool(const NamePool &) = delete;
    NamePool &operator=(const NamePool &) = delete;

    // The name these UTF-8 bytes spell, or nothing when it is longer than
    // LONGEST_NAME characters.
    std::optional<QString> name(std::string_view utf8);

private:
    QStringPrivate block_; // holds a reference of its own, so it can be filled
    qsizetype used_ = 0;
    QStringDecoder decoder_; // stateless, to give what QString::fromUtf8 gives
};

} // namespace corvalen
