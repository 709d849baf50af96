#pragma once

#include <QString>

#include <optional>

namespace corvalen {

// The desktop's own opener for PRINT. On Linux and other freedesktop
// systems "open" is another program (openvt on Debian), so it is xdg-open.
#if defined(Q_OS_MACOS)
inline const QString PRINT_OPENER = QStringLiteral("open");
#else
inline const QString PRINT_OPENER = QStringLiteral("xdg-open");
#endif

// The name PDF saves under: ".pdf" appended unless the name, lower-cased,
// already ends with it. Blanks around the name are kept.
QString pdf_file_name(const QString &typed_name);

// Where PDF writes a name: an absolute name as it is, a relative one joined
// to the working directory as the system gives it. Nothing, with the
// system's reason in *error, when there is none (it was removed): Qt would
// fall back to "/" then.
std::optional<QString> sheet_path(const QString &file_name, QString *error);

// The sheet's title for a file name: every ".pdf" removed, in lower case
// only, so "Bread.PDF" keeps its ".PDF".
QString title_for_file_name(const QString &file_name);

} // namespace corvalen
