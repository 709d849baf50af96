#include "catalogue/xml_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Debian's expat is built with DTD support; the header declares the entity
// guard's settings only when told so.
#ifndef XML_DTD
#define XML_DTD
#endif
#include <expat.h>

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvalen {

using namespace Qt::StringLiterals;

namespace {

// Splits a namespaced name from its namespace. It cannot occur in a
// document (XML 1.0 forbids the character), so no plain name contains it.
constexpr char NAMESPACE_SEPARATOR = '\x01';

QString system_reason(int error_number)
{
    return QString::fromLocal8Bit(std::strerror(error_number));
}

DataFileError unreadable(const QString &file_name, const QString &error_text, int error_number)
{
    DataFileError error(file_name, error_text, DataFileError::Kind::Unreadable);
    error.error_number = error_number;
    return error;
}

// Opens a data file for reading. Only a regular file is accepted, and it is
// opened without blocking, so a FIFO left at the path cannot hang start-up.
int open_data_file(const QString &file_name, const QString &path)
{
    using Kind = DataFileError::Kind;
    const QByteArray native = QFile::encodeName(path);
    struct stat info { };
    if (::stat(native.constData(), &info) != 0) {
        const int error_number = errno;
        if (error_number == ENOENT || error_number == ENOTDIR)
            throw DataFileError(file_name, u"File not found at "_s + path, Kind::NotFound);
        throw unreadable(file_name, u"Cannot open "_s + path + u": "_s + system_reason(error_number), error_number);
    }
    if (S_ISDIR(info.st_mode))
        throw DataFileError(file_name, path + u" is a directory, not a file"_s, Kind::Directory);

    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int error_number = errno;
        if (error_number == EACCES || error_number == EPERM)
            throw unreadable(file_name, u"Permission denied"_s, error_number);
        throw unreadable(file_name, u"Cannot open "_s + path + u": "_s + system_reason(error_number), error_number);
    }
    // Checked again on the open descriptor: the path may have changed since.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        throw DataFileError(file_name, path + u" is not a regular file"_s, Kind::NotRegular);
    }
    return fd;
}

qint64 size_of(int fd)
{
    struct stat info { };
    return ::fstat(fd, &info) == 0 ? info.st_size : 0;
}

// The first piece fed to the parser; the largest piece read at once.
constexpr qint64 first_piece = 1024 * 1024;
constexpr qint64 largest_piece = qint64(1) << 30;

// Reads up to `size` bytes from `offset` on; fewer only at the end of the
// file. -1 on error.
qint64 read_fully(int fd, char *buffer, qint64 size, qint64 offset)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, buffer + done, static_cast<std::size_t>(size - done), offset + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The start of the file up to the '>' that ends an XML declaration, with
// each run of blanks kept as one: however many blanks a declaration holds,
// its encoding is found. -1 on error.
std::optional<QByteArray> read_start(int fd)
{
    // Longer than any declaration of sense once its blanks are squeezed.
    constexpr qsizetype longest_start = 64 * 1024;
    QByteArray start;
    std::vector<char> piece(64 * 1024);
    for (qint64 offset = 0;;) {
        const qint64 n = read_fully(fd, piece.data(), qint64(piece.size()), offset);
        if (n < 0)
            return std::nullopt;
        for (qint64 i = 0; i < n; ++i) {
            const char c = piece[std::size_t(i)];
            if (!(is_blank(c) && !start.isEmpty() && start.back() == ' '))
                start.append(is_blank(c) ? ' ' : c);
        }
        offset += n;
        const bool declaration = start.startsWith(QByteArray("<?xml").left(start.size()));
        if (n < qint64(piece.size()) || !declaration || start.contains('>') || start.size() > longest_start)
            return start;
    }
}

bool is_expat_encoding(const QByteArray &name)
{
    for (const char *known : {"UTF-8", "UTF-16", "UTF-16BE", "UTF-16LE", "ISO-8859-1", "US-ASCII"}) {
        if (qstricmp(name.constData(), known) == 0)
            return true;
    }
    return false;
}

// The encoding a document's start names, when expat cannot read it itself
// and ICU can decode it: UTF-32 (by its byte-order mark or its first "<"), or
// an encoding declared in the XML declaration such as windows-1252.
std::optional<QByteArray> foreign_encoding(const QByteArray &start)
{
    auto starts = [&](const char *bytes, qsizetype n) { return start.startsWith(QByteArrayView(bytes, n)); };
    if (starts("\x00\x00\xfe\xff", 4) || starts("\x00\x00\x00<", 4))
        return "UTF-32BE";
    if (starts("\xff\xfe\x00\x00", 4) || starts("<\x00\x00\x00", 4))
        return "UTF-32LE";
    if (!start.startsWith("<?xml"))
        return std::nullopt;
    const qsizetype end = start.indexOf("?>");
    const QByteArray declaration = start.left(end < 0 ? start.size() : end);
    qsizetype at = declaration.indexOf("encoding");
    if (at < 0)
        return std::nullopt;
    at += 8;
    if (at < declaration.size() && declaration[at] == ' ')
        ++at;
    if (at >= declaration.size() || declaration[at] != '=')
        return std::nullopt;
    ++at;
    if (at < declaration.size() && declaration[at] == ' ')
        ++at;
    if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\''))
        return std::nullopt;
    const qsizetype close = declaration.indexOf(declaration[at], at + 1);
    if (close < 0)
        return std::nullopt;
    const QByteArray name = declaration.mid(at + 1, close - at - 1);
    if (name.isEmpty() || is_expat_encoding(name) || name.contains('\0'))
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    UConverter *converter = ucnv_open(name.constData(), &status);
    if (U_FAILURE(status))
        return std::nullopt; // expat names the unknown encoding
    ucnv_close(converter);
    return name;
}

// ICU's Big5 tables give a character to bytes Big5 leaves undefined: 0x80
// is U+0080, a control, and the user-defined areas and 0xFF are private-use
// characters. A file in Big5 means none of them; ICU's other Big5 tables
// (Hong Kong's) do use private characters, and are left as they are.
bool is_plain_big5(UConverter *converter)
{
    UErrorCode status = U_ZERO_ERROR;
    const char *name = ucnv_getName(converter, &status);
    if (U_FAILURE(status) || !name)
        return false;
    for (const char *big5 : {"windows-950-2000", "ibm-950_P110-1999", "ibm-1373_P100-2002"}) {
        if (std::strcmp(name, big5) == 0)
            return true;
    }
    return false;
}

bool stands_for_no_big5_character(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x80 && u <= 0x9f) || (u >= 0xe000 && u <= 0xf8ff);
}

} // namespace

// Expat's callbacks. A handler's exception is kept and the parser stopped,
// so no exception crosses the parser's C frames.
struct XmlCallbacks {
    template <typename Call> static void guarded(XmlFile *file, Call call)
    {
        if (file->handler_failure_)
            return;
        try {
            call();
        } catch (...) {
            file->handler_failure_ = std::current_exception();
            XML_StopParser(file->parser_, XML_FALSE);
        }
    }
    static void start(void *data, const XML_Char *name, const XML_Char **attributes)
    {
        auto *file = static_cast<XmlFile *>(data);
        guarded(file, [&] {
            ++file->events_;
            file->handler_->start_element(++file->depth_, name, XmlAttributes(attributes));
        });
    }
    static void end(void *data, const XML_Char *)
    {
        auto *file = static_cast<XmlFile *>(data);
        guarded(file, [&] {
            ++file->events_;
            file->handler_->end_element(file->depth_--);
        });
    }
    static void characters(void *data, const XML_Char *text, int length)
    {
        // Counted as progress even when not gathered, so that blanks between
        // elements never make the pieces grow.
        auto *file = static_cast<XmlFile *>(data);
        ++file->events_;
        if (file->gathering_) {
            guarded(
                file, [&] { file->handler_->characters(std::string_view(text, static_cast<std::size_t>(length))); });
        }
    }
};

XmlFile::XmlFile(const QString &data_dir, const char *file_name)
    : file_name_(QString::fromLatin1(file_name))
    , path_(QFileInfo(QDir(data_dir), file_name_).absoluteFilePath())
    , fd_(open_data_file(file_name_, path_))
    , size_(size_of(fd_))
{
}

XmlFile::XmlFile(const QString &path)
    : file_name_(QFileInfo(path).fileName())
    , path_(QFileInfo(path).absoluteFilePath())
    , fd_(open_data_file(file_name_, path_))
    , size_(size_of(fd_))
{
}

XmlFile::~XmlFile()
{
    if (parser_)
        XML_ParserFree(parser_);
    ::close(fd_);
}

void XmlFile::fault(const QString &what)
{
    if (!fault_)
        fault_ = what;
}

DataFileError XmlFile::read_error() const
{
    const int error_number = errno;
    return unreadable(file_name_, u"Cannot read "_s + path_ + u": "_s + system_reason(error_number), error_number);
}

qint64 XmlFile::line() const
{
    return static_cast<qint64>(XML_GetCurrentLineNumber(parser_));
}

void XmlFile::check(int status) const
{
    if (handler_failure_)
        std::rethrow_exception(handler_failure_);
    if (status != XML_STATUS_ERROR)
        return;
    using Kind = DataFileError::Kind;
    const XML_Error code = XML_GetErrorCode(parser_);
    if (code == XML_ERROR_NO_MEMORY)
        throw DataFileError(file_name_, out_of_memory_text(), Kind::OutOfMemory);
    const auto line = static_cast<qint64>(XML_GetCurrentLineNumber(parser_));
    const auto column = static_cast<qint64>(XML_GetCurrentColumnNumber(parser_));
    const Kind kind = code == XML_ERROR_NO_ELEMENTS    ? Kind::NoElement
        : code == XML_ERROR_AMPLIFICATION_LIMIT_BREACH ? Kind::EntityLimit
                                                       : Kind::NotWellFormed;
    DataFileError error(file_name_,
        u"Parse error: line %1, column %2: %3"_s.arg(line).arg(column).arg(QString::fromUtf8(XML_ErrorString(code))),
        kind);
    error.line = line;
    error.column = column;
    throw error;
}

void XmlFile::read(XmlHandler &handler)
{
    handler_ = &handler;
    depth_ = 0;
    events_ = 0;
    fault_.reset();
    handler_failure_ = nullptr;
    gathering_ = false;

    const std::optional<QByteArray> start = read_start(fd_);
    if (!start)
        throw read_error();
    const std::optional<QByteArray> encoding = foreign_encoding(*start);

    if (parser_)
        XML_ParserFree(parser_);
    parser_ = XML_ParserCreateNS(encoding ? "UTF-8" : nullptr, NAMESPACE_SEPARATOR);
    if (!parser_)
        throw std::bad_alloc();
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, &XmlCallbacks::start, &XmlCallbacks::end);
    XML_SetCharacterDataHandler(parser_, &XmlCallbacks::characters);
    // The library's guard against entity bombs, flat or nested: expanding
    // past 8 MB, text may be at most 100 times the input.
    XML_SetBillionLaughsAttackProtectionActivationThreshold(parser_, 8 * 1024 * 1024);
    XML_SetBillionLaughsAttackProtectionMaximumAmplification(parser_, 100.0f);

    if (encoding)
        parse_decoded(*encoding);
    else
        parse_in_pieces();
    if (fault_)
        throw DataFileError(file_name_, *fault_);
}

void XmlFile::parse_in_pieces()
{
    // Read through the parser's one buffer, so a large file costs no copy
    // of itself. A piece in which nothing happened ends inside one long
    // token (a 100 MB attribute): the next is twice as large, so that the
    // token is scanned a few times, not once per piece.
    qint64 piece = std::min(first_piece, size_ + 1);
    for (qint64 offset = 0;;) {
        void *buffer = XML_GetBuffer(parser_, static_cast<int>(piece));
        if (!buffer)
            throw std::bad_alloc();
        const qint64 size = read_fully(fd_, static_cast<char *>(buffer), piece, offset);
        if (size < 0)
            throw read_error();
        offset += size;
        const quint64 events_before = events_;
        check(XML_ParseBuffer(parser_, static_cast<int>(size), size == 0));
        if (size == 0)
            break;
        if (events_ == events_before)
            piece = std::min(piece * 2, largest_piece);
    }
}

void XmlFile::parse_decoded(const QByteArray &encoding)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UConverter, void (*)(UConverter *)> converter(
        ucnv_open(encoding.constData(), &status), &ucnv_close);
    if (U_FAILURE(status))
        throw std::bad_alloc(); // it opened when the encoding was found
    // A byte that stands for no character, or a sequence cut short, makes
    // the document not well-formed: it is never read as U+FFFD.
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    const bool big5 = is_plain_big5(converter.get());
    const auto not_well_formed = [this](qint64 line, qint64 column) {
        DataFileError error(file_name_,
            u"Parse error: line %1, column %2: not well-formed (invalid token)"_s.arg(line).arg(column),
            DataFileError::Kind::NotWellFormed);
        error.line = line;
        error.column = column;
        return error;
    };

    constexpr std::size_t piece = 64 * 1024;
    std::vector<char> bytes(piece);
    std::vector<UChar> decoded(piece);
    qint64 line = 1;
    qint64 column = 0; // in UTF-16 code units, as decoded
    bool at_start = true;
    for (qint64 offset = 0;;) {
        const qint64 size = read_fully(fd_, bytes.data(), qint64(piece), offset);
        if (size < 0)
            throw read_error();
        offset += size;
        const bool last = size < qint64(piece);
        const char *source = bytes.data();
        const char *const source_end = bytes.data() + size;
        for (;;) {
            UChar *target = decoded.data();
            status = U_ZERO_ERROR;
            ucnv_toUnicode(
                converter.get(), &target, decoded.data() + decoded.size(), &source, source_end, nullptr, last, &status);
            QStringView text(decoded.data(), target - decoded.data());
            // A byte-order mark opens a UTF-32 document; it is not text.
            if (at_start && !text.isEmpty()) {
                if (text.front() == QChar::ByteOrderMark)
                    text = text.sliced(1);
                at_start = false;
            }
            for (const QChar c : text) {
                if (big5 && stands_for_no_big5_character(c))
                    throw not_well_formed(line, column);
                if (c == u'\n') {
                    ++line;
                    column = 0;
                } else {
                    ++column;
                }
            }
            const QByteArray utf8 = text.toUtf8();
            check(XML_Parse(parser_, utf8.constData(), static_cast<int>(utf8.size()), false));
            if (status == U_BUFFER_OVERFLOW_ERROR)
                continue;
            if (status == U_MEMORY_ALLOCATION_ERROR)
                throw std::bad_alloc();
            if (U_FAILURE(status))
                throw not_well_formed(line, column);
            break;
        }
        if (last)
            break;
    }
    check(XML_Parse(parser_, nullptr, 0, true));
}

} // namespace corvalen
