#include "catalogue/name_pool.h"

#include "catalogue/data_files.h"

#include <new>

namespace corvalen {

namespace {

// A block takes 1 KB with its header, room for twenty or so names.
constexpr qsizetype block_bytes = 1024;
constexpr qsizetype block_units = (block_bytes - qsizetype(sizeof(QArrayData))) / qsizetype(sizeof(char16_t));
// A longer name gets its own string, so that no block is left mostly empty.
constexpr qsizetype longest_pooled = block_units / 4;
static_assert(longest_pooled <= LONGEST_NAME, "a pooled name is never too long");

} // namespace

NamePool::NamePool() : decoder_(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless) { }

std::optional<QString> NamePool::name(std::string_view utf8)
{
    // UTF-8 takes at most three bytes per UTF-16 code unit.
    if (static_cast<qsizetype>(utf8.size()) > 3 * LONGEST_NAME)
        return std::nullopt;
    const QByteArrayView bytes(utf8.data(), static_cast<qsizetype>(utf8.size()));
    // Room for the text and the NUL that every QString ends in.
    const qsizetype room = decoder_.requiredSpace(bytes.size()) + 1;
    if (bytes.isEmpty() || room > longest_pooled) {
        QString name = QString::fromUtf8(bytes);
        if (name.size() > LONGEST_NAME)
            return std::nullopt;
        return name;
    }
    if (!block_.d_ptr() || used_ + room > block_.constAllocatedCapacity()) {
        block_ = QStringPrivate(QTypedArrayData<char16_t>::allocate(block_units));
        used_ = 0;
        if (!block_.d_ptr())
            throw std::bad_alloc();
    }
    char16_t *const start = block_.data() + used_;
    auto *const end = reinterpret_cast<char16_t *>(decoder_.appendToBuffer(reinterpret_cast<QChar *>(start), bytes));
    *end = u'\0';
    const qsizetype size = end - start;
    used_ += size + 1;
    block_.d_ptr()->ref();
    return QString(QStringPrivate(block_.d_ptr(), start, size));
}

} // namespace corvalen
