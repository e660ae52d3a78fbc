/*
 * Pins down the text form of numbers in save files, in both directions. Floats are written by
 * AppendFloat and read by ParseFloat, whole numbers are read by ParseInt, and tables of values and
 * texts fix the exact digits, the accepted forms and the refused ones. Text that was written must
 * also be readable again, whatever the locale of the process.
 */
#include "persistence/SaveNumbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>

namespace by {
namespace {

namespace sn = save_numbers;

// AppendFloat adds to the end of a string, so each call starts from an empty one and returns just
// that number.
std::string Float(float v) {
    std::string s;
    sn::AppendFloat(s, v);
    return s;
}

struct FloatCase {
    float value;
    const char* text;
};

TEST(SaveNumbers, FloatsHaveSevenDigitsFixedFromExponentMinus4To6ElseScientific) {
    const FloatCase cases[] = {
        {27.0f, "27"},
        {-16.0f, "-16"},
        {12.5f, "12.5"},
        {0.0001f, "0.0001"},
        {0.00001f, "1E-05"},
        {1234567.0f, "1234567"},
        {12345678.0f, "1.234568E+07"},
        {0.1f, "0.1"},
        {1.0f / 3.0f, "0.3333333"},
        {-0.70710677f, "-0.7071068"},
        {100000000.0f, "1E+08"},
        {3.0e-20f, "3E-20"},
        {0.0f, "0"},
        {-0.0f, "0"},
    };
    for (const FloatCase& c : cases) EXPECT_EQ(Float(c.value), c.text) << c.value;
}

// ParseFloat refuses "nan" and "inf", so writing them would make a line that fails to load.
TEST(SaveNumbers, ANumberThatCannotBeReadBackIsWrittenAsZero) {
    EXPECT_EQ(Float(std::numeric_limits<float>::quiet_NaN()), "0");
    EXPECT_EQ(Float(std::numeric_limits<float>::infinity()), "0");
}

TEST(SaveNumbers, TheLocaleDoesNotChangeTheSeparator) {
    // Whichever comma locale the machine has; without one the test still checks "C".
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // Copied, because a later setlocale call may overwrite the string behind the pointer.
    std::string saved = old ? old : "C";
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "C"}) {
        // A null result means the machine lacks this locale, and the current one stays as it was.
        if (!std::setlocale(LC_NUMERIC, name)) continue;
        EXPECT_EQ(Float(12.5f), "12.5") << name;
        float v = 0;
        EXPECT_TRUE(sn::ParseFloat("12.5", v));
        EXPECT_EQ(v, 12.5f);
    }
    // The locale belongs to the whole process, so later tests would otherwise run under the last
    // one set.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

// Seven digits do not identify every float, so the value read back may differ in its last bits;
// the texts are compared instead of the values.
TEST(SaveNumbers, EveryWrittenFloatReadsBackToTheSameSevenDigits) {
    for (float v : {12.5f, -3.25f, 1e-7f, 123456.7f, 9.999999e9f, -0.0004567f}) {
        float back = 0;
        ASSERT_TRUE(sn::ParseFloat(Float(v), back)) << Float(v);
        EXPECT_EQ(Float(back), Float(v));
    }
}

struct ParseCase {
    const char* text;
    bool ok;
    float value;
};

TEST(SaveNumbers, FloatsAreReadWithAPointOrAComma) {
    const ParseCase cases[] = {
        {"12.5", true, 12.5f},     {"12,5", true, 12.5f},
        {"-0,25", true, -0.25f},   {"1E-05", true, 1e-5f},
        {"1,5E+07", true, 1.5e7f}, {"27", true, 27.0f},
        {"+3", true, 3.0f},        {"", false, 0},
        {"12.5x", false, 0},       {"x", false, 0},
        {"1..2", false, 0},        {"nan", false, 0},
        {"inf", false, 0},         {"1e999", false, 0},
        {"+-1", false, 0},         {"- 1", false, 0},
    };
    for (const ParseCase& c : cases) {
        // No case expects -99, so a parse that reports success without storing a number is caught.
        float v = -99.0f;
        EXPECT_EQ(sn::ParseFloat(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

// The range is that of a 32-bit int: 2147483647 fits and one more does not. A fraction is refused
// even when it is zero, as in "5.0".
TEST(SaveNumbers, IntegersAreWholeDecimalFieldsInRange) {
    struct IntCase {
        const char* text;
        bool ok;
        int value;
    };
    const IntCase cases[] = {
        {"0", true, 0},
        {"-16", true, -16},
        {"2147483647", true, 2147483647},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"5.0", false, 0},
        {"5,0", false, 0},
        {"", false, 0},
        {"0x10", false, 0},
        {"+-2", false, 0},
        {"99999999999999999999", false, 0},
    };
    for (const IntCase& c : cases) {
        int v = -1;
        EXPECT_EQ(sn::ParseInt(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

}  // namespace
}  // namespace by
