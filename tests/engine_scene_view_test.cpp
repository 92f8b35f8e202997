// The backend-neutral view of a frame: what it paints, what it keeps, and which areas
// of the screen a frame changes.

#include "engine_fixture.h"
#include "platform/components.h"
#include "platform/frame_budget.h"
#include "platform/scene_view.h"

#include <map>
#include <utility>
#include <vector>

namespace {

/// Makes textures without pixels and counts what it was asked for.
class CountingMaker : public engine::TextureMaker {
  public:
    engine::OwnedTexture paint(int width, int height, const engine::TexturePainting&) override {
        ++paints;
        return sized(width, height);
    }
    // With `keepsParts` set, the texture is only as large as the part and the part is noted.
    // Otherwise the base class answers, and `parts` stays as it was.
    engine::OwnedTexture paintSpritePart(const std::string& key, int width, int height,
                                         const engine::PixelRect& part,
                                         const engine::TexturePainting& painting) override {
        if (!keepsParts) return TextureMaker::paintSpritePart(key, width, height, part, painting);
        ++paints;
        parts.push_back(part);
        return sized(part.w, part.h);
    }
    void repaint(engine::Texture&, const engine::TexturePainting&) override { ++repaints; }
    // The width is made up so that tests can work it out: "SCORE" at 40 pixels gives 5 * 40 / 2 =
    // 100. The font weight, alignment and wrapping width play no part.
    engine::OwnedTexture text(const std::string& text, int pixelSize, bool, engine::TextAlign,
                              int) override {
        lastPixelSize = pixelSize;
        ++texts;
        return sized(static_cast<int>(text.size()) * pixelSize / 2, pixelSize);
    }
    // A test sets `lastPixelSize` back to 0 to find out whether any text was rendered since,
    // because `text` is what overwrites it.
    int paints = 0, repaints = 0, texts = 0, lastPixelSize = 0;
    bool keepsParts = true;
    std::vector<engine::PixelRect> parts;

  private:
    static engine::OwnedTexture sized(int width, int height) {
        auto t = std::make_unique<engine::Texture>();
        t->width = width;
        t->height = height;
        return t;
    }
};

/// Paints sprites band by band when asked to, noting each texture's bands.
class BandingMaker : public CountingMaker {
  public:
    // Handing out a texture here lets the view fill it in later steps through `paintBand`. Blanks
    // have a counter of their own, so `paints` does not move.
    engine::OwnedTexture blankSprite(int width, int height) override {
        ++blanks;
        auto t = std::make_unique<engine::Texture>();
        t->width = width;
        t->height = height;
        return t;
    }
    // A band runs from `top` up to but not including `bottom`, so the next one starts at this
    // one's `bottom`. The painting really runs, on a canvas that ignores it, and the texture's
    // address is just a key for finding its bands again.
    void paintBand(engine::Texture& texture, const engine::TexturePainting& painting, int top,
                   int bottom) override {
        FakeCanvas canvas;
        painting(canvas);
        bands[&texture].emplace_back(top, bottom);
    }
    int blanks = 0;
    std::map<const engine::Texture*, std::vector<std::pair<int, int>>> bands;

  private:
    // Swallows all drawing, since these tests look at which bands are asked for and not at pixels.
    struct FakeCanvas : engine::Canvas {
        void save() override {}
        void restore() override {}
        void translate(float, float) override {}
        void scale(float, float) override {}
        void rotate(float) override {}
        void beginPath() override {}
        void moveTo(float, float) override {}
        void lineTo(float, float) override {}
        void curveTo(float, float, float, float, float, float) override {}
        void arc(float, float, float, float, float) override {}
        void arcNegative(float, float, float, float, float) override {}
        void closePath() override {}
        void rect(float, float, float, float) override {}
        void setColor(engine::Color) override {}
        void setLinearGradient(float, float, float, float,
                               const std::vector<engine::ColorStop>&) override {}
        void setRadialGradient(float, float, float, float, float, float,
                               const std::vector<engine::ColorStop>&) override {}
        void clip() override {}
        void paint() override {}
        float textWidth(std::string_view, float, engine::FontWeight) override { return 0; }

      protected:
        void fillPath(bool) override {}
        void strokePath(float, bool) override {}
        void drawText(std::string_view, float, float, float, engine::FontWeight, Anchor,
                      bool) override {}
    };
};

/// Allows a number of painting steps, then none.
struct StepsLimit : engine::PaintingLimit {
    explicit StepsLimit(int steps) : left(steps) {}
    // The count drops on a refusal too, so a negative `left` proves that a step was asked for and
    // refused. Starting from 1, the first call passes and leaves 0, and the second is refused and
    // leaves -1.
    bool allows(long pixels) override {
        asked.push_back(pixels);
        return left-- > 0;
    }
    int left;
    std::vector<long> asked;
};

// One view serves both the running scene and the hidden one, which is what lets a test paint
// textures for the hidden scene and then look for them in a shown frame. `maker` is declared
// before `view`, so it is built first and outlives it.
class SceneViewTest : public EngineTest {
  protected:
    SceneViewTest() {
        liveRoot("Main Camera")->addComponent<engine::Camera>(9.6f);
        canvas = liveRoot("Canvas");
        canvas->setLocalScale({0.01f, 0.01f, 1}); // one unit a screen point
    }
    // Passes on the view's own reference and not a copy, so read the areas before the next update.
    const std::vector<engine::PixelRect>&
    update(engine::Redraw redraw = engine::Redraw::ChangedAreas) {
        return view.update(engine, engine.screen().width, engine.screen().height, redraw);
    }
    /// Paints ahead the hidden scene's textures.
    bool paintAhead(engine::PaintingLimit& limit) {
        // True means that nothing is left to paint for the hidden scene, false that the limit
        // stopped the work first.
        return view.paintAhead(engine, hidden.roots(), engine.screen().width,
                               engine.screen().height, limit);
    }
    static engine::Node* addSprite(engine::Node* under, const std::string& name,
                                   engine::Size size) {
        engine::Node* n = under->addChild(name);
        n->addComponent<engine::Image>(name, size);
        return n;
    }
    /// The hidden scene's canvas, at the shown one's scale under a camera of its own.
    engine::Node* hiddenCanvas() {
        // These roots are not woken, unlike those of `liveRoot`, and they belong to a scene
        // manager that the engine does not run.
        hidden.addRoot("Main Camera")->addComponent<engine::Camera>(9.6f);
        engine::Node* c = hidden.addRoot("Canvas");
        c->setLocalScale({0.01f, 0.01f, 1});
        return c;
    }
    /// A felt larger than a step, a card over it and a label, under `under`.
    static void addTable(engine::Node* under) {
        // The felt is 1000 * 1200 = 1.2 million pixels, twice what the tests accept in one band,
        // while the card's 56,000 fit in one. Shown and hidden tables both come from here, because
        // a texture is found again only for the same sprite at the same size.
        addSprite(under, "felt", {1000, 1200});
        addSprite(under, "card", {200, 280})->setLocalPosition({100, 0, 0});
        auto* label = under->addChild("label")->addComponent<engine::Text>();
        label->text = "SCORE";
        label->fontSize = 40;
    }
    BandingMaker maker;
    engine::SceneView view{maker,
                           {[](engine::Canvas&, std::string_view sprite, engine::Size) {
                                // False tells the view that the art has no such sprite. A new
                                // sprite name in a test must be added here or its quad is dropped.
                                return sprite == "card" || sprite == "rays" || sprite == "felt";
                            },
                            [](std::string_view) { return false; },
                            [](engine::Canvas&, std::string_view, engine::Size, float) {},
                            [](std::string_view sprite) { return sprite == "rays"; }}};
    engine::Node* canvas;
    engine::SceneManager hidden; ///< a scene built but not shown
};

TEST_F(SceneViewTest, AStillFrameDrawsNothingAndAMovedCardOnlyWhereItWasAndIs) {
    engine::Node* card = canvas->addChild("card");
    card->addComponent<engine::Image>("card", engine::Size{100, 140});
    // A whole redraw reports a single area, and it also gives the next update a frame to compare
    // with.
    ASSERT_EQ(update(engine::Redraw::Whole).size(), 1u);
    EXPECT_TRUE(view.whole());
    EXPECT_TRUE(update().empty());
    ASSERT_EQ(view.quads().size(), 1u);
    EXPECT_TRUE(view.quads()[0].copied) << "drawn pixel for pixel at rest";

    engine::PixelRect before = view.quads()[0].bounds;
    card->setLocalPosition({300, 0, 0});
    const auto& areas = update();
    EXPECT_FALSE(view.whole());
    engine::PixelRect after = view.quads()[0].bounds;
    auto covered = [&](const engine::PixelRect& r) {
        // Uniting an area with `r` leaves it unchanged only if `r` already lies inside it. The
        // check therefore holds whether the view reports the old and new places as two areas or
        // merges them into one.
        for (const auto& a : areas)
            if (a.united(r) == a) return true;
        return false;
    };
    EXPECT_TRUE(covered(before) && covered(after));
    EXPECT_EQ(maker.paints, 1) << "the same sprite at the same size is kept";

    card->setLocalScale({1.5f, 1.5f, 1});
    update();
    EXPECT_EQ(maker.paints, 2) << "a larger card is painted again at its size";
    EXPECT_FALSE(view.quads()[0].copied);
}

TEST_F(SceneViewTest, ARoundPaintingTurningInPlaceRedrawsOnlyItsSquare) {
    // As large as the screen is wide: where it was and where it is, counted apart, would
    // make most of the screen.
    engine::Node* rays = canvas->addChild("rays");
    rays->addComponent<engine::Image>("rays", engine::Size{900, 900});
    rays->setLocalEulerAngles({0, 0, 10});
    update(engine::Redraw::Whole);
    rays->setLocalEulerAngles({0, 0, 40});
    const auto& areas = update();
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_FALSE(view.whole());
    // Turned by 40 degrees, the square's corners would span 900 * (cos 40 + sin 40), about 1268
    // pixels. The limit of 906 leaves just a few pixels for the border and rounding.
    EXPECT_LE(areas[0].w, 906) << "the upright square, not the turned one's corners";
    EXPECT_LE(areas[0].h, 906);
    EXPECT_GE(areas[0].w, 900);

    engine::Node* card = canvas->addChild("card");
    card->addComponent<engine::Image>("card", engine::Size{100, 140});
    card->setLocalEulerAngles({0, 0, 45});
    update();
    // At 45 degrees the card spans (100 + 140) * 0.707, about 170 pixels, against 100 upright.
    // Without the corners in its bounds, a turning card would leave traces behind.
    EXPECT_GT(view.quads().back().bounds.w, 160) << "any other sprite covers its turned corners";
}

TEST_F(SceneViewTest, SpritesOutOfSightAreNeitherPaintedNorDrawn) {
    engine::Node* away = canvas->addChild("away");
    away->addComponent<engine::Image>("card", engine::Size{100, 100});
    away->setLocalPosition({0, 5000, 0});
    EXPECT_TRUE(update().empty());
    EXPECT_TRUE(view.quads().empty());
    EXPECT_EQ(maker.paints, 0);
    // Bringing the sprite back shows that it was skipped for its place alone, and that its
    // painting was merely put off until it was needed.
    away->setLocalPosition({0, 0, 0});
    EXPECT_FALSE(update().empty());
    EXPECT_EQ(maker.paints, 1);
}

TEST_F(SceneViewTest, TextsOutOfSightAreNotRenderedButOneReachingIntoItIs) {
    // A dialog's question waiting above the screen, and labels whose node lies off the
    // screen while their text reaches into it: a wide box, a long word, many lines.
    const float top = static_cast<float>(engine.screen().height) / 2;
    struct Case {
        const char* name;
        std::string text;
        engine::Size box;
        float y;
        bool shown;
    } cases[] = {
        {"a question above the screen", "Quit the\ngame?", {780, 200}, top + 400, false},
        {"a wide box's edge", "Deal", {3000, 0}, 0, true},
        {"a long word", "Unbreakableword", {0, 0}, 0, true},
        {"many lines", "a b c d e f g h i j k l", {20, 0}, top + 200, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Node* label = canvas->addChild("label");
        label->addComponent<engine::Text>(c.text, 40, engine::Color{1, 1, 1, 1}, c.box);
        // The wide box and the long word lie beside the screen.
        float beside = c.box.w > 0 ? 300 : 150;
        // Cases with `y` at 0 lie past the right edge, the others above the top. For the many
        // lines, a box 20 wide puts each letter on its own line: 12 lines of 40 are 480 high, and
        // half of that, 240, reaches past the 200 that the node lies above the screen.
        float x = c.y == 0 ? static_cast<float>(engine.screen().width) / 2 + beside : 0;
        label->setLocalPosition({x, c.y, 0});
        // Each case needs a text of its own: a texture kept from an earlier case would be used
        // again without a call to the maker, and this would stay 0.
        maker.lastPixelSize = 0;
        update(engine::Redraw::Whole);
        // The view has to decide from the text, font size and box alone, since asking the maker
        // for the real size would already count as rendering.
        EXPECT_EQ(maker.lastPixelSize != 0, c.shown);
        label->setActive(false);
    }
}

TEST_F(SceneViewTest, ASpriteWiderThanTheScreenKeepsOnlyWhatTheScreenShows) {
    // A backdrop 400 points wider than the screen, centred: 201 columns (its border
    // included) lie off each side.
    const int screenW = engine.screen().width;
    engine::Node* felt = canvas->addChild("felt");
    felt->addComponent<engine::Image>("card", engine::Size{static_cast<float>(screenW) + 400, 300});
    for (bool keepsParts : {true, false}) {
        SCOPED_TRACE(keepsParts ? "a backend that keeps parts" : "one that gives the whole");
        // A new view for each pass starts without textures, so the second pass cannot reuse the
        // part kept by the first.
        engine::SceneView fresh{
            maker,
            {[](engine::Canvas&, std::string_view, engine::Size) { return true; },
             [](std::string_view) { return false; },
             [](engine::Canvas&, std::string_view, engine::Size, float) {}}};
        maker.keepsParts = keepsParts;
        maker.parts.clear();
        fresh.update(engine, screenW, engine.screen().height, engine::Redraw::Whole);
        ASSERT_EQ(fresh.quads().size(), 1u);
        const engine::Quad& q = fresh.quads()[0];
        ASSERT_TRUE(q.copied);
        // The sprite is 300 high plus a border pixel above and below, 302 in all, so its top lies
        // 151 above the middle of the screen.
        EXPECT_EQ(q.copyTo.y + 151, engine.screen().height / 2);
        if (keepsParts) {
            ASSERT_EQ(maker.parts.size(), 1u);
            EXPECT_EQ(maker.parts[0], (engine::PixelRect{201, 0, screenW, 302}));
            EXPECT_EQ(q.copyTo.x, 0) << "the part goes where it lies in the whole";
            EXPECT_EQ(q.copyTo.w, screenW);
        } else {
            EXPECT_EQ(q.copyTo.x, -201);
            EXPECT_EQ(q.copyTo.w, screenW + 402);
        }
    }
    // Turned, it is no longer copied pixel for pixel: the whole painting is drawn.
    felt->setLocalEulerAngles({0, 0, 5});
    maker.keepsParts = true;
    maker.parts.clear();
    update(engine::Redraw::Whole);
    EXPECT_TRUE(maker.parts.empty());
    EXPECT_FALSE(view.quads()[0].copied);
}

TEST_F(SceneViewTest, TextsAreRenderedAtThePixelSizeTheyCover) {
    engine::Node* label = canvas->addChild("label");
    auto* text = label->addComponent<engine::Text>();
    text->text = "SCORE";
    text->fontSize = 40;
    update();
    EXPECT_EQ(maker.lastPixelSize, 40);
    ASSERT_EQ(view.quads().size(), 1u);
    const engine::Quad& q = view.quads()[0];
    EXPECT_NEAR(q.corners[1].x - q.corners[0].x, 100, 0.01) << "the texture's own width";
    // Twice the scale must give a text rendered at 80 pixels, not the 40 pixel texture stretched.
    label->setLocalScale({2, 2, 1});
    update();
    EXPECT_EQ(maker.lastPixelSize, 80);
}

TEST_F(SceneViewTest, TexturesPaintedAheadAreReadyForTheFrameThatShowsTheirScene) {
    addSprite(canvas, "card", {100, 140});
    update(engine::Redraw::Whole);
    addTable(hiddenCanvas());

    int frames = 0;
    // Each turn stands for one frame of the shown scene with room for a single painting step.
    for (bool done = false; !done;) {
        StepsLimit oneStep(1);
        done = paintAhead(oneStep);
        ++frames;
        if (!done) {
            EXPECT_LT(oneStep.left, 0) << "painting goes on until the limit says no";
        }
        // Painting ahead must not replace the remembered frame, or the shown scene would be
        // redrawn although nothing in it moved.
        EXPECT_TRUE(update().empty()) << "the frame shown stays the one compared with";
        ASSERT_LT(frames, 20);
    }
    ASSERT_EQ(maker.bands.size(), 2u) << "the felt and the card, each painted in bands";
    // The felt's blank and bands, the card's blank and band, the label: a frame each.
    int feltBands = 0;
    for (const auto& [texture, bands] : maker.bands) {
        int row = 0;
        for (auto [top, bottom] : bands) {
            EXPECT_EQ(top, row) << "the bands follow each other";
            EXPECT_LE(static_cast<long>(bottom - top) * texture->width, 600'000);
            row = bottom;
        }
        EXPECT_EQ(row, texture->height) << "and cover the whole sprite once";
        feltBands = std::max(feltBands, static_cast<int>(bands.size()));
    }
    EXPECT_GE(feltBands, 2) << "a large sprite takes several bands";
    // The call that takes the last step also reports that it is done, so no extra frame is added.
    // With three felt bands, for example, this makes 1 + 3 + 2 + 1 = 7.
    EXPECT_EQ(frames, 1 + feltBands + 2 + 1);

    // The title goes on for longer than unused textures are kept, asking again each frame.
    StepsLimit none(0);
    for (int i = 0; i < 700; ++i) {
        update();
        // This limit refuses every step, so true can only mean that no texture had to be painted
        // again.
        ASSERT_TRUE(paintAhead(none));
    }
    // The table's scene shows: nothing is left to paint.
    canvas->setActive(false);
    engine::Node* table = liveRoot("Table");
    table->setLocalScale({0.01f, 0.01f, 1});
    addTable(table);
    const int paints = maker.paints, blanks = maker.blanks;
    // A copy of the whole map, so that one more band on any texture would show up in the
    // comparison.
    const auto bands = maker.bands;
    const int texts = maker.texts;
    EXPECT_FALSE(update().empty());
    EXPECT_EQ(view.quads().size(), 3u);
    EXPECT_EQ(maker.paints, paints);
    EXPECT_EQ(maker.blanks, blanks);
    EXPECT_EQ(maker.bands, bands);
    EXPECT_EQ(maker.texts, texts);
}

TEST_F(SceneViewTest, WhatWasLeftUnpaintedAheadIsFinishedByTheFrameThatShowsIt) {
    addSprite(hiddenCanvas(), "felt", {1000, 1200});
    // Enough for the blank texture and its first band, which leaves the felt half painted.
    StepsLimit twoSteps(2);
    EXPECT_FALSE(paintAhead(twoSteps));
    addSprite(canvas, "felt", {1000, 1200});
    EXPECT_FALSE(update().empty());
    ASSERT_EQ(view.quads().size(), 1u);
    // The last band must end at the texture's bottom row: a shown frame finishes the sprite at
    // once, without asking a limit. `at` throws if the quad shows a texture that was not painted
    // in bands.
    EXPECT_EQ(maker.bands.at(view.quads()[0].texture).back().second,
              view.quads()[0].texture->height);
    EXPECT_EQ(maker.blanks, 1) << "the painting went on in the same texture";
}

TEST_F(SceneViewTest, ASpriteTheArtDoesNotKnowIsDroppedEvenPaintedAhead) {
    engine::Node* ahead = hiddenCanvas();
    for (engine::Node* under : {ahead, canvas}) {
        addSprite(under, "unknown", {100, 100});
        addSprite(under, "card", {100, 100});
    }
    StepsLimit plenty(100);
    // A sprite that cannot be painted must not count as work left over, or painting ahead would
    // never report that it is done.
    EXPECT_TRUE(paintAhead(plenty));
    EXPECT_FALSE(update().empty());
    EXPECT_EQ(view.quads().size(), 1u) << "the card alone";
}

// A frame's painting budget, on a clock the test moves (seconds from the frame's start).
TEST(FrameBudget, SmallStepsGoOnUntilTheBudgetIsSpent) {
    double t = 0.001;
    engine::FrameBudget::Cost cost;
    engine::FrameBudget budget([&] { return t; }, 0, cost);
    EXPECT_TRUE(budget.allows(5'000));
    t = 0.009;
    // By the clock, the first step took 8 ms, and another like it would pass the 10 ms budget. It
    // is allowed all the same, because a small step is judged by the time already spent and not by
    // its expected cost.
    EXPECT_TRUE(budget.allows(5'000));
    t = 0.0101;
    EXPECT_FALSE(budget.allows(5'000));
}

TEST(FrameBudget, ALargeStepIsTakenOnlyWhereItsMeasuredCostFits) {
    // Lives outside the budgets because each frame makes a new one, and what one frame measures
    // must serve the next.
    engine::FrameBudget::Cost cost;
    double t = 0.001;
    {
        engine::FrameBudget frame([&] { return t; }, 0, cost);
        EXPECT_TRUE(frame.allows(1'000'000)) << "the first step of a frame that did little else";
        t = 0.006; // it cost 5 ms: 5 ns a pixel
        EXPECT_FALSE(frame.allows(1'000'000)) << "another 5 ms would pass the 10";
        // At 5 ns a pixel, 400,000 pixels take 2 ms, which from 6 ms ends at 8. The refused
        // request before it was not a step and adds nothing to the measured cost.
        EXPECT_TRUE(frame.allows(400'000)) << "2 ms fit";
        // Set before the scope closes, because the budget reads the clock once more as it is
        // destroyed: 2 ms over 400,000 pixels is again 5 ns each.
        t = 0.008;
    }
    EXPECT_NEAR(cost.secondsPerPixel, 5e-9, 1e-12) << "the last step is measured as the frame ends";

    // A frame whose own work took a while: no large step that would not fit, not even a
    // first one.
    t = 0.004;
    engine::FrameBudget late([&] { return t; }, 0, cost);
    // Two million pixels at 5 ns are 10 ms, which on top of the 4 already gone makes 14. Being
    // first in its frame helps a large step only while no cost has been measured.
    EXPECT_FALSE(late.allows(2'000'000));
    EXPECT_TRUE(late.allows(5'000)) << "a small step still fits";
}

} // namespace
