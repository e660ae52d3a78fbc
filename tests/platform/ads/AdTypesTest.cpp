/*
 * Checks the small value types behind adverts: request extras, adaptive banner height, and the
 * fill rule with its command line form. AdFill is followed along its path: Parse turns text into a
 * mode, message and seed, FromRun chooses between command line, settings and default, and Decide
 * answers each call. Decide returns nothing when the advert is filled and the failure message
 * otherwise. CommandLine::Parse likewise returns an empty string for success.
 */
#include <gtest/gtest.h>

#include <random>

#include "platform/ads/AdFill.h"
#include "platform/ads/AdRequest.h"
#include "platform/ads/AdSize.h"
#include "platform/app/CommandLine.h"
#include "platform/app/Prefs.h"
#include "tests/support/TestEngine.h"

namespace by {
namespace {

TEST(AdRequestTest, BuilderKeepsOrderAndOneValuePerKey) {
    AdRequest r = AdRequest::Builder()
                      .AddExtra("max_ad_content_rating", "G")
                      .AddExtra("npa", "0")
                      .AddExtra("npa", "1")
                      .Build();
    // Three calls leave two extras: the second "npa" replaces the value of the first and adds no
    // entry.
    ASSERT_EQ(r.extras.size(), 2u);
    EXPECT_EQ(r.extras[0].first, "max_ad_content_rating");
    EXPECT_EQ(r.Extra("npa"), "1");
    EXPECT_FALSE(r.HasExtra("missing"));
    EXPECT_TRUE(r.testDevices.empty());
    r.testDevices = {"a", "b"};
    EXPECT_EQ(r.Describe(), "extras {max_ad_content_rating=G, npa=1} test devices {a, b}");
    EXPECT_EQ(AdRequest{}.Describe(), "extras {} test devices {}");
}

TEST(AdSizeTest, AdaptiveHeightGrowsWithWidthBetweenPhoneAndTablet) {
    struct Case {
        int width, height;
    };
    // The expected heights lie on a straight line from 50 at width 320 to 90 at 728, and stay flat
    // outside that range. Width 524 is halfway and gives 70; 392 gives 50 + 72 * 40 / 408, about
    // 57.
    for (Case c : {Case{0, 50}, Case{320, 50}, Case{392, 57}, Case{524, 70}, Case{728, 90},
                   Case{2133, 90}}) {
        AdSize s = AdSize::AnchoredAdaptive(c.width);
        EXPECT_EQ(s.width, c.width);
        EXPECT_EQ(s.height, c.height) << c.width;
    }
}

TEST(AdFillTest, ParsesTheFourModesAndRefusesTheRest) {
    struct Case {
        const char* text;
        bool good;
        AdFill::Mode mode;
        std::string message;
        uint32_t seed;
    };
    // Message and seed hold their defaults unless the text brings its own. In the refused rows the
    // last three columns are fillers, which the loop never compares. A colon must have something
    // after it, and "always" takes no argument at all.
    const Case cases[] = {
        {"always", true, AdFill::Mode::Always, "Network error.", 1},
        {"never", true, AdFill::Mode::Never, "Network error.", 1},
        {"fail", true, AdFill::Mode::Fail, "Network error.", 1},
        {"fail:Timeout after 30 s", true, AdFill::Mode::Fail, "Timeout after 30 s", 1},
        {"random", true, AdFill::Mode::Random, "Network error.", 1},
        {"random:42", true, AdFill::Mode::Random, "Network error.", 42},
        {"random:x", false, {}, "", 0},
        {"random:-1", false, {}, "", 0},          // would wrap to the largest seed
        {"random:4294967296", false, {}, "", 0},  // would be cut to 0
        {"fail:", false, {}, "", 0},
        {"always:1", false, {}, "", 0},
        {"sometimes", false, {}, "", 0},
        {"", false, {}, "", 0},
    };
    for (const Case& c : cases) {
        auto f = AdFill::Parse(c.text);
        ASSERT_EQ(f.has_value(), c.good) << c.text;
        if (!f) continue;
        EXPECT_EQ(f->mode, c.mode) << c.text;
        EXPECT_EQ(f->message, c.message) << c.text;
        EXPECT_EQ(f->seed, c.seed) << c.text;
    }
}

TEST(AdFillTest, DecidesEachModeAndRepeatsARandomRunFromItsSeed) {
    std::mt19937 rng(1);
    EXPECT_FALSE(AdFill{}.Decide(rng));
    AdFill never{AdFill::Mode::Never};
    EXPECT_EQ(never.Decide(rng), "No fill.");
    AdFill fail{AdFill::Mode::Fail, "Timeout"};
    EXPECT_EQ(fail.Decide(rng), "Timeout");

    // Writes one character per call, x for a fill and - for a failure. Each run seeds a new
    // generator, so no draws left over from an earlier run can shift the pattern.
    auto run = [](uint32_t seed) {
        AdFill f = *AdFill::Parse("random:" + std::to_string(seed));
        std::mt19937 r(f.seed);
        std::string fills;
        for (int i = 0; i < 40; ++i) fills += f.Decide(r) ? '-' : 'x';
        return fills;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
    // Both answers come up.
    EXPECT_NE(run(7).find('x'), std::string::npos);
    EXPECT_NE(run(7).find('-'), std::string::npos);
}

// A separate suite, since GoogleTest does not allow TEST and TEST_F under one suite name.
class AdFillFromRunTest : public test::EngineTest {};

TEST_F(AdFillFromRunTest, CommandLineOverSettingsOverAlways) {
    CommandLine none;
    // Has to come before the SetInt calls: FromRun reads the stored settings, and a stored mode
    // would hide the default.
    EXPECT_EQ(AdFill::FromRun(none).mode, AdFill::Mode::Always);
    Prefs::SetInt("ad_fill", 3);
    Prefs::SetInt("ad_fill_seed", 99);
    AdFill fromSettings = AdFill::FromRun(none);
    EXPECT_EQ(fromSettings.mode, AdFill::Mode::Random);
    EXPECT_EQ(fromSettings.seed, 99u);
    CommandLine cmd;
    // The random mode is still stored at this point, so the result shows that the command line
    // wins over it.
    ASSERT_EQ(cmd.Parse({"--ad-fill", "fail:offline"}), "");
    AdFill fromLine = AdFill::FromRun(cmd);
    EXPECT_EQ(fromLine.mode, AdFill::Mode::Fail);
    EXPECT_EQ(fromLine.message, "offline");
}

TEST(AdCommandLineTest, ChecksFillAndConsentValues) {
    struct Case {
        std::vector<std::string> args;
        bool good;
    };
    // 4294967295 is the largest seed that fits in 32 bits, so it passes and the next number does
    // not. The last row names an option without giving its value.
    const Case cases[] = {
        {{"--ad-fill", "never"}, true},
        {{"--ad-fill", "random:3"}, true},
        {{"--ad-fill", "random:three"}, false},
        {{"--ad-fill", "random:4294967295"}, true},
        // A seed that would wrap or be cut off is refused, not taken as another number.
        {{"--ad-fill", "random:-1"}, false},
        {{"--ad-fill", "random:4294967296"}, false},
        {{"--ad-fill", "often"}, false},
        {{"--consent", "personalized"}, true},
        {{"--consent", "non-personalized"}, true},
        {{"--consent", "outside-region"}, true},
        {{"--consent", "form-error"}, true},
        {{"--consent", "none"}, true},
        {{"--consent", "yes"}, false},
        {{"--consent"}, false},
    };
    for (const Case& c : cases) {
        CommandLine cmd;
        EXPECT_EQ(cmd.Parse(c.args).empty(), c.good) << c.args.back();
    }
    EXPECT_NE(CommandLine::Usage().find("--ad-fill"), std::string::npos);
    EXPECT_NE(CommandLine::Usage().find("--consent"), std::string::npos);
}

}  // namespace
}  // namespace by
