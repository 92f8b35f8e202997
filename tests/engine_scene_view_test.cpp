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
    void repaint(engine::Texture&, const engine::TexturePainting&) override { ++repaints; }
    engine::OwnedTexture text(const std::string& text, int pixelSize, bool, engine::TextAlign,
                              int) override {
        lastPixelSize = pixelSize;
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

/// Paints sprites band by band when asked to, noting each texture's bands.
class BandingMaker : public CountingMaker {
  public:
    engine::OwnedTexture blankSprite(int width, int height) override {
        ++blanks;
        auto t = std::make_unique<engine::Texture>();
        t->width = width;
        t->height = height;
        return t;
    }
    void paintBand(engine::Texture& texture, const engine::TexturePainting& painting, int top,
                   int bottom) override {
        FakeCanvas canvas;
        painting(canvas);
        bands[&texture].emplace_back(top, bottom);
    }
    int blanks = 0;
    std::map<const engine::Texture*, std::vector<std::pair<int, int>>> bands;

  private:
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
    bool allows(long pixels) override {
        asked.push_back(pixels);
        return left-- > 0;
    }
    int left;
    std::vector<long> asked;
};

class SceneViewTest : public EngineTest {
  protected:
    SceneViewTest() {
        liveRoot("Main Camera")->addComponent<engine::Camera>(9.6f);
        canvas = liveRoot("Canvas");
        canvas->setLocalScale({0.01f, 0.01f, 1}); // one unit a screen point
    }
    const std::vector<engine::PixelRect>&
    update(engine::Redraw redraw = engine::Redraw::ChangedAreas,
           engine::PaintingLimit* limit = nullptr) {
        return view.update(engine, engine.screen().width, engine.screen().height, redraw, limit);
    }
    engine::Node* addSprite(const std::string& name, engine::Size size) {
        engine::Node* n = canvas->addChild(name);
        n->addComponent<engine::Image>(name, size);
        return n;
    }
    BandingMaker maker;
    engine::SceneView view{maker,
                           {[](engine::Canvas&, std::string_view sprite, engine::Size) {
                                return sprite == "card" || sprite == "rays" || sprite == "felt";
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

TEST_F(SceneViewTest, UnderALimitANewFrameIsPaintedOverSeveralAndDrawnOnlyWhole) {
    addSprite("card", {100, 140});
    update(engine::Redraw::Whole);
    // A new scene's textures: a felt larger than the limit lets one step paint, over it a
    // card and a label.
    addSprite("felt", {1000, 1200});
    addSprite("card", {200, 280})->setLocalPosition({100, 0, 0});
    auto* label = canvas->addChild("label")->addComponent<engine::Text>();
    label->text = "SCORE";
    label->fontSize = 40;

    int frames = 0;
    for (;;) {
        StepsLimit oneStep(1);
        bool drawn = !update(engine::Redraw::ChangedAreas, &oneStep).empty();
        ++frames;
        if (view.complete()) {
            EXPECT_TRUE(drawn) << "the frame painted whole is drawn";
            break;
        }
        EXPECT_FALSE(drawn) << "frame " << frames << " is not painted yet";
        EXPECT_EQ(view.quads().size(), 1u) << "the last frame drawn stays the one compared";
        EXPECT_LT(oneStep.left, 0) << "painting goes on until the limit says no";
        ASSERT_LT(frames, 20);
    }
    EXPECT_EQ(view.quads().size(), 4u);
    ASSERT_EQ(maker.bands.size(), 2u) << "the felt and the new card, each painted in bands";
    const engine::Quad& felt = view.quads()[1];
    const auto& bands = maker.bands.at(felt.texture);
    ASSERT_GE(bands.size(), 2u) << "a large sprite takes several bands";
    int row = 0;
    for (auto [top, bottom] : bands) {
        EXPECT_EQ(top, row) << "the bands follow each other";
        EXPECT_LE(static_cast<long>(bottom - top) * felt.texture->width, 600'000);
        row = bottom;
    }
    EXPECT_EQ(row, felt.texture->height) << "and cover the whole sprite once";
    // The felt's blank and bands, the card's blank and band, the label: a frame each.
    EXPECT_EQ(frames, 1 + static_cast<int>(bands.size()) + 2 + 1);
    EXPECT_EQ(maker.paints, 1) << "under the limit, sprites are painted in bands";
}

TEST_F(SceneViewTest, WithoutALimitWhatWasLeftUnpaintedIsFinishedAndDrawn) {
    addSprite("felt", {1000, 1200});
    StepsLimit twoSteps(2);
    EXPECT_TRUE(update(engine::Redraw::ChangedAreas, &twoSteps).empty());
    EXPECT_FALSE(view.complete());
    EXPECT_FALSE(update().empty());
    EXPECT_TRUE(view.complete());
    ASSERT_EQ(view.quads().size(), 1u);
    EXPECT_EQ(maker.bands.at(view.quads()[0].texture).back().second,
              view.quads()[0].texture->height);
    EXPECT_EQ(maker.blanks, 1) << "the painting went on in the same texture";
}

TEST_F(SceneViewTest, ASpriteTheArtDoesNotKnowIsDroppedEvenPaintedInBands) {
    addSprite("unknown", {100, 100});
    addSprite("card", {100, 100});
    StepsLimit plenty(100);
    EXPECT_FALSE(update(engine::Redraw::ChangedAreas, &plenty).empty());
    EXPECT_TRUE(view.complete());
    EXPECT_EQ(view.quads().size(), 1u) << "the card alone";
}

// A frame's painting budget, on a clock the test moves (seconds from the frame's start).
TEST(FrameBudget, SmallStepsGoOnUntilTheBudgetIsSpent) {
    double t = 0.001;
    engine::FrameBudget::Cost cost;
    engine::FrameBudget budget([&] { return t; }, 0, false, cost);
    EXPECT_TRUE(budget.allows(5'000));
    t = 0.009;
    EXPECT_TRUE(budget.allows(5'000));
    t = 0.0101;
    EXPECT_FALSE(budget.allows(5'000));
}

TEST(FrameBudget, ALargeStepIsTakenOnlyWhereItsMeasuredCostFits) {
    engine::FrameBudget::Cost cost;
    double t = 0.001;
    {
        engine::FrameBudget frame([&] { return t; }, 0, false, cost);
        EXPECT_TRUE(frame.allows(1'000'000)) << "the first step of a frame that did little else";
        t = 0.006; // it cost 5 ms: 5 ns a pixel
        EXPECT_FALSE(frame.allows(1'000'000)) << "another 5 ms would pass the 10";
        EXPECT_TRUE(frame.allows(400'000)) << "2 ms fit";
        t = 0.008;
    }
    EXPECT_NEAR(cost.secondsPerPixel, 5e-9, 1e-12) << "the last step is measured as the frame ends";

    // A frame whose own work took a while: no large step that would not fit, not even a
    // first one, unless the frame is on hold (it then does nothing else).
    t = 0.004;
    engine::FrameBudget late([&] { return t; }, 0, false, cost);
    EXPECT_FALSE(late.allows(2'000'000));
    EXPECT_TRUE(late.allows(5'000)) << "a small step still fits";
    engine::FrameBudget onHold([&] { return t; }, 0, true, cost);
    EXPECT_TRUE(onHold.allows(2'000'000));
    EXPECT_FALSE(onHold.allows(2'000'000));
}

} // namespace
