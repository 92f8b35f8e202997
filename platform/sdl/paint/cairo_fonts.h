#pragma once
// DejaVu Sans for cairo, straight from its files through FreeType: cairo's own font
// lookup goes through fontconfig, whose start costs more than painting the title.

#include <cairo.h>

namespace engine::sdl {

/// The face, opened on first use; null when FreeType cannot open it (the caller then
/// falls back on cairo's own lookup).
cairo_font_face_t* dejavuFace(bool bold);

/// Lets go of the faces and of cairo's caches, for a clean exit.
void releaseCairoFonts();

} // namespace engine::sdl
