// The settings file: read, written again, and read back the same without a warning.

#include "platform/settings.h"
#include "fuzz_input.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {
// One temporary folder for the whole process, made on the first call, so successive inputs
// overwrite the same settings file.
std::filesystem::path folder() {
    static const std::filesystem::path made = [] {
        std::string name =
            (std::filesystem::temp_directory_path() / "pyramid-fuzz-XXXXXX").string();
        // mkdtemp fills in the X's within `name` itself, so the path is built from it only
        // afterwards.
        require(::mkdtemp(name.data()) != nullptr, "no temporary folder");
        return std::filesystem::path(name);
    }();
    return made;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The stream is a temporary: it is closed at the end of this statement, before the settings
    // are read.
    std::ofstream(folder() / "settings", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::vector<std::string> warnings;
    engine::Settings read(folder(), [&](const std::string& w) { warnings.push_back(w); });
    read.setInt("fuzz", 1);
    require(read.flush(), "the settings were not written");
    std::vector<std::string> again;
    engine::Settings reread(folder(), [&](const std::string& w) { again.push_back(w); });
    // Arbitrary input may well raise warnings in the first reading; the file written from it must
    // raise none.
    require(again.empty(), "the file written has bad lines: " + (again.empty() ? "" : again[0]));
    require(reread.values() == read.values(), "the values written are not read back");
    return 0;
}
