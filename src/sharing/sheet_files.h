#pragma once

#include <QString>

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

// The sheet's title for a file name: every ".pdf" removed, in lower case
// only, so "Bread.PDF" keeps its ".PDF".
QString title_for_file_name(const QString &file_name);

} // namespace corvalen
