// The entry point of the painting module, pyramid-paint.so, which the window loads
// (platform/sdl/painter.cpp) the first time it must paint.
#include "platform/sdl/paint/cairo_painter.h"

/// A new painter, owned by the caller.
extern "C" engine::sdl::Painter* pyramid_make_painter() {
    return engine::sdl::makeCairoPainter().release();
}
