/*
 * Checks how a text label stores its colours and its text. The outline is rounded to eight bits a
 * channel, both when code sets it and when it is read from JSON through the type registry, while
 * the fill keeps its floats.
 */
#include <gtest/gtest.h>

#include "engine/reflect/ReadContext.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/TextLabel.h"
#include "tests/support/UiTestScene.h"

namespace {

using engine::Color;
using engine::Color32;

// Reading a field needs a context that can resolve ids. A colour refers to no object, so null is
// enough here.
struct NoIds : engine::ReadContext {
    engine::Object* Resolve(std::string_view) override { return nullptr; }
};

class TextLabelTest : public ::testing::Test, protected testsupport::UiTestScene {
  protected:
    engine::TextLabel* label = Scene().CreateObject("score")->AddComponent<engine::TextLabel>();
};

TEST_F(TextLabelTest, OutlineIsHeldAtEightBitsRoundingHalvesToEven) {
    struct Case {
        float channel;
        int byte;
    };
    // k.5 / 255 scales back to exactly k.5: odd k rounds up, even k rounds down.
    for (const Case& c : {Case{0.5f, 128}, Case{1.5f / 255.0f, 2}, Case{2.5f / 255.0f, 2},
                          Case{253.5f / 255.0f, 254}, Case{254.5f / 255.0f, 254}, Case{0.66f, 168},
                          Case{0.367f, 94}, Case{0.196f, 50}, Case{-0.3f, 0}, Case{1.7f, 255}}) {
        // The same channel goes into red and alpha to show that both are rounded alike.
        label->SetOutlineColor(Color(c.channel, 0.0f, 1.0f, c.channel));
        const Color32 held = label->OutlineColor();
        EXPECT_EQ(held.r, c.byte) << c.channel;
        EXPECT_EQ(held.a, c.byte) << c.channel;
        EXPECT_EQ(held.g, 0);
        EXPECT_EQ(held.b, 255);
    }
}

TEST_F(TextLabelTest, FillKeepsFullPrecisionAndTextReusesItsStorage) {
    label->SetFillColor({0.333f, 0.733f, 0.196f, 1});
    EXPECT_EQ(label->FillColor(), Color(0.333f, 0.733f, 0.196f, 1));
    // The long text comes first so that the shorter ones fit into its storage. An unchanged data
    // pointer then shows that the buffer was reused.
    label->SetText("12345678901234567890");
    const char* storage = label->Text().data();
    label->SetText("26");
    label->SetText("-10");
    EXPECT_EQ(label->Text(), "-10");
    EXPECT_EQ(label->Text().data(), storage);
}

TEST_F(TextLabelTest, ContentOutlineIsConvertedLikeCode) {
    const engine::FieldInfo* field =
        engine::TypeRegistry::Find("TextLabel")->FindField("outlineColor");
    ASSERT_NE(field, nullptr);
    NoIds ids;
    std::string error;
    // Alpha is left out and becomes 255. 0.15 * 255 = 38.25 is held as 38.
    ASSERT_TRUE(field->Read(*label, engine::Json::parse("[0.5, 0.66, 0.15]"), ids, error)) << error;
    EXPECT_EQ(label->OutlineColor(), (Color32{128, 168, 38, 255}));
    // A string is refused, and the outline read before it stays.
    EXPECT_FALSE(field->Read(*label, engine::Json::parse("\"black\""), ids, error));
    EXPECT_EQ(label->OutlineColor(), (Color32{128, 168, 38, 255}));
}

}  // namespace
