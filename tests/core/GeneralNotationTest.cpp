#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "core/GeneralNotation.h"

namespace {

struct Case {
    float value;
    const char* text;
};

class GeneralNotationTest : public ::testing::TestWithParam<Case> {};

TEST_P(GeneralNotationTest, WritesTheSevenDigitShortestForm) {
    EXPECT_EQ(GeneralNotation::Format(GetParam().value), GetParam().text) << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(Cases, GeneralNotationTest,
                         ::testing::Values(
                             // whole values and fractions, without trailing zeros
                             Case{0, "0"}, Case{-0.0f, "0"}, Case{10, "10"}, Case{25, "25"},
                             Case{0.5f, "0.5"}, Case{1.5f, "1.5"}, Case{0.2f * 100, "20"}, Case{0.1f, "0.1"},
                             Case{1234.5f, "1234.5"}, Case{-7.25f, "-7.25"},
                             // rounded to 7 significant digits
                             Case{1.0f / 3, "0.3333333"}, Case{2.0f / 3, "0.6666667"},
                             Case{123456.78f, "123456.8"}, Case{3.14159274f, "3.141593"},
                             Case{-1234567.8f, "-1234568"},
                             // the plain range runs from 0.0001 up to below 10 000 000
                             Case{0.00012345678f, "0.0001234568"}, Case{9999999, "9999999"},
                             Case{0.00009f, "9E-05"}, Case{10000000, "1E+07"}, Case{12345678, "1.234568E+07"},
                             Case{-12345678, "-1.234568E+07"}, Case{1.5e-10f, "1.5E-10"},
                             Case{3e38f, "3E+38"}, Case{std::numeric_limits<float>::max(), "3.402823E+38"},
                             // floats stored just below a power of ten round up to it, and the rounded
                             // exponent picks the form: 0.0001f is 0.0000999999974..., 1E+11f is 99999997952
                             Case{0.0001f, "0.0001"}, Case{0.01f, "0.01"}, Case{1e-5f, "1E-05"},
                             Case{1e11f, "1E+11"}, Case{1.9999999f, "2"}));

TEST(GeneralNotationTest, SpecialValuesAndTheDeviceSeparator) {
    EXPECT_EQ(GeneralNotation::Format(std::nanf("")), "NaN");
    EXPECT_EQ(GeneralNotation::Format(-std::numeric_limits<float>::infinity()), "-Infinity");
    EXPECT_EQ(GeneralNotation::Format(2.5f, ','), "2,5");
    EXPECT_EQ(GeneralNotation::Format(1.25e-7f, ','), "1,25E-07");
}

}  // namespace
