/*
 * Checks that the key enum and its names agree in both directions: KeyName turns a key into text
 * and KeyFromName turns that text back. The first test pins chosen pairs, the second walks every
 * value below kKeyCount, and the third feeds in input that matches no key.
 */
#include "platform/input/Key.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

TEST(KeyTest, NamesLineUpWithTheEnum) {
    const std::vector<std::pair<Key, std::string_view>> cases = {
        {Key::A, "A"},
        {Key::P, "P"},
        {Key::Z, "Z"},
        {Key::Digit0, "0"},
        {Key::Digit9, "9"},
        {Key::Space, "Space"},
        {Key::Enter, "Enter"},
        {Key::Escape, "Escape"},
        {Key::Tab, "Tab"},
        {Key::Backspace, "Backspace"},
        {Key::Left, "Left"},
        {Key::Right, "Right"},
        {Key::Up, "Up"},
        {Key::Down, "Down"},
        {Key::LeftShift, "LeftShift"},
        {Key::LeftCtrl, "LeftCtrl"},
        {Key::F1, "F1"},
        {Key::F12, "F12"},
    };
    for (const auto& [key, name] : cases) {
        EXPECT_EQ(KeyName(key), name);
        EXPECT_EQ(KeyFromName(name), key) << name;
    }
}

TEST(KeyTest, EveryKeyHasOneDistinctName) {
    std::set<std::string_view> seen;
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        const Key key = static_cast<Key>(i);
        ASSERT_FALSE(KeyName(key).empty()) << "key " << i;
        // insert(...).second is false when the name is already in the set, so two keys sharing a
        // name fail here.
        EXPECT_TRUE(seen.insert(KeyName(key)).second) << KeyName(key);
        EXPECT_EQ(KeyFromName(KeyName(key)), key);
    }
}

TEST(KeyTest, UnknownNames) {
    // Matching is exact: Key::Digit0 is found as "0" but not by its enum spelling, and case or a
    // leading space also rules a name out.
    for (std::string_view name : {"", "space", "ESCAPE", "F13", "Digit0", " A", "LeftControl"}) {
        EXPECT_EQ(KeyFromName(name), std::nullopt) << "'" << name << "'";
    }
    EXPECT_EQ(KeyName(static_cast<Key>(kKeyCount)), "");
}

}  // namespace
}  // namespace engine
