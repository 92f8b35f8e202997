#include "platform/sdl/painter.h"

#include <dlfcn.h>

#include <array>
#include <cstdio>
#include <filesystem>

namespace engine::sdl {

namespace {

/// The module's entry point: a new painter, owned by the caller.
constexpr const char* kEntry = "pyramid_make_painter";
using MakePainter = Painter* (*)();

/// The module beside the program (the build folder), one folder up (the tests' program)
/// or where `make install` puts it.
void* openModule(std::string& tried) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::canonical("/proc/self/exe", ec).parent_path();
    for (const char* folder : {"../lib/pyramid/", "", "../"}) {
        std::filesystem::path file = self / folder / "pyramid-paint.so";
        if (!std::filesystem::exists(file, ec)) continue;
        if (void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)) return module;
        tried += std::string(tried.empty() ? "" : "; ") + dlerror();
    }
    if (tried.empty()) tried = "pyramid-paint.so is not installed beside " + self.string();
    return nullptr;
}

} // namespace

Painter* PainterModule::get() {
    if (painter_ || failed_) return painter_.get();
    // The module stays loaded until the program ends: GLib, which it links, cannot be
    // unloaded.
    std::string error;
    if (void* module = openModule(error)) {
        if (auto make = reinterpret_cast<MakePainter>(dlsym(module, kEntry)))
            painter_.reset(make());
        else
            error = dlerror();
    }
    failed_ = !painter_;
    if (failed_) std::fprintf(stderr, "pyramid: cannot paint: %s\n", error.c_str());
    return painter_.get();
}

} // namespace engine::sdl
