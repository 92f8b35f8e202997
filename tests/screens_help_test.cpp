// The help screen: it leads back to the title, and its rules fit on the screen.

#include "platform/components.h"
#include "screens_fixture.h"

namespace {

// Reaches the help screen the way a player does and checks two things: both ways back to the
// title, and the placing of its texts. The constructor taps the title's help control, so each test
// starts in HelpScene and relies on the base fixture having loaded TitleScene.
class HelpScreenTest : public ScreensTest {
  protected:
    HelpScreenTest() {
        tap("help");
        EXPECT_EQ(activeScene(), "HelpScene");
    }
};

TEST_F(HelpScreenTest, BackKeyAndCloseControlReturnToTheTitle) {
    pressBack();
    EXPECT_EQ(activeScene(), "TitleScene");

    tap("help");
    ASSERT_EQ(activeScene(), "HelpScene");
    tap("close");
    EXPECT_EQ(activeScene(), "TitleScene");
}

TEST_F(HelpScreenTest, EveryTextLiesOnTheScreenWithoutOverlap) {
    std::vector<engine::Rect> boxes;
    for (auto& child : sceneNode("Canvas")->children())
        if (child->getComponent<engine::Text>()) {
            auto* text = child->getComponent<engine::Text>();
            engine::Vec3 p = child->localPosition();
            boxes.push_back(
                {p.x - text->size.w / 2, p.y - text->size.h / 2, text->size.w, text->size.h});
        }
    // Guards the loops below, which would pass without checking anything on a canvas with no
    // texts.
    ASSERT_GT(boxes.size(), 8u);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const engine::Rect& b = boxes[i];
        EXPECT_GE(b.x, -540.0f);
        EXPECT_LE(b.x + b.w, 540.0f);
        EXPECT_GE(b.y, -960.0f);
        EXPECT_LE(b.y + b.h, 960.0f);
        for (std::size_t j = i + 1; j < boxes.size(); ++j) {
            const engine::Rect& o = boxes[j];
            // Texts must be clear of each other vertically; being side by side does not count.
            // Half a unit of overlap is let through: a text ending at 100 and one starting at 99.5
            // pass.
            bool apart = b.y >= o.y + o.h - 0.5f || o.y >= b.y + b.h - 0.5f;
            EXPECT_TRUE(apart) << "texts " << i << " and " << j << " overlap";
        }
    }
}

} // namespace
