// A headless session: one protocol command a line, from the table (or the scene the
// first line names), with a bound on the frames one input may ask for so that slow but
// allowed inputs are not taken for hangs.

#include "platform/parse_number.h"
#include "session.h"

#include <sstream>

namespace {
/// Half a minute of the simulated clock: the deal and some moves fit in it, and an input
/// still takes well under a second.
constexpr double kFramesPerInput = 30.0 * Session::kFps;

/// The frames a `wait` or `frames` line asks for (0 for any other line, and for one the
/// driver refuses anyway).
double framesAskedBy(const std::string& line) {
    std::istringstream in(line);
    std::string command, value;
    in >> command >> value;
    double n = 0;
    if (command == "wait" && engine::parseNumber(value, n)) return n * Session::kFps;
    if (command == "frames" && engine::parseNumber(value, n)) return n;
    return 0;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> lines = linesOf(textOf(data, size));
    std::string scene = "GameScene";
    for (const char* named : {"TitleScene", "GameScene", "HelpScene", "StatsScene"})
        if (!lines.empty() && lines.front() == named) {
            scene = named;
            lines.erase(lines.begin());
            break;
        }
    Session session(std::make_unique<engine::Settings>(), scene);
    double budget = kFramesPerInput;
    for (const std::string& line : lines) {
        double asked = framesAskedBy(line);
        if (asked > budget) continue;
        budget -= std::max(0.0, asked);
        if (!session.send(line)) break;
    }
    return 0;
}
