/*
 * Opens the regular and bold DejaVu files with FreeType and wraps them as cairo faces, kept in
 * static slots indexed by the bold flag. Callers borrow a face: no reference is added for them.
 * After releaseCairoFonts the next request opens the files again.
 */
#include "platform/sdl/paint/cairo_fonts.h"

#include "platform/sdl/paint/fonts.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace engine::sdl {

namespace {

FT_Library library = nullptr;
cairo_font_face_t* faces[2] = {nullptr, nullptr};
bool tried[2] = {false, false};
const cairo_user_data_key_t kFaceKey{};

void closeFace(void* face) {
    FT_Done_Face(static_cast<FT_Face>(face));
}

} // namespace

cairo_font_face_t* dejavuFace(bool bold) {
    if (tried[bold]) return faces[bold];
    // Set before the attempt, so a failure is remembered too: later calls return null without
    // looking for the file again.
    tried[bold] = true;
    std::string file = fontFile(bold);
    if (file.empty() || (!library && FT_Init_FreeType(&library) != 0)) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), 0, &face) != 0) return nullptr;
    cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    // The FreeType face lives as long as cairo's.
    if (cairo_font_face_set_user_data(cairoFace, &kFaceKey, face, closeFace) !=
        CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(cairoFace);
        FT_Done_Face(face);
        return nullptr;
    }
    faces[bold] = cairoFace;
    return cairoFace;
}

void releaseCairoFonts() {
    for (int i = 0; i < 2; ++i) {
        if (faces[i]) cairo_font_face_destroy(faces[i]);
        faces[i] = nullptr;
        tried[i] = false;
    }
    // cairo's caches hold the last references to the faces.
    cairo_debug_reset_static_data();
    // Last, because it frees any face still open, which closeFace would then free a second time.
    if (library) FT_Done_FreeType(library);
    library = nullptr;
}

} // namespace engine::sdl
