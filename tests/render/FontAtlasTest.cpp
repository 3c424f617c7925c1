/*
 * Checks text measuring and layout on a font atlas baked from an installed font, and the refusal
 * of bytes that are no font. The suite bakes one atlas and its tests only read it through a const
 * reference. Layout is checked through the quads it writes: how many there are, where they sit in
 * the box and which glyph they show. If the font file is missing, the fixture's tests are skipped,
 * while the refusal test still runs.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "render/FontAtlas.h"

namespace {

using render::FontAtlas;

const char* const kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Baking takes a moment, so the suite shares one atlas.
class FontAtlasTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::ifstream in(kFontPath, std::ios::binary);
        // A missing file leaves the pointer null and the tests are skipped. A file that opens but
        // does not bake leaves a pointer to an atlas that is not ready, and SetUp fails on it.
        if (!in) return;
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                              std::istreambuf_iterator<char>()};
        shared_ = new FontAtlas;
        shared_->Bake(bytes);
    }
    static void TearDownTestSuite() {
        delete shared_;
        shared_ = nullptr;
    }
    void SetUp() override {
        if (!shared_)
            GTEST_SKIP() << "the font package is not installed (scripts/setup.sh desktop)";
        ASSERT_TRUE(shared_->Ready());
    }
    static inline FontAtlas* shared_ = nullptr;
    // The fixture is constructed before SetUp can skip, so the reference below needs something to
    // bind to when there is no shared atlas.
    static inline const FontAtlas empty_{};
    const FontAtlas& font = shared_ ? *shared_ : empty_;
};

TEST_F(FontAtlasTest, WidthsGrowWithTextAndSize) {
    const float one = font.Measure("0:59", 36.0f);
    EXPECT_GT(one, 36.0f);
    // Widths scale in proportion to the size, so doubling 36 to 72 doubles the width.
    EXPECT_NEAR(font.Measure("0:59", 72.0f), one * 2.0f, 0.01f);
    EXPECT_GT(font.Measure("Time Over!", 36.0f), font.Measure("GO", 36.0f));
    EXPECT_EQ(font.Measure("", 36.0f), 0.0f);
    // Capitals are about seven tenths of the size.
    EXPECT_NEAR(font.CapHeight(100.0f) / 100.0f, 0.62f, 0.08f);
}

TEST_F(FontAtlasTest, LayoutAlignsTheLineAndCentresCapitalsInTheBox) {
    struct Case {
        FontAtlas::Align align;
        float expectedLeft;  // where the line starts, before the first glyph's bearing
    };
    const float width = font.Measure("Ready?", 40.0f);
    const Case cases[] = {{FontAtlas::Align::Left, 100.0f},
                          {FontAtlas::Align::Center, 100.0f + (400.0f - width) / 2},
                          {FontAtlas::Align::Right, 500.0f - width}};
    for (const Case& c : cases) {
        std::vector<FontAtlas::Quad> quads;
        EXPECT_EQ(font.Layout("Ready?", 40.0f, 100.0f, 50.0f, 400.0f, 60.0f, c.align, quads), 6u);
        // The first glyph's quad starts within its padding of the pen.
        EXPECT_NEAR(quads.front().x0, c.expectedLeft, FontAtlas::kPadding * 40.0f / 48.0f + 1.0f);
        // 'R' (no descender) sits on the baseline: its ink is centred in the box.
        const float pad = FontAtlas::kPadding * 40.0f / FontAtlas::kBakeHeight;
        // A quad is larger than its ink by the padding, scaled from the bake height to 40. The box
        // starts at y 50 and is 60 high, so its middle is 50 + 30 = 80.
        const float inkBottom = quads.front().y0 + pad, inkTop = quads.front().y1 - pad;
        EXPECT_NEAR((inkBottom + inkTop) / 2, 80.0f, 1.5f);
    }
}

TEST_F(FontAtlasTest, SpacesAddNoQuadsAndUnknownBytesDrawAsQuestionMarks) {
    std::vector<FontAtlas::Quad> quads;
    // Seven characters with one space among them give six quads.
    EXPECT_EQ(font.Layout("+6 TIP!", 30.0f, 0, 0, 300, 40, FontAtlas::Align::Left, quads), 6u);
    quads.clear();
    font.Layout("\x01", 30.0f, 0, 0, 300, 40, FontAtlas::Align::Left, quads);
    ASSERT_EQ(quads.size(), 1u);
    // An equal left texture edge shows that the quad draws the question mark's glyph.
    EXPECT_EQ(quads[0].u0, font.GlyphOf('?').u0);
    // Quads reuse the caller's storage.
    quads.clear();
    // Nine characters fit well within 64, so the vector has no need to grow and a changed pointer
    // would mean its storage was replaced.
    quads.reserve(64);
    const auto* storage = quads.data();
    font.Layout("Score 120", 30.0f, 0, 0, 300, 40, FontAtlas::Align::Left, quads);
    EXPECT_EQ(quads.data(), storage);
}

TEST(FontAtlasBakeTest, BytesThatAreNoFontAreRefused) {
    FontAtlas font;
    const std::vector<std::uint8_t> junk(64, 7);
    EXPECT_FALSE(font.Bake(junk));
    EXPECT_FALSE(font.Ready());
    std::vector<FontAtlas::Quad> quads;
    // Layout on an atlas that never baked adds nothing instead of failing.
    EXPECT_EQ(font.Layout("GO", 30, 0, 0, 100, 40, FontAtlas::Align::Left, quads), 0u);
}

}  // namespace
