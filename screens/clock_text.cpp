/*
 * Cuts a time down to whole seconds and splits it into fields, with hours only from 3600 seconds
 * on; negative input reads "00:00".
 */
#include "screens/clock_text.h"

#include <cmath>
#include <cstdio>

std::string clockText(double seconds) {
    long whole = seconds > 0 ? static_cast<long>(std::floor(seconds)) : 0;
    long hours = whole / 3600, minutes = whole % 3600 / 60, secs = whole % 60;
    char text[32];
    if (hours > 0)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", hours, minutes, secs);
    else
        std::snprintf(text, sizeof text, "%02ld:%02ld", minutes, secs);
    return text;
}
