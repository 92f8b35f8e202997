// The backend-neutral view of a frame: what it paints, what it keeps, and which areas
// of the screen a frame changes.

#include "engine_fixture.h"
#include "platform/components.h"
#include "platform/scene_view.h"

namespace {

/// Makes textures without pixels and counts what it was asked for.
class CountingMaker : public engine::TextureMaker {
  public:
    engine::OwnedTexture paint(int width, int height, const engine::TexturePainting&) override {
        ++paints;
        return sized(width, height);
    }
    engine::OwnedTexture paintSpritePart(const std::string& key, int width, int height,
                                         const engine::PixelRect& part,
                                         const engine::TexturePainting& painting) override {
        if (!keepsParts) return TextureMaker::paintSpritePart(key, width, height, part, painting);
        ++paints;
        parts.push_back(part);
        return sized(part.w, part.h);
    }
    void repaint(engine::Texture&, const engine::TexturePainting&) override { ++repaints; }
    engine::OwnedTexture text(const std::string& text, int pixelSize, bool, engine::TextAlign,
                              int) override {
        lastPixelSize = pixelSize;
        return sized(static_cast<int>(text.size()) * pixelSize / 2, pixelSize);
    }
    int paints = 0, repaints = 0, lastPixelSize = 0;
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

class SceneViewTest : public EngineTest {
  protected:
    SceneViewTest() {
        liveRoot("Main Camera")->addComponent<engine::Camera>(9.6f);
        canvas = liveRoot("Canvas");
        canvas->setLocalScale({0.01f, 0.01f, 1}); // one unit a screen point
    }
    const std::vector<engine::PixelRect>&
    update(engine::Redraw redraw = engine::Redraw::ChangedAreas) {
        return view.update(engine, engine.screen().width, engine.screen().height, redraw);
    }
    CountingMaker maker;
    engine::SceneView view{maker,
                           {[](engine::Canvas&, std::string_view sprite, engine::Size) {
                                return sprite == "card" || sprite == "rays";
                            },
                            [](std::string_view) { return false; },
                            [](engine::Canvas&, std::string_view, engine::Size, float) {},
                            [](std::string_view sprite) { return sprite == "rays"; }}};
    engine::Node* canvas;
};

TEST_F(SceneViewTest, AStillFrameDrawsNothingAndAMovedCardOnlyWhereItWasAndIs) {
    engine::Node* card = canvas->addChild("card");
    card->addComponent<engine::Image>("card", engine::Size{100, 140});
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
    EXPECT_LE(areas[0].w, 906) << "the upright square, not the turned one's corners";
    EXPECT_LE(areas[0].h, 906);
    EXPECT_GE(areas[0].w, 900);

    engine::Node* card = canvas->addChild("card");
    card->addComponent<engine::Image>("card", engine::Size{100, 140});
    card->setLocalEulerAngles({0, 0, 45});
    update();
    EXPECT_GT(view.quads().back().bounds.w, 160) << "any other sprite covers its turned corners";
}

TEST_F(SceneViewTest, SpritesOutOfSightAreNeitherPaintedNorDrawn) {
    engine::Node* away = canvas->addChild("away");
    away->addComponent<engine::Image>("card", engine::Size{100, 100});
    away->setLocalPosition({0, 5000, 0});
    EXPECT_TRUE(update().empty());
    EXPECT_TRUE(view.quads().empty());
    EXPECT_EQ(maker.paints, 0);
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
        float x = c.y == 0 ? static_cast<float>(engine.screen().width) / 2 + beside : 0;
        label->setLocalPosition({x, c.y, 0});
        maker.lastPixelSize = 0;
        update(engine::Redraw::Whole);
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
    label->setLocalScale({2, 2, 1});
    update();
    EXPECT_EQ(maker.lastPixelSize, 80);
}

} // namespace
