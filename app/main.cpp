// pyramid: the game in a window, or headless with commands on standard input.

#include "app/modes.h"
#include "app/options.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    // A write past the file size limit (ulimit -f) then fails with an error the game
    // reports, instead of killing it halfway through a save.
    std::signal(SIGXFSZ, SIG_IGN);
    std::string error;
    auto options = parseOptions(argc, argv, error);
    if (!options) {
        // Headless and solving: one line, so that a script sees at once what is wrong. A player
        // starting the window gets the usage after it.
        std::fprintf(stderr, "pyramid: %s (pyramid --help lists the options)\n", error.c_str());
        if (!std::any_of(argv + 1, argv + argc, [](const char* a) {
                return std::strcmp(a, "--headless") == 0 || std::strcmp(a, "--solve") == 0;
            }))
            std::fprintf(stderr, "\n%s", usage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("pyramid %s\n", PYRAMID_VERSION);
        return 0;
    }
    if (options->solve) return runSolve(*options);
    if (options->deckFile) {
        options->game.firstDeal = readDeckFile(*options->deckFile, error);
        if (!options->game.firstDeal) {
            std::fprintf(stderr, "pyramid: %s\n", error.c_str());
            return 2;
        }
    }
    return options->headless ? runHeadless(*options) : runWindow(*options);
}
