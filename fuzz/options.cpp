// The command line: one argument a line of the input.

#include "app/options.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args = linesOf(textOf(data, size));
    // The parser gets a program name in the first place, as in main's argv.
    args.insert(args.begin(), "pyramid");
    std::vector<char*> argv;
    // The pointers are taken after the insertion above, which may move the strings they point
    // into.
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::string error;
    auto options = parseOptions(static_cast<int>(args.size()), argv.data(), error);
    require(options.has_value() == error.empty(), "an answer with an error, or none without");
    return 0;
}
