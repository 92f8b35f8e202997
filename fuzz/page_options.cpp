// The page's address parameters: `name=value` pairs joined by '&', as the page hands
// them over once its script has decoded them.

#include "app/web/page_options.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::pair<std::string, std::string>> params;
    for (const std::string& pair : linesOf(textOf(data, size), '&')) {
        auto eq = pair.find('=');
        if (eq == std::string::npos)
            params.emplace_back(pair, "");
        else
            params.emplace_back(pair.substr(0, eq), pair.substr(eq + 1));
    }
    std::string error;
    auto options = pageOptions(params, error);
    require(options.has_value() == error.empty(), "an answer with an error, or none without");
    return 0;
}
