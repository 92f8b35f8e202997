#include "app/modes.h"

#include <cstdio>

int runWindow(const Options&) {
    std::fprintf(stderr, "pyramid: the window is not built yet; run `pyramid --headless`\n");
    return 1;
}
