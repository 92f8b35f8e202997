// The headless program of the browser build: the game's window is the page.

#include "app/modes.h"

#include <cstdio>

int runWindow(const Options&) {
    std::fprintf(stderr, "pyramid: this build has no window; run `pyramid --headless` or "
                         "open the page (make web)\n");
    return 1;
}
