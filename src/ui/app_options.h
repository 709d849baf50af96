#pragma once

namespace corvalen {

// What the program fixes and tests may change.
struct AppOptions {
    // How long each start-up notice stays; tests shorten it.
    int notice_duration_ms = 2000;
};

} // namespace corvalen
