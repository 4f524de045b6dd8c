/*
 * Checks text layout and 2D batching on the CPU, with no window or graphics context. The font
 * tests measure strings and inspect glyph quads, the batch tests read back the vertices and ranges
 * a Batch2D has collected, and the last one measures a world-space label. Coordinates grow to the
 * right and upwards throughout, so the top of a block has the larger y.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "BatchMeasures.h"
#include "platform/render/Batch2D.h"
#include "platform/render/TextLabel3D.h"
#include "support/WorldFixture.h"

using engine::testing::CoveredArea;

namespace engine::testing {
namespace {

// Throws when the font is missing, so a test fails with a message that says what to install
// instead of dereferencing null.
const Font& Regular() {
    const Font* font = Font::Get(FontStyle::Regular);
    if (font == nullptr) throw std::runtime_error("DejaVu Sans is not installed (fonts-dejavu-core)");
    return *font;
}

glm::vec2 QuadsMin(const std::vector<GlyphQuad>& quads) {
    // Starts far above any real coordinate so that the first quad replaces it. An empty list
    // returns this start value, so callers should know there are quads.
    glm::vec2 min(1e9f);
    for (const GlyphQuad& quad : quads) min = glm::min(min, quad.min);
    return min;
}

glm::vec2 QuadsMax(const std::vector<GlyphQuad>& quads) {
    glm::vec2 max(-1e9f);
    for (const GlyphQuad& quad : quads) max = glm::max(max, quad.max);
    return max;
}


TEST(TextTest, MeasurementScalesWithSizeAndGrowsWithTextAndLines) {
    const Font& font = Regular();
    const glm::vec2 one = font.Measure("Level 12", 20);
    EXPECT_GT(one.x, 40);
    EXPECT_NEAR(one.y, font.LineHeight(20), 1e-4f);
    EXPECT_NEAR(font.Measure("Level 12", 40).x, one.x * 2, 1e-3f);
    EXPECT_GT(font.Measure("Level 123", 20).x, one.x);
    const glm::vec2 two = font.Measure("Level 12\nx", 20);
    EXPECT_NEAR(two.x, one.x, 1e-4f) << "the widest line decides the width";
    EXPECT_NEAR(two.y, 2 * font.LineHeight(20), 1e-4f);
    EXPECT_GT(font.Measure("Wi", 20).x, font.Measure("ii", 20).x);
}

TEST(TextTest, LayoutPutsTheAnchorPointOfTheBlockAtTheOrigin) {
    const Font& font = Regular();
    const glm::vec2 size = font.Measure("Hello", 10);
    std::vector<GlyphQuad> centred, upperLeft;
    font.Layout("Hello", 10, TextAnchor::MiddleCenter, centred);
    font.Layout("Hello", 10, TextAnchor::UpperLeft, upperLeft);
    ASSERT_EQ(centred.size(), 5u);
    // Left plus right edge is twice the centre, so this allows the middle to be off by half a
    // unit; glyph shapes don't fill their advances evenly.
    EXPECT_NEAR(QuadsMin(centred).x + QuadsMax(centred).x, 0, 1.0f) << "centred across";
    EXPECT_GE(QuadsMin(upperLeft).x, -0.1f);
    EXPECT_LE(QuadsMax(upperLeft).y, 0.1f);
    // With the upper-left anchor the block hangs below the origin, from y = 0 down to minus its
    // height.
    EXPECT_GE(QuadsMin(upperLeft).y, -size.y);
    EXPECT_LT(centred[0].min.x, centred[1].min.x) << "glyphs run left to right";
}

TEST(TextTest, CharactersTheFontLacksAndBrokenUtf8ShowAsQuestionMarks) {
    const Font& font = Regular();
    // Three bytes that form one character, so a single question mark is expected and not three.
    EXPECT_FLOAT_EQ(font.Measure("\xE2\x82\xAC", 10).x, font.Measure("?", 10).x) << "the euro sign is not baked";
    // The first byte of a two-byte sequence with nothing after it. Followed by A9, as below, it is
    // a valid accented letter.
    EXPECT_FLOAT_EQ(font.Measure("\xC3", 10).x, font.Measure("?", 10).x);
    EXPECT_GT(font.Measure("\xC3\xA9", 10).x, 0) << "Latin-1 letters are baked";
    EXPECT_NE(font.Measure("\xC3\xA9", 10).x, font.Measure("?", 10).x);
}

TEST(TextTest, AMissingOrBrokenFontFileLoadsNothing) {
    LogCapture log;
    TempDirectory directory;
    EXPECT_EQ(Font::Load(directory.Path() / "missing.ttf"), nullptr);
    const auto broken = directory.Path() / "broken.ttf";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // Load reads it.
    std::ofstream(broken) << "this text file is not a TrueType font";
    EXPECT_EQ(Font::Load(broken), nullptr);
    EXPECT_TRUE(log.Contains("cannot load font '" + broken.string() + "'"));
}

TEST(BatchTest, ImageFillsCoverTheirShareOfTheRectangle) {
    struct Case {
        ImageFill fill;
        float share;
    };
    // Radial fills sweep an angle, so only quarter turns cover a matching share of a rectangle.
    for (const Case& test : {Case{{FillMethod::Horizontal, 0.25f}, 0.25f}, Case{{FillMethod::Vertical, 0.5f}, 0.5f},
                             Case{{FillMethod::Radial360, 0.25f}, 0.25f}, Case{{FillMethod::Radial360, 0.5f}, 0.5f},
                             Case{{FillMethod::Radial360, 0.75f}, 0.75f},
                             Case{{FillMethod::Radial360, 1}, 1}, Case{{FillMethod::Horizontal, 0}, 0}}) {
        Batch2D batch;
        batch.DrawImage({10, 20, 200, 100}, nullptr, {}, test.fill);
        // The rectangle covers 20000 square units, so a quarter fill must cover 5000 and an amount
        // of 0 nothing.
        EXPECT_NEAR(CoveredArea(batch), 200 * 100 * test.share, 1.0f)
            << "method " << static_cast<int>(test.fill.method) << " amount " << test.fill.amount;
    }
}

TEST(BatchTest, AQuarterRadialFillCoversTheTopRightQuarter) {
    Batch2D batch;
    batch.DrawImage({0, 0, 100, 100}, nullptr, {}, {FillMethod::Radial360, 0.25f});
    for (const Vertex2D& vertex : batch.Vertices()) {
        // The centre is at (50, 50) and y grows upwards, so a quarter that starts at the top and
        // runs clockwise stays at or above 50 on both axes.
        EXPECT_GE(vertex.position.x, 50 - 1e-3f);
        EXPECT_GE(vertex.position.y, 50 - 1e-3f);
    }
}

TEST(BatchTest, RunsKeepTheDrawingOrderAndMergeOnlyNeighboursWithTheSameSource) {
    Batch2D batch;
    batch.DrawRect({0, 0, 10, 10}, {1, 0, 0, 1});
    batch.DrawRect({20, 0, 10, 10}, {0, 1, 0, 1});
    batch.DrawText("Hi", {0, 100, 0, 0}, {});
    batch.DrawRect({0, 0, 5, 5}, {0, 0, 1, 1});
    ASSERT_EQ(batch.Ranges().size(), 3u);
    // Two rectangles of six indices each share the first run. The last rectangle has the same
    // source but follows the text, and joining it to the first run would draw it underneath.
    EXPECT_EQ(batch.Ranges()[0].indexCount, 12u);
    EXPECT_EQ(batch.Ranges()[1].source.font, Font::Get(FontStyle::Regular));
    EXPECT_EQ(batch.Ranges()[2].source, BatchSource{});
    batch.Clear();
    EXPECT_TRUE(batch.Empty());
    EXPECT_TRUE(batch.Ranges().empty());
}

TEST(BatchTest, TextSitsInItsBoxByTheAnchorAndAnOutlineDrawsUnderTheFace) {
    Batch2D batch;
    TextStyle style;
    style.size = 24;
    style.anchor = TextAnchor::LowerRight;
    style.outlineWidth = 0.1f;
    style.color = {1, 1, 0, 1};
    batch.DrawText("OK", {100, 100, 200, 50}, style);
    // Two glyphs of four vertices, drawn nine times, make 72. The outline copies come first, so
    // the first vertex has the outline colour and the last one the face colour.
    ASSERT_EQ(batch.Vertices().size(), 2u * 4u * 9u) << "eight outline copies and the face";
    EXPECT_EQ(batch.Vertices().front().color, style.outlineColor);
    EXPECT_EQ(batch.Vertices().back().color, style.color);
    for (const Vertex2D& vertex : batch.Vertices()) {
        // The outline reaches 2.4 pixels out; a glyph may overhang its advance by a little.
        EXPECT_LE(vertex.position.x, 300 + 2.4f + 1.5f);
        EXPECT_GE(vertex.position.y, 100 - 2.4f);
    }
    EXPECT_GT(batch.Vertices().back().position.x, 250) << "right-aligned";
}

class TextLabelTest : public WorldFixture {};

TEST_F(TextLabelTest, LabelsMeasureInWorldUnitsWithoutAWindow) {
    auto& label = Create("label").AddComponent<TextLabel3D>();
    label.text = "+25";
    label.size = 0.5f;
    const glm::vec2 size = label.Measure();
    // Labels are set in the bold font, and their size is in world units: the height is one line at
    // 0.5.
    EXPECT_NEAR(size.y, Font::Get(FontStyle::Bold)->LineHeight(0.5f), 1e-5f);
    EXPECT_GT(size.x, 0.5f);
    EXPECT_LT(size.x, 1.5f);
}

}  // namespace
}  // namespace engine::testing
