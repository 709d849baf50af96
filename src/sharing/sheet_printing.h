#pragma once

#include "widgets/desktop.h"

#include <QString>

#include <optional>

namespace corvalen {

// One line that names the opener, its argument and how it ended.
QString describe_failed_run(const QString &program, const QString &argument, const RunResult &result);

// A new empty file ending in ".pdf" in the temporary directory, kept after
// use: the viewer reads it after the command returns. Nothing, with the
// directory and the system's reason in *failure, when none can be made.
std::optional<QString> kept_temporary_pdf(QString *failure);

} // namespace corvalen
