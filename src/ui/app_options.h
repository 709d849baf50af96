#pragma once

#include <QStringList>

namespace corvalen {

// What the program fixes and tests may change.
struct AppOptions {
    // How long each start-up notice stays; tests shorten it.
    int notice_duration_ms = 2000;
    // The components the start-up check names, as users know them; start-up
    // fills it, since the controller knows no feature's library.
    QStringList required_libraries{};
};

} // namespace corvalen
