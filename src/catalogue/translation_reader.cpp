#include "catalogue/translation_reader.h"

#include "catalogue/languages.h"
#include "catalogue/numbers.h"

#include <QStringDecoder>
#include <QVarLengthArray>

#include <cstring>

namespace corvalen {

using namespace Qt::StringLiterals;

LanguageLists empty_language_lists()
{
    LanguageLists lists;
    for (const QString &language : LANGUAGES)
        lists.insert_or_assign(language, {});
    return lists;
}

std::optional<double> number_from_utf8(const char *utf8)
{
    // Short ASCII values, which nearly all are, are read without a copy on
    // the heap.
    const std::size_t length = std::strlen(utf8);
    QVarLengthArray<char16_t, 64> ascii;
    for (std::size_t i = 0; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte > 0x7f || ascii.size() == 64)
            return read_data_number(QString::fromUtf8(utf8, static_cast<qsizetype>(length)));
        ascii.append(char16_t(byte));
    }
    return read_data_number(QStringView(ascii.data(), ascii.size()));
}

std::optional<QString> name_from_utf8(std::string_view utf8)
{
    // A character takes at most four bytes.
    if (static_cast<qsizetype>(utf8.size()) > 4 * LONGEST_NAME)
        return std::nullopt;
    // A byte-order mark that begins a name is part of it: Qt's decoding drops
    // one unless told to convert it.
    QStringDecoder decoder(
        QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString name = decoder.decode(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
    if (name.size() > LONGEST_NAME && QStringView(name).toUcs4().size() > LONGEST_NAME)
        return std::nullopt;
    return name;
}

std::optional<QString> NameBlocks::name(std::string_view utf8)
{
    // Longer names are rare; a block holds the common ones, of a few dozen
    // characters, a hundred at a time.
    constexpr qsizetype block_chars = 2000;
    constexpr qsizetype longest_shared = 200;
    const auto bytes = static_cast<qsizetype>(utf8.size());
    if (bytes > longest_shared)
        return name_from_utf8(utf8);
    // A UTF-8 byte gives at most one UTF-16 unit, and each name ends in a
    // '\0' as QString's own data does.
    if (block_.isNull() || block_chars - used_ < bytes + 1) {
        block_ = QString(block_chars, Qt::Uninitialized);
        used_ = 0;
    }
    QString::DataPointer &block = block_.data_ptr();
    QChar *start = reinterpret_cast<QChar *>(block.data()) + used_;
    QStringDecoder decoder(
        QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QChar *end = decoder.appendToBuffer(start, QByteArrayView(utf8.data(), bytes));
    *end = QChar(u'\0');
    const qsizetype length = end - start;
    used_ += length + 1;
    block.d_ptr()->ref();
    return QString(QString::DataPointer(block.d_ptr(), reinterpret_cast<char16_t *>(start), length));
}

QString too_long_name(qint64 line)
{
    return u"the name at line %1 is longer than %2 characters"_s.arg(line).arg(LONGEST_NAME);
}

TranslationReader::TranslationReader(XmlFile &file, LanguageLists &lists) : file_(file)
{
    for (std::size_t i = 0; i < lists_.size(); ++i) {
        lists_[i] = lists.find(LANGUAGES[qsizetype(i)]);
        codes_[i] = LANGUAGES[qsizetype(i)].toStdString();
    }
}

void TranslationReader::start(int depth, const char *name, const XmlAttributes &attributes)
{
    if (depth == 3) {
        in_translations_ = is_named(name, "translations");
        return;
    }
    if (depth == 4 && in_translations_ && is_named(name, "translation")) {
        const char *value = attributes.value("lang");
        if (!value)
            return;
        const std::string_view language(value);
        for (std::size_t i = 0; i < lists_.size(); ++i) {
            if (language == codes_[i]) {
                gathering_for_ = lists_[i];
                text_.clear();
                file_.gather_text(true);
                return;
            }
        }
        return;
    }
    // The text stops at the translation's first child element.
    if (depth == 5 && gathering_for_)
        file_.gather_text(false);
}

void TranslationReader::end(int depth)
{
    if (depth == 3) {
        in_translations_ = false;
    } else if (depth == 4 && gathering_for_) {
        file_.gather_text(false);
        if (std::optional<QString> name = names_.name(text_)) {
            gathering_for_->append(std::move(*name));
        } else {
            file_.fault(too_long_name(file_.line()));
            gathering_for_->append(QString());
        }
        gathering_for_ = nullptr;
    }
}

void TranslationReader::characters(std::string_view utf8)
{
    // Past the longest name the rest is not kept: the name is a fault anyway.
    const std::size_t room = 4 * std::size_t(LONGEST_NAME) + 1;
    if (text_.size() < room)
        text_.append(utf8.substr(0, room - text_.size()));
}

} // namespace corvalen
