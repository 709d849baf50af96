#pragma once

#include <QString>
#include <QStringDecoder>

#include <optional>
#include <string_view>

namespace corvalen {

// Makes the names a reader keeps, many to a block of memory instead of one
// allocation each: a large catalogue holds hundreds of thousands of names,
// and allocating them one at a time was a sixth of its build and a fifth of
// its memory.
//
// Each name is an ordinary QString that shares its block's data, the way a
// copy of a string shares it: a block lives while any of its names does, and
// a name that is changed while its block is shared is copied first. Such a
// copy may take as much room as the block in front of the name (Qt keeps a
// shared string's offset when it grows one), hence small blocks. The names
// are made through QString's data pointer, which Qt's headers expose for
// strings built outside QString.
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
