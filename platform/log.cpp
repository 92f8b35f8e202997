/*
 * Drops lines while disabled, otherwise hands them to the sink or standard error.
 */
#include "platform/log.h"

#include <cstdio>

namespace engine {

void Logger::write(const std::string& line) const {
    if (!enabled_) return;
    if (sink_) {
        sink_(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

} // namespace engine
