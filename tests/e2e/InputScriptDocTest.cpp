/*
 * Holds docs/input-scripts.md to the running game. One test cuts the example script out of the
 * page, parses it and plays it by frame number; the other reads the table of button centres and
 * compares each with the place the game gives that button.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <regex>
#include <sstream>

#include "GameFixture.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSource.h"
#include "support/FileBytes.h"

namespace e2e {
namespace {

using InputScriptDocTest = GameFixture;

std::string InputScriptsDoc() {
    // The three parent_path calls strip the file name, e2e and tests, which leaves the folder that
    // holds docs. The path comes from __FILE__, so the sources must still be where they were
    // compiled.
    const auto doc = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "docs" /
                     "input-scripts.md";
    const std::string text = engine::testing::Slurp(doc);
    EXPECT_FALSE(text.empty()) << doc;
    return text;
}

/// The code block after the line that begins "Example".
std::string DocumentedExample(const std::string& doc) {
    const size_t example = doc.find("\nExample");
    const size_t open = doc.find("```\n", example);
    // The search starts 4 characters on, past the three backticks and the newline, or it would
    // find the opening fence again.
    const size_t close = doc.find("```", open + 4);
    EXPECT_NE(example, std::string::npos);
    EXPECT_NE(close, std::string::npos);
    return doc.substr(open + 4, close - open - 4);
}

TEST_F(InputScriptDocTest, TheDocumentedExampleStartsTheGameAndSteers) {
    engine::InputScriptResult parsed = engine::InputScript::Parse(DocumentedExample(InputScriptsDoc()));
    ASSERT_TRUE(parsed.script) << parsed.error;
    // Frame numbers count from the world's first frame, as in `brickroad --input-script`.
    GetWorld().SetInputSource(std::make_unique<engine::ScriptInputSource>(std::move(*parsed.script)));
    while (GetWorld().GetTime().frameCount < 12) StepFrames(1);
    EXPECT_TRUE(Manager().gameStarted());
    while (GetWorld().GetTime().frameCount < 52) StepFrames(1);
    // Kept as the mark for the last check, which asks for a smaller offset than this one, not for
    // one left of the middle.
    const float right = Follower().offsetModifier.keys[0].offset.x;
    EXPECT_GT(right, 1) << "the first drag steers right";
    while (GetWorld().GetTime().frameCount < 100) StepFrames(1);
    EXPECT_LT(Follower().offsetModifier.keys[0].offset.x, right) << "the second steers back";
}

TEST_F(InputScriptDocTest, TheDocumentedButtonCentresAreWhereTheButtonsAre) {
    const std::string doc = InputScriptsDoc();
    const std::regex row(R"(\| `([A-Za-z ]+ Button)` \| ([0-9.]+), ([0-9.]+) \|)");
    int rows = 0;
    for (auto match = std::sregex_iterator(doc.begin(), doc.end(), row); match != std::sregex_iterator();
         ++match) {
        SCOPED_TRACE((*match)[1].str());
        const glm::vec2 centre = ButtonCentre((*match)[1].str());
        EXPECT_NEAR(centre.x, std::stof((*match)[2].str()), 0.05);
        EXPECT_NEAR(centre.y, std::stof((*match)[3].str()), 0.05);
        ++rows;
    }
    // Without the count, a table that the pattern no longer matches would pass with no row
    // checked.
    EXPECT_EQ(rows, 7) << "every button of the game's screens is listed";
}

}  // namespace
}  // namespace e2e
