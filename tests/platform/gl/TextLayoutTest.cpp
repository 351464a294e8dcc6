#include "platform/gl/TextLayout.h"

#include "platform/desktop/FontLocator.h"
#include "support/TestRuntime.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using namespace engine;

struct TextLayoutTest : ::testing::Test {
    void SetUp() override {
        const auto regular = findFont(false);
        if (regular.empty())
            GTEST_SKIP() << "DejaVu Sans is not installed";
        std::string problem;
        ASSERT_TRUE(atlas.load(regular, findFont(true), problem)) << problem;
    }
    TextBlock lay(const std::string& text, Vec2 box, TextAnchor alignment = TextAnchor::UpperLeft) {
        return layoutText(atlas, text, {false, 20, {1, 1, 1, 1}, alignment}, box);
    }
    FontAtlas atlas;
};

TEST_F(TextLayoutTest, WrapsAtWordsWithinTheBox) {
    const std::string text = "Runway one seven, taxi via Alpha, hold short runway zero eight";
    const TextBlock one = lay(text, {0, 100});
    EXPECT_EQ(one.lines, 1) << "no width: no wrapping";
    const TextBlock wrapped = lay(text, {200, 200});
    EXPECT_GE(wrapped.lines, 3);
    EXPECT_LE(wrapped.size.x, 200);
    for (const auto& q : wrapped.quads) {
        EXPECT_GE(q.min.x, -100.5f);
        EXPECT_LE(q.max.x, 100.5f);
    }
    EXPECT_EQ(lay("one\ntwo\n\nfour", {0, 0}).lines, 4);
}

TEST_F(TextLayoutTest, AlignsInsideTheBox) {
    const Vec2 box(400, 100);
    auto extent = [&](TextAnchor a) {
        Vec2 lo(1e9f), hi(-1e9f);
        for (const auto& q : lay("Hold short", box, a).quads) {
            lo = glm::min(lo, q.min);
            hi = glm::max(hi, q.max);
        }
        return std::pair{lo, hi};
    };
    auto [ulLo, ulHi] = extent(TextAnchor::UpperLeft);
    EXPECT_NEAR(ulLo.x, -200, 3);
    EXPECT_LT(ulHi.y, 50.5f);
    EXPECT_GT(ulHi.y, 30);
    auto [mcLo, mcHi] = extent(TextAnchor::MiddleCenter);
    EXPECT_NEAR(mcLo.x + mcHi.x, 0, 3) << "centred";
    EXPECT_NEAR(mcLo.y + mcHi.y, 0, 8);
    auto [lrLo, lrHi] = extent(TextAnchor::LowerRight);
    EXPECT_NEAR(lrHi.x, 200, 3);
    EXPECT_LT(lrLo.y, -40);
}

TEST_F(TextLayoutTest, KerningPullsPairsTogether) {
    const float pair = lay("AV", {0, 0}).size.x;
    const float apart = lay("A", {0, 0}).size.x + lay("V", {0, 0}).size.x;
    EXPECT_LT(pair, apart - 0.5f);
}

TEST_F(TextLayoutTest, RichTextTagsColourAndDisappear) {
    const TextBlock plain = lay("Hold short", {0, 0});
    const TextBlock tagged = lay("<color=#ff0000>Hold</color> <b>short</b>", {0, 0});
    ASSERT_EQ(tagged.quads.size(), plain.quads.size()) << "tags draw nothing";
    EXPECT_EQ(tagged.quads.front().color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(tagged.quads.back().color, (Color{1, 1, 1, 1}));
    EXPECT_GT(tagged.size.x, plain.size.x) << "bold is wider";
    EXPECT_EQ(lay("a <unknown> b", {0, 0}).quads.size(), lay("a<unknown>b", {0, 0}).quads.size())
        << "unknown tags are text";
}

TEST_F(TextLayoutTest, Utf8AndBrokenBytes) {
    EXPECT_EQ(lay("→ 30°", {0, 0}).quads.size(), 4u);
    EXPECT_NO_THROW(lay(std::string("\xff\xfe\xc3"), {0, 0}));
}

} // namespace

namespace {

TEST_F(TextLayoutTest, EachNewGlyphIsHandedOutOnceAsAPatchOfTheAtlas) {
    bool restarted = false;
    std::vector<AtlasPatch> all = atlas.takePatches(restarted);
    EXPECT_TRUE(restarted) << "a new atlas starts with its texture cleared";
    ASSERT_EQ(all.size(), 1u) << "the covered block for plain rectangles";
    const Glyph& a = atlas.glyph(FontFace::Regular, 30, 'A');
    atlas.glyph(FontFace::Regular, 30, 'A');
    std::vector<AtlasPatch> more = atlas.takePatches(restarted);
    EXPECT_FALSE(restarted);
    ASSERT_EQ(more.size(), 1u) << "a glyph asked for twice is rasterised once";
    EXPECT_TRUE(atlas.takePatches(restarted).empty());
    all.insert(all.end(), more.begin(), more.end());

    // the whole atlas from its patches: the glyph's coverage where its texture coordinates say
    const std::vector<uint8_t> image = FontAtlas::image(all);
    auto at = [&](Vec2 uv) {
        const auto x = static_cast<size_t>(uv.x * FontAtlas::kSize),
                   y = static_cast<size_t>(uv.y * FontAtlas::kSize);
        return image[(y * FontAtlas::kSize + x) * 4 + 3];
    };
    EXPECT_EQ(at(atlas.whiteUv()), 255);
    int covered = 0;
    for (int y = 0; y < static_cast<int>(a.size.y); ++y)
        for (int x = 0; x < static_cast<int>(a.size.x); ++x)
            covered += at(a.uvMin + Vec2(x + 0.5f, y + 0.5f) / float(FontAtlas::kSize)) > 128;
    EXPECT_GT(covered, 30) << "an A of 30 pixels covers a fair part of its box";
    EXPECT_EQ(at(a.uvMax + Vec2(0.5f) / float(FontAtlas::kSize)), 0) << "nothing outside the glyph";

    atlas.clear();
    EXPECT_EQ(atlas.takePatches(restarted).size(), 1u);
    EXPECT_TRUE(restarted);
}

} // namespace

// The airport HUD's banners and buttons say what they say on one line, at their font in their
// rectangle: a banner that wraps runs its words out of its plate.
TEST_F(TextLayoutTest, TheHudsOneLineLabelsFitTheirRectangles) {
    const auto path = repositoryContentDir() / "prefabs" / "airport-hud.json";
    std::ifstream in(path);
    const nlohmann::json hud = nlohmann::json::parse(in)["object"];
    auto child = [](const nlohmann::json& parent, const std::string& name) -> const nlohmann::json* {
        if (!parent.contains("children"))
            return nullptr;
        for (const auto& c : parent["children"])
            if (c.value("name", "") == name)
                return &c;
        return nullptr;
    };
    auto component = [](const nlohmann::json& object, const std::string& type) -> const nlohmann::json* {
        for (const auto& c : object["components"])
            if (c.value("type", "") == type)
                return &c;
        return nullptr;
    };
    for (const char* label :
         {"OffPavementHint/Label", "RunwayBanner/Label", "PauseButton/Label", "MenuButton/Label",
          "MapButton/Label", "SayAgainButton/Label", "PausePanel/Resume/Label", "PausePanel/Leave/Label",
          "PausePanel/Keys", "QuitPopup/Question"}) {
        SCOPED_TRACE(label);
        const nlohmann::json* object = &hud;
        std::string rest = label;
        for (size_t slash; object && !rest.empty();
             rest = slash == std::string::npos ? "" : rest.substr(slash + 1)) {
            slash = rest.find('/');
            object = child(*object, rest.substr(0, slash));
        }
        ASSERT_NE(object, nullptr);
        const nlohmann::json& text = *component(*object, "Text");
        const auto size = (*component(*object, "RectTransform"))["sizeDelta"];
        const TextStyle style{text.value("bold", false), text.value("fontSize", 24), {1, 1, 1, 1}};
        const TextBlock block = layoutText(atlas, text.value("text", ""), style, {size[0], size[1]});
        EXPECT_EQ(block.lines, 1) << text.value("text", "");
    }
}
