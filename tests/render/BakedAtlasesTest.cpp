/*
 * Checks that sprite and font atlases loaded from a baked file equal the ones painted and baked
 * from scratch, and that an unusable file is replaced by fresh work. The suite makes one reference
 * set from the installed font: painted sprites, a baked font and the file made from that font.
 * Tests pass good or damaged copies of the file to Prepare, then check both the source it reports
 * and the atlases it fills. Without the font every test is skipped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "render/BakedAtlases.h"
#include "render/FontAtlas.h"
#include "render/SpriteAtlas.h"

namespace {

using render::BakedAtlases;
using render::FontAtlas;
using render::SpriteAtlas;
using Bytes = std::vector<std::uint8_t>;

Bytes ReadWhole(const std::string& path) {
    // A file that cannot be opened gives the same empty result as an empty one, and callers test
    // for that. The stream buffer iterators copy raw bytes, where formatted reading would drop
    // whitespace bytes.
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Bytes Saved(const FontAtlas& font) {
    Bytes out;
    font.Save(out);
    return out;
}

// Painting and baking take a moment: the suite makes the game's atlases once.
class BakedAtlasesTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The holder is made even when the font is missing, because SetUp reads its font bytes to
        // decide whether to skip. The early return then leaves the atlases and the file empty.
        shared_ = new Shared;
        shared_->font = ReadWhole(kFontPath);
        if (shared_->font.empty()) return;
        shared_->painted.Paint();
        shared_->baked.Bake(shared_->font);
        shared_->file = BakedAtlases::Make(shared_->font);
    }
    static void TearDownTestSuite() {
        delete shared_;
        shared_ = nullptr;
    }
    void SetUp() override {
        if (shared_->font.empty())
            GTEST_SKIP() << "the font package is not installed (scripts/setup.sh desktop)";
        ASSERT_TRUE(shared_->baked.Ready());
        ASSERT_FALSE(shared_->file.empty());
    }

    // The atlases a start gets from `file` match the ones the game paints and bakes itself.
    static void ExpectTheGamesOwn(const SpriteAtlas& sprites, const FontAtlas& font) {
        EXPECT_TRUE(sprites.Pixels() == shared_->painted.Pixels());
        // A failed ASSERT leaves only this helper, not the test that called it; it keeps the
        // comparisons below from running on a font that is not ready.
        ASSERT_TRUE(font.Ready());
        // Comparing the saved bytes covers all that Save writes, and the measured line checks that
        // the atlas also works in use.
        EXPECT_TRUE(Saved(font) == Saved(shared_->baked));
        EXPECT_EQ(font.Measure("AV Tomato Soup 0:59", 40.0f),
                  shared_->baked.Measure("AV Tomato Soup 0:59", 40.0f));
    }

#ifdef STOVENIC_BAKED_ATLASES_FONT
    static constexpr const char* kFontPath = STOVENIC_BAKED_ATLASES_FONT;
#else
    static constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
#endif
    struct Shared {
        Bytes font, file;
        // Blank holds no pixels until Paint is called, so a test's own blank atlas cannot pass by
        // accident.
        SpriteAtlas painted{SpriteAtlas::Start::Blank};
        FontAtlas baked;
    };
    static inline Shared* shared_ = nullptr;
};

#ifdef STOVENIC_BAKED_ATLASES
TEST_F(BakedAtlasesTest, TheBuildsFileHoldsWhatTheGameMakesAtStart) {
    const Bytes file = ReadWhole(STOVENIC_BAKED_ATLASES);
    ASSERT_FALSE(file.empty()) << STOVENIC_BAKED_ATLASES << " was not baked";
    // Byte equality needs baking to be repeatable: the build's run and this one must give the same
    // file from the same font.
    EXPECT_TRUE(file == shared_->file);
    SpriteAtlas sprites(SpriteAtlas::Start::Blank);
    FontAtlas font;
    EXPECT_EQ(BakedAtlases::Prepare(file, shared_->font, sprites, font),
              BakedAtlases::Source::Baked);
    ExpectTheGamesOwn(sprites, font);
}
#endif

TEST_F(BakedAtlasesTest, AFileThatDoesNotFitIsPaintedAndBakedAgain) {
    struct Case {
        const char* what;
        std::function<void(Bytes&)> spoil;
        BakedAtlases::Source expected;
    };
    // The unspoiled copy comes first as the control: it shows that the later results come from the
    // damage. Only an empty file counts as NoFile; any other misfit here is Stale, even a single
    // byte too many at the end.
    const Case cases[] = {
        {"the file as made", [](Bytes&) {}, BakedAtlases::Source::Baked},
        {"no file", [](Bytes& f) { f.clear(); }, BakedAtlases::Source::NoFile},
        {"another key (other painter code or font)", [](Bytes& f) { f[9] ^= 1; },
         BakedAtlases::Source::Stale},
        {"not such a file", [](Bytes& f) { f[0] = 'X'; }, BakedAtlases::Source::Stale},
        {"cut short", [](Bytes& f) { f.resize(f.size() / 2); }, BakedAtlases::Source::Stale},
        {"a run of zeros past the atlases' end",
         [](Bytes& f) { std::fill(f.begin() + 16, f.begin() + 20, 0xff); },
         BakedAtlases::Source::Stale},
        {"too long", [](Bytes& f) { f.push_back(0); }, BakedAtlases::Source::Stale},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case spoils its own copy, since the shared file serves the whole suite.
        Bytes file = shared_->file;
        c.spoil(file);
        SpriteAtlas sprites(SpriteAtlas::Start::Blank);
        FontAtlas font;
        EXPECT_EQ(BakedAtlases::Prepare(file, shared_->font, sprites, font), c.expected);
        // The atlases must come out the same whatever the source, so a bad file costs time but
        // never changes the picture.
        ExpectTheGamesOwn(sprites, font);
    }
}

TEST_F(BakedAtlasesTest, TheKeyFollowsTheFontsBytes) {
    Bytes other = shared_->font;
    // One flipped bit in the last byte keeps the length the same, so the key has to depend on the
    // content right to the end.
    other.back() ^= 1;
    EXPECT_NE(BakedAtlases::Key(other), BakedAtlases::Key(shared_->font));
    // Atlases baked for one font are not taken for another: the start bakes that one.
    SpriteAtlas sprites(SpriteAtlas::Start::Blank);
    FontAtlas font;
    EXPECT_FALSE(BakedAtlases::Read(shared_->file, BakedAtlases::Key(other), sprites, font));
    // A refused read must leave both atlases as they were, with nothing half filled.
    EXPECT_TRUE(sprites.Pixels().empty());
    EXPECT_FALSE(font.Ready());
}

TEST_F(BakedAtlasesTest, ABadFontStillGetsTheIconsAndNoText) {
    const Bytes notAFont(64, 7);
    EXPECT_TRUE(BakedAtlases::Make(notAFont).empty());
    SpriteAtlas sprites(SpriteAtlas::Start::Blank);
    FontAtlas font;
    // The file is intact, but its key belongs to the real font, so it is stale for these bytes.
    // Painting needs no font and still succeeds, while baking fails and leaves the font not ready.
    EXPECT_EQ(BakedAtlases::Prepare(shared_->file, notAFont, sprites, font),
              BakedAtlases::Source::Stale);
    EXPECT_TRUE(sprites.Pixels() == shared_->painted.Pixels());
    EXPECT_FALSE(font.Ready());
}

}  // namespace
