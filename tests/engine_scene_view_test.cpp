// The backend-neutral view of a frame: what it paints, what it keeps, and which areas
// of the screen a frame changes.

#include "engine_fixture.h"
#include "platform/components.h"
#include "platform/scene_view.h"

namespace {

/// Makes textures without pixels and counts what it was asked for.
class CountingMaker : public engine::TextureMaker {
  public:
    // The painting itself is ignored; the size is what the view needs to lay out its quads, and
    // the count tells whether a kept texture was reused.
    engine::OwnedTexture paint(int width, int height, const engine::TexturePainting&) override {
        ++paints;
        return sized(width, height);
    }
    void repaint(engine::Texture&, const engine::TexturePainting&) override { ++repaints; }
    engine::OwnedTexture text(const std::string& text, int pixelSize, bool, engine::TextAlign,
                              int) override {
        lastPixelSize = pixelSize;
        // Half the pixel size for each character: "SCORE" at 40 pixels is 5 * 40 / 2 = 100 wide.
        // Multiplying first keeps the integer division from losing half a pixel per character.
        return sized(static_cast<int>(text.size()) * pixelSize / 2, pixelSize);
    }
    int paints = 0, repaints = 0, lastPixelSize = 0;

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
    // The areas come back by reference, so a test reads them before it updates again.
    const std::vector<engine::PixelRect>&
    update(engine::Redraw redraw = engine::Redraw::ChangedAreas) {
        return view.update(engine, engine.screen().width, engine.screen().height, redraw);
    }
    // Declared before the view, which is built with it: members are made in this order and
    // destroyed in the reverse one.
    CountingMaker maker;
    // The sprite function knows just the name "card"; the other two stand in for things these
    // tests do not draw.
    engine::SceneView view{
        maker,
        {[](engine::Canvas&, std::string_view sprite, engine::Size) { return sprite == "card"; },
         [](std::string_view) { return false; },
         [](engine::Canvas&, std::string_view, engine::Size, float) {}}};
    engine::Node* canvas;
};

TEST_F(SceneViewTest, AStillFrameDrawsNothingAndAMovedCardOnlyWhereItWasAndIs) {
    engine::Node* card = canvas->addChild("card");
    card->addComponent<engine::Image>("card", engine::Size{100, 140});
    ASSERT_EQ(update(engine::Redraw::Whole).size(), 1u);
    EXPECT_TRUE(view.whole());
    // Nothing has changed since the whole frame, so no area needs drawing.
    EXPECT_TRUE(update().empty());
    ASSERT_EQ(view.quads().size(), 1u);
    EXPECT_TRUE(view.quads()[0].copied) << "drawn pixel for pixel at rest";

    // A copy, as the next update changes the quads.
    engine::PixelRect before = view.quads()[0].bounds;
    card->setLocalPosition({300, 0, 0});
    const auto& areas = update();
    EXPECT_FALSE(view.whole());
    engine::PixelRect after = view.quads()[0].bounds;
    auto covered = [&](const engine::PixelRect& r) {
        // An area that does not grow when united with the rectangle already contains it. One joint
        // area or two separate ones both pass.
        for (const auto& a : areas)
            if (a.united(r) == a) return true;
        return false;
    };
    EXPECT_TRUE(covered(before) && covered(after));
    EXPECT_EQ(maker.paints, 1) << "the same sprite at the same size is kept";

    // The card now covers 150 by 210 pixels, so the texture of 100 by 140 no longer fits it.
    card->setLocalScale({1.5f, 1.5f, 1});
    update();
    EXPECT_EQ(maker.paints, 2) << "a larger card is painted again at its size";
    EXPECT_FALSE(view.quads()[0].copied);
}

TEST_F(SceneViewTest, SpritesOutOfSightAreNeitherPaintedNorDrawn) {
    engine::Node* away = canvas->addChild("away");
    away->addComponent<engine::Image>("card", engine::Size{100, 100});
    // 5000 pixels from the centre of a screen that is 1920 high.
    away->setLocalPosition({0, 5000, 0});
    EXPECT_TRUE(update().empty());
    EXPECT_TRUE(view.quads().empty());
    // Painting waits until the sprite is first seen, which the move back to the centre brings
    // about.
    EXPECT_EQ(maker.paints, 0);
    away->setLocalPosition({0, 0, 0});
    EXPECT_FALSE(update().empty());
    EXPECT_EQ(maker.paints, 1);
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
    // Corners 0 and 1 are the ends of one horizontal edge, so their distance is the width drawn.
    EXPECT_NEAR(q.corners[1].x - q.corners[0].x, 100, 0.01) << "the texture's own width";
    // Twice the scale needs 80 pixels for a font size of 40; the text is rendered anew instead of
    // being stretched.
    label->setLocalScale({2, 2, 1});
    update();
    EXPECT_EQ(maker.lastPixelSize, 80);
}

} // namespace
