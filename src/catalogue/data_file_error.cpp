/*
 * Joins a file name and an error text into one exception, words it in English from the xml_error
 * template, and shortens long quoted file content so that a message stays small.
 */
#include "catalogue/data_file_error.h"

#include "catalogue/languages.h"

namespace corvalen {

using namespace Qt::StringLiterals;

DataFileError::DataFileError(QString file_name, QString error_text, Kind what_kind)
    : std::runtime_error((file_name + u": "_s + error_text).toStdString())
    , file(std::move(file_name))
    , error(std::move(error_text))
    , kind(what_kind)
{
}

QString DataFileError::message() const
{
    return text(u"EN"_s, u"xml_error"_s).replace(u"{file}"_s, file).replace(u"{error}"_s, error);
}

QString out_of_memory_text()
{
    return u"not enough memory to read the file"_s;
}

QString quoted_content(const QString &text)
{
    constexpr qsizetype longest = 300;
    constexpr qsizetype tail = 100;
    if (text.size() <= longest)
        return text;
    // A text of 1000 units keeps 0 to 199 and 900 to 999, 301 with the ellipsis; either cut moves
    // by one rather than split a surrogate pair.
    qsizetype head_end = longest - tail;
    if (text[head_end - 1].isHighSurrogate())
        --head_end;
    qsizetype tail_start = text.size() - tail;
    if (text[tail_start].isLowSurrogate())
        ++tail_start;
    return text.left(head_end) + u"\u2026"_s + text.mid(tail_start);
}

} // namespace corvalen
