#include "catalogue/normalize.h"

#include <unicode/ustring.h>

#include <numeric>
#include <stdexcept>

namespace corvalen {

namespace {

// The length of the unit marker at i ("(g)" 3, "(ml)" 4), or 0.
qsizetype marker_at(const QString &name, qsizetype i)
{
    auto lower_at = [&](qsizetype k) { return k < name.size() ? name[k].toLower() : QChar(); };
    if (name[i] != u'(')
        return 0;
    if (lower_at(i + 1) == u'g' && lower_at(i + 2) == u')')
        return 3;
    if (lower_at(i + 1) == u'm' && lower_at(i + 2) == u'l' && lower_at(i + 3) == u')')
        return 4;
    return 0;
}

bool is_latin1(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0xff)
            return false;
    }
    return true;
}

// ICU's lower-casing in the root locale, which applies Unicode's context
// rules (a capital sigma that ends a word becomes a final sigma).
QString to_lower(QString text)
{
    // Latin-1 letters lower-case one to one and without context, so Qt's
    // tables give ICU's result without its set-up per call.
    if (is_latin1(text))
        return std::move(text).toLower(); // in place
    const auto *source = reinterpret_cast<const UChar *>(text.utf16());
    const auto length = static_cast<int32_t>(text.size());
    // Lower-casing may lengthen a text (U+0130 gives two code units).
    QString lowered(text.size() + 8, Qt::Uninitialized);
    for (int attempt = 0; attempt < 2; ++attempt) {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t written = u_strToLower(reinterpret_cast<UChar *>(lowered.data()),
            static_cast<int32_t>(lowered.size()), source, length, "", &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            lowered.resize(written);
            continue;
        }
        if (U_FAILURE(status))
            throw std::runtime_error(u_errorName(status));
        lowered.resize(written);
        return lowered;
    }
    throw std::runtime_error("lower-casing did not settle");
}

} // namespace

QString normalize_ingredient_name(const QString &name)
{
    // Written in place: the result is never longer than the name.
    QString result(name.size(), Qt::Uninitialized);
    QChar *out = result.data();
    qsizetype written = 0;
    qsizetype i = 0;
    while (i < name.size()) {
        if (const qsizetype length = marker_at(name, i)) {
            while (written > 0 && out[written - 1].isSpace())
                --written;
            i += length;
            while (i < name.size() && name[i].isSpace())
                ++i;
            continue;
        }
        out[written++] = name[i++];
    }
    result.truncate(written);
    return to_lower(std::move(result));
}

template <typename Items, typename NameOf> void NormalisedNames::append_all(const Items &items, NameOf name_of)
{
    // A normalised name is seldom longer than the name, so the text is
    // sized once instead of growing through copies of itself.
    offsets_.reserve(offsets_.size() + std::size_t(items.size()));
    text_.reserve(std::accumulate(items.begin(), items.end(), text_.size(),
        [&](qsizetype sum, const auto &item) { return sum + name_of(item).size(); }));
    for (const auto &item : items) {
        text_ += normalize_ingredient_name(name_of(item));
        offsets_.push_back(text_.size());
    }
}

NormalisedNames::NormalisedNames(const NameList &names)
{
    append_all(names, [](const QString &name) -> const QString & { return name; });
}

NormalisedNames::NormalisedNames(const std::vector<ConversionEntry> &entries)
{
    append_all(entries, [](const ConversionEntry &entry) -> const QString & { return entry.name; });
}

void NormalisedNames::index_first_positions()
{
    auto hash_at = [this](std::size_t p) { return qHash((*this)[p], PositionTable::seed()); };
    first_.clear();
    first_.reserve(size(), hash_at);
    for (std::size_t p = 0; p < size(); ++p) {
        const QStringView name = (*this)[p];
        const std::size_t hash = qHash(name, PositionTable::seed());
        if (first_.find(hash, [&](std::size_t q) { return (*this)[q] == name; }) == PositionTable::none)
            first_.insert(hash, p, hash_at);
    }
}

qsizetype NormalisedNames::first_position(QStringView name) const
{
    const std::size_t found
        = first_.find(qHash(name, PositionTable::seed()), [&](std::size_t q) { return (*this)[q] == name; });
    return found == PositionTable::none ? -1 : qsizetype(found);
}

} // namespace corvalen
