/*
 * Keeps each texture as an offscreen canvas on the JavaScript side, known here by an integer id,
 * and draws the scene view's quads from them. The view gets its textures through the TextureMaker
 * overrides, and draw() then sends the quads of each changed area to the page. All work on the
 * page goes through the EM_JS functions, which call the page's Pyr object.
 */
#include "platform/web/renderer.h"

#include "platform/web/canvas2d.h"

#include <emscripten.h>

namespace engine::web {

namespace {

// clang-format off
EM_JS(int, js_new_texture, (int w, int h), { return Pyr.newTexture(w, h); });
EM_JS(int, js_new_readable_texture, (int w, int h), {
    const id = Pyr.newTexture(w, h, true);
    Pyr.settle(id, 0);
    return id;
});
EM_JS(void, js_settle, (int id, int row), { Pyr.settle(id, row); });
EM_JS(void, js_clear_texture, (int id), { Pyr.clearTexture(id); });
EM_JS(void, js_release, (int id), { Pyr.release(id); });
EM_JS(int, js_label, (const char* text, int size, int bold, int align, int box, int* size_out), {
    return Pyr.label(UTF8ToString(text), size, bold, align, box, size_out);
});
EM_JS(void, js_begin_area, (int x, int y, int w, int h), { Pyr.beginArea(x, y, w, h); });
EM_JS(void, js_end_area, (), { Pyr.endArea(); });
EM_JS(void, js_draw_quad, (int id, float x0, float y0, float x1, float y1, float x3, float y3,
                           int r, int g, int b, int a, int copied), {
    Pyr.drawQuad(id, x0, y0, x1, y1, x3, y3, r, g, b, a, copied);
});
// clang-format on

/// An offscreen canvas of the page, let go with the texture.
struct PageTexture final : Texture {
    // Takes over the id: the destructor releases it, so two PageTextures must not share one.
    explicit PageTexture(int id, int w, int h) : id(id) { width = w, height = h; }
    ~PageTexture() override { js_release(id); }
    int id;
};

// The cast is unchecked: the texture must be a PageTexture and not null, which drawQuads tests
// first.
int idOf(const Texture* t) {
    return static_cast<const PageTexture*>(t)->id;
}

} // namespace

OwnedTexture Renderer::paint(int width, int height, const TexturePainting& painting) {
    auto texture = std::make_unique<PageTexture>(js_new_texture(width, height), width, height);
    Canvas2d canvas(texture->id);
    painting(canvas);
    return texture;
}

OwnedTexture Renderer::blankSprite(int width, int height) {
    return std::make_unique<PageTexture>(js_new_readable_texture(width, height), width, height);
}

void Renderer::paintBand(Texture& texture, const TexturePainting& painting, int top, int bottom) {
    {
        Canvas2d canvas(idOf(&texture));
        // The painting runs in full for each band and the clip keeps its rows: top 32 and bottom
        // 64 leave a rectangle at y 32, 32 high. A canvas clip can only be narrowed, so restore()
        // is what lets a later band paint other rows.
        canvas.save();
        canvas.beginPath();
        canvas.rect(0, static_cast<float>(top), static_cast<float>(texture.width),
                    static_cast<float>(bottom - top));
        canvas.clip();
        painting(canvas);
        canvas.restore();
    }
    js_settle(idOf(&texture), top);
}

void Renderer::repaint(Texture& texture, const TexturePainting& painting) {
    // A canvas keeps its pixels, so the old ones would show through wherever the new painting is
    // transparent.
    js_clear_texture(idOf(&texture));
    Canvas2d canvas(idOf(&texture));
    painting(canvas);
}

OwnedTexture Renderer::text(const std::string& text, int pixelSize, bool bold, TextAlign align,
                            int boxWidth) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    // Filled by js_label with the label's width and height, which are known only once the text is
    // measured.
    int size[2] = {0, 0};
    int id = js_label(text.c_str(), pixelSize, bold, static_cast<int>(align), boxWidth, size);
    return std::make_unique<PageTexture>(id, size[0], size[1]);
}

bool Renderer::draw(Engine& engine, int outputWidth, int outputHeight, bool whole) {
    const auto& areas = view_.update(engine, outputWidth, outputHeight,
                                     whole ? Redraw::Whole : Redraw::ChangedAreas);
    // A quad that crosses two areas is drawn once for each. With no areas the canvas is left as it
    // was and the result is false.
    for (const PixelRect& area : areas) {
        js_begin_area(area.x, area.y, area.w, area.h);
        drawQuads(area);
        js_end_area();
    }
    return !areas.empty();
}

void Renderer::drawQuads(const PixelRect& area) {
    for (const Quad& q : view_.quads()) {
        if (!q.bounds.intersects(area) || !q.texture) continue;
        const ScreenPoint* p = q.corners;
        // A copied quad takes its origin from copyTo instead of its first corner. Three corners
        // are enough for a parallelogram, so p[2] is not passed.
        float x0 = q.copied ? static_cast<float>(q.copyTo.x) : p[0].x;
        float y0 = q.copied ? static_cast<float>(q.copyTo.y) : p[0].y;
        js_draw_quad(idOf(q.texture), x0, y0, p[1].x, p[1].y, p[3].x, p[3].y, q.color.r, q.color.g,
                     q.color.b, q.color.a, q.copied);
    }
}

} // namespace engine::web
