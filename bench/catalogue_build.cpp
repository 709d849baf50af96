// catalogue_build DIR [REPEAT]: builds the catalogue from the data files in
// DIR, REPEAT times, and prints the time per build and the peak RSS of this
// process. bench/catalogue_vs_python.sh runs it beside a Python build.

#include "catalogue/catalogue.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include <sys/resource.h>

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DIR [REPEAT]\n", argv[0]);
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const int repeat = argc > 2 ? std::max(1, std::atoi(argv[2])) : 1;
    try {
        std::size_t ingredients = 0;
        std::size_t recipes = 0;
        // Each build but the first frees the one before it, and the last
        // catalogue is freed after the clock stops: the frees the Python
        // loop times too, where `catalogue = build()` drops the previous one.
        // Freeing before building keeps one catalogue in memory at a time.
        std::optional<corvalen::Catalogue> catalogue;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < repeat; ++i) {
            catalogue.reset();
            catalogue = corvalen::build_catalogue(dir);
            ingredients = std::size_t(catalogue->INGREDIENTS.value(QStringLiteral("NL")).size());
            recipes = catalogue->RECIPES.size();
        }
        const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
        rusage usage{};
        ::getrusage(RUSAGE_SELF, &usage);
        std::printf("%.1f ms per build; %zu ingredients, %zu recipes; peak RSS %ld MB\n", elapsed.count() / repeat,
            ingredients, recipes, usage.ru_maxrss / 1024);
    } catch (const corvalen::DataFileError &failure) {
        std::fprintf(stderr, "%s\n", qPrintable(failure.message()));
        return 1;
    }
    return 0;
}
