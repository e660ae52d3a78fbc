/*
 * Builds a small scene around one shell component at a time, opens it, steps the engine by whole
 * frames and checks what the player would see, hear or find stored. Scene() only registers a
 * builder and the objects come into being in Open(), so lookups with FindObjectOfType follow
 * Open(), while stored settings and the locale that a component reads at its start are set before
 * it. Results are read back from the component, from Prefs, from the Input cursor and from the
 * captured log. Some tests call the text table or a bare component directly, and the last one
 * needs no engine.
 */
#include <gtest/gtest.h>

#include "tests/support/ScopedLanguage.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/app/Application.h"
#include "platform/app/Debug.h"
#include "platform/app/Prefs.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/render/Texture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/C64Loading.h"
#include "shell/ConfirmManager.h"
#include "shell/ConfirmPopup.h"
#include "shell/CursorHand.h"
#include "shell/LinkSettings.h"
#include "shell/Links.h"
#include "shell/ManagerMenu.h"
#include "shell/MusicToggle.h"
#include "shell/SceneMusic.h"
#include "shell/ShellText.h"
#include "shell/ShellTexts.h"
#include "shell/StaticVars.h"
#include "shell/TranslateByEnabling.h"
#include "tests/shell/ShellTest.h"

namespace by {
namespace {

using test::ShellTest;

using test::ScopedLanguage;

// The music switch on its button with the music's source.
class MusicToggleTest : public ShellTest {
  protected:
    // Registers, opens and steps the menu, then fills the two pointers the tests use. A test that
    // wants a stored setting writes musicOff before calling this, as MusicStartTest does.
    void Build(float sceneVolume, bool scenePressed) {
        // Captured by value because the builder is kept and runs later, inside Open().
        Scene("menu", [=] {
            GameObject* b = GameObject::Create("btn_music");
            b->AddComponent<RectTransform>();
            b->AddComponent<Image>();
            b->AddComponent<AudioSource>()->volume = sceneVolume;
            auto* t = b->AddComponent<MusicToggle>();
            t->is_pressed = scenePressed;
            // The texture names are what Picture() returns. Pressed means muted, so the pressed
            // picture is the one called "off".
            t->image_pressed = std::make_shared<Texture>(1, 1, "off");
            t->image_released = std::make_shared<Texture>(1, 1, "on");
        });
        Open("menu");
        Step();
        toggle = FindObjectOfType<MusicToggle>();
        source = toggle->gameObject().GetComponent<AudioSource>();
    }
    // Calls the handler directly with a default event, so no pointer position or hit test is
    // involved. One press flips the state once.
    void Press() {
        PointerEventData e;
        toggle->OnPointerDown(e);
    }
    // Valid only after Build(), which sets toggle.
    std::string Picture() const { return toggle->image->texture->name; }
    MusicToggle* toggle = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(MusicToggleTest, MutingStoresOneAndUnmutingGivesBackTheScenesVolume) {
    Build(0.35f, false);
    EXPECT_FLOAT_EQ(source->volume, 0.35f);
    EXPECT_EQ(Picture(), "on");
    Press();
    EXPECT_EQ(source->volume, 0.0f);
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(Prefs::GetInt("musicOff", -1), 1);
    EXPECT_EQ(Picture(), "off");
    Press();
    EXPECT_FLOAT_EQ(source->volume, 0.35f) << "the start volume, not full";
    EXPECT_EQ(Prefs::GetInt("musicOff", -1), 0);
    EXPECT_EQ(Picture(), "on");
}

struct StoredMusic {
    const char* name;
    int stored;  // -1 absent
    bool scenePressed;
    // Expected for both is_pressed and the silence of the source.
    bool muted;
};

class MusicStartTest : public MusicToggleTest, public ::testing::WithParamInterface<StoredMusic> {};

TEST_P(MusicStartTest, StartsFromTheStoreOrTheScene) {
    // A row with -1 writes nothing, so the toggle finds no key at all rather than a value it must
    // interpret.
    if (GetParam().stored >= 0) Prefs::SetInt("musicOff", GetParam().stored);
    Build(0.5f, GetParam().scenePressed);
    EXPECT_EQ(toggle->is_pressed, GetParam().muted);
    EXPECT_FLOAT_EQ(source->volume, GetParam().muted ? 0.0f : 0.5f);
    // The toggle remembers the scene's volume even when it starts muted. Without that, the first
    // unmuting would have only the silent source's 0 to go back to.
    EXPECT_FLOAT_EQ(toggle->volume, 0.5f);
}

// A stored 1 mutes whatever the scene says, but a stored 0 does not unmute: with the scene
// pressed, 0 still starts muted, the same as having no key. Changing 0 to mean "on" would break
// the zeroKeepsScenePressed row.
INSTANTIATE_TEST_SUITE_P(Store, MusicStartTest,
                         ::testing::Values(StoredMusic{"absent", -1, false, false},
                                           StoredMusic{"absentScenePressed", -1, true, true},
                                           StoredMusic{"muted", 1, false, true},
                                           StoredMusic{"zeroKeepsScenePressed", 0, true, true},
                                           StoredMusic{"zero", 0, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellTest, ResetStatsAsksThenForgetsTheStoredProgressToo) {
    Scene("menu", [] {
        GameObject* go = GameObject::Create("menu");
        go->AddComponent<ManagerMenu>();
        go->AddComponent<ConfirmPopup>()->confirmPfb = ConfirmTemplate();
    });
    // Progress lives in two places, the store and the static that the running game uses, so both
    // start at 3 and the reset has to reach both.
    Prefs::SetInt("maxlevel", 3);
    StaticVars::maxLevel = 3;
    Open("menu");
    FindObjectOfType<ManagerMenu>()->ResetStats();
    // Lets a frame pass after the question is asked before the popup is looked up.
    Step();
    auto* popup = FindObjectOfType<ConfirmManager>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->caption->text, "reset stats?");
    EXPECT_EQ(StaticVars::maxLevel, 3) << "nothing before the yes";
    // Drops the "scene: menu" line of the first opening, so the one expected below can come only
    // from the reload after the yes.
    Debug::ClearCaptured();
    popup->btnYes->onClick.Invoke();
    Step();
    EXPECT_EQ(StaticVars::maxLevel, 1);
    EXPECT_EQ(ScenesLogged(), (std::vector<std::string>{"menu"})) << "the menu opens again";
    // The next start of the app reads no progress back.
    Prefs::Reset();
    EXPECT_FALSE(Prefs::HasKey("maxlevel"));
}

struct LanguageCase {
    const char* name;
    const char* lang;  // LANG
    int choice;        // the stored setting, 0 none
    // In the order English, German, Spanish, matching the sign names in the test.
    std::vector<bool> active;
};

class TranslateTest : public ShellTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(TranslateTest, ShowsTheObjectOfThePlayersLanguage) {
    // A named local lasts until the test ends; an unnamed temporary would be gone before the scene
    // opens.
    ScopedLanguage language(GetParam().lang);
    // Leaves no preferred locales, so the system language of a row comes from its LANG value.
    Application::SetPreferredLocales({});
    // Zero skips the call, leaving the choice unset so that the system language decides.
    if (GetParam().choice) ShellText::SetChoice(GetParam().choice);
    Scene("menu", [] {
        std::vector<GameObject*> signs;
        for (const char* n : {"sign_en", "sign_de", "sign_es"})
            signs.push_back(GameObject::Create(n));
        // The scene's default: the English sign only.
        signs[1]->SetActive(false);
        signs[2]->SetActive(false);
        auto* t = GameObject::Create("translate")->AddComponent<TranslateByEnabling>();
        // The two lists pair up by index: "German" is entry 1 and so belongs to signs[1], the
        // sign_de object. Reordering one list alone would show the wrong sign.
        t->availableLanguages = {"English", "German", "Spanish"};
        t->gameObjects = signs;
    });
    Open("menu");
    // Find returns null for an inactive object, which makes it a test of whether the sign is
    // showing. For German the three lookups give false, true, false.
    std::vector<bool> active;
    for (const char* n : {"sign_en", "sign_de", "sign_es"})
        active.push_back(GameObject::Find(n) != nullptr);
    EXPECT_EQ(active, GetParam().active);
}

// Finnish matches none of the three languages, so the component leaves the scene's English sign
// on. Stored choices count from 1 in the same order as the signs: 3 picks Spanish over a German
// system, and 1 picks English over a Spanish one.
INSTANTIATE_TEST_SUITE_P(
    Languages, TranslateTest,
    ::testing::Values(LanguageCase{"German", "de_DE.UTF-8", 0, {false, true, false}},
                      LanguageCase{"Spanish", "es_ES.UTF-8", 0, {false, false, true}},
                      LanguageCase{"UnknownKeepsTheScene", "fi_FI.UTF-8", 0, {true, false, false}},
                      LanguageCase{
                          "ChoiceOverridesTheSystem", "de_DE.UTF-8", 3, {false, false, true}},
                      LanguageCase{"EnglishChoice", "es_ES.UTF-8", 1, {true, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// Both kinds of miss return the text that was passed in: a language without translations, such as
// Finnish, and words the table does not hold. English needs no translation, as the English words
// are themselves the key.
TEST_F(ShellTest, TextsFollowTheLanguageAndFallBackToEnglish) {
    EXPECT_EQ(ShellText::Get("back to menu?", "German"), "zurück zum Menü?");
    EXPECT_EQ(ShellText::Get("back to menu?", "Spanish"), "¿volver al menú?");
    EXPECT_EQ(ShellText::Get("back to menu?", "English"), "back to menu?");
    EXPECT_EQ(ShellText::Get("back to menu?", "Finnish"), "back to menu?");
    EXPECT_EQ(ShellText::Get("not a shell text", "German"), "not a shell text");
    // The one-argument Get takes the language from the stored choice, here 2 for German.
    ShellText::SetChoice(2);
    EXPECT_EQ(ShellText::Get("Yes"), "Ja");
    // Choosing 0 removes the key instead of storing a zero, so the setting is truly absent again.
    ShellText::SetChoice(0);
    EXPECT_FALSE(Prefs::HasKey(ShellText::kLanguageKey));
}

TEST_F(ShellTest, EveryShellTextHasBothTranslations) {
    for (const char* text : {"Levels",
                             "World",
                             "How to play",
                             "Reset progress",
                             "Rate",
                             "More games",
                             "Website",
                             "Privacy policy",
                             "Leave Blockyard?",
                             "Stay",
                             "Quit",
                             "Yes",
                             "No",
                             "reset stats?",
                             "Enjoying Blockyard?",
                             "Rate now",
                             "Later",
                             "No, thanks",
                             "Close",
                             "Builder",
                             "LOADING"}) {
        SCOPED_TRACE(text);
        // Catches an entry whose translation was left blank. A text with no entry at all passes
        // here, since Get returns the English words, and is left to the comparison below.
        EXPECT_NE(ShellText::Get(text, "German"), "");
        EXPECT_NE(ShellText::Get(text, "Spanish"), "");
        // A word that reads the same in both may stay; a missing entry shows English in both.
        EXPECT_FALSE(ShellText::Get(text, "German") == text &&
                     ShellText::Get(text, "Spanish") == text);
    }
}

TEST_F(ShellTest, TheHandCursorPointsAtItsFingerTipAndGoesOnLeaving) {
    Scene("s", [] {
        auto* hand = GameObject::Create("btn")->AddComponent<CursorHand>();
        hand->cursorTexture = std::make_shared<Texture>(128, 128, "hand");
    });
    Open("s");
    auto* hand = FindObjectOfType<CursorHand>();
    PointerEventData e;
    hand->OnPointerEnter(e);
    ASSERT_NE(Input::cursorPicture(), nullptr);
    EXPECT_EQ(Input::cursorPicture()->name, "hand");
    // The hot spot is the finger tip within the 128 by 128 picture, near its right edge, so clicks
    // land where the finger points and not at the picture's corner.
    EXPECT_EQ(Input::cursorHotSpot(), Vector2(120, 20));
    hand->OnPointerExit(e);
    EXPECT_EQ(Input::cursorPicture(), nullptr);
    EXPECT_EQ(Input::cursorHotSpot(), Vector2(0, 0));
    // A button that goes away under the pointer leaves the system cursor.
    hand->OnPointerEnter(e);
    // No OnPointerExit is sent here, so the cursor has to be reset by the deactivation itself.
    hand->gameObject().SetActive(false);
    EXPECT_EQ(Input::cursorPicture(), nullptr);
}

TEST_F(ShellTest, LinksOpenOnlyWebAndStoreAddresses) {
    Scene("s", [] { GameObject::Create("links")->AddComponent<Links>(); });
    Open("s");
    auto* links = FindObjectOfType<Links>();
    using Op = void (Links::*)();
    // Pairs each handler with the address it must open, so the loop can call them through a member
    // pointer.
    const std::vector<std::tuple<Op, std::string>> buttons = {
        {&Links::PrivacyPolicyLink, link_settings::kPrivacyPolicy},
        {&Links::WebsiteLink, link_settings::kWebsite},
        {&Links::MoreGamesLink, link_settings::kMoreGames},
        {&Links::FacebookLink, link_settings::kFacebook},
        {&Links::TwitterLink, link_settings::kTwitter},
    };
    // The log is not cleared between buttons, so a button that shared another's address could pass
    // on the earlier line. Counting distinct addresses rules that out: five buttons must give five
    // entries.
    std::set<std::string> seen;
    for (const auto& [op, address] : buttons) {
        (links->*op)();
        EXPECT_TRUE(Debug::Contains("open address: " + address)) << address;
        seen.insert(address);
    }
    EXPECT_EQ(seen.size(), buttons.size()) << "each button its own page";
    EXPECT_NE(std::string(link_settings::kPrivacyPolicy).find("/privacy_policy"),
              std::string::npos);
    EXPECT_NE(std::string(link_settings::kMoreGames).find("/store/apps/dev?id="),
              std::string::npos);

    links->Rate();
    // Rating involves two addresses for one store page: the market one is the last opened, while
    // the log names the web one. Both are built from the application identifier.
    EXPECT_EQ(Application::lastOpenedUrl(),
              "market://details?id=" + std::string(Application::identifier));
    EXPECT_TRUE(Debug::Contains("open address: https://play.google.com/store/apps/details?id=" +
                                std::string(Application::identifier)));
    EXPECT_TRUE(Prefs::HasKey("rated"));

    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "https://a b",
                                "ftp://example.org", "https://"}) {
        Debug::ClearCaptured();
        links->OpenLink(refused);
        EXPECT_TRUE(Debug::Contains(std::string("refused to open address: ") + refused)) << refused;
    }
}

TEST_F(ShellTest, LoadingStripesTakeTheSixteenColoursAtRandom) {
    // Not attached to any object; it is made just to read the default colours.
    C64Loading fresh;
    const int table[16][3] = {{0, 0, 0},       {255, 255, 255}, {136, 0, 0},     {170, 255, 238},
                              {204, 68, 204},  {0, 204, 85},    {0, 0, 170},     {238, 238, 119},
                              {221, 136, 85},  {102, 68, 0},    {255, 119, 119}, {51, 51, 51},
                              {119, 119, 119}, {170, 255, 102}, {0, 136, 255},   {187, 187, 187}};
    // Compared index by index, so the order of the palette is fixed along with its values.
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(fresh.colors[i].r, table[i][0]);
        EXPECT_EQ(fresh.colors[i].g, table[i][1]);
        EXPECT_EQ(fresh.colors[i].b, table[i][2]);
        EXPECT_EQ(fresh.colors[i].a, 255);
    }
    Scene("init", [] {
        GameObject* stripes = GameObject::Create("stripes");
        stripes->AddComponent<C64Loading>();
        // The stripes start in a grey outside the palette: 0.5 becomes 128 in key(), while the
        // palette's greys are 51, 119 and 187. A stripe that was never painted therefore fails the
        // check.
        for (int i = 0; i < 8; ++i)
            GameObject::Create("stripe", &stripes->transform())->AddComponent<Image>()->color =
                Color(0.5f, 0.5f, 0.5f);
    });
    Open("init");
    // Packs a colour into one int to make it comparable and fit for a set. Adding 0.5 rounds to
    // the nearest step instead of cutting off, so a channel stored as 136/255 gives 136 again, and
    // (136, 0, 0) becomes 0x880000.
    auto key = [](Color c) {
        return static_cast<int>(c.r * 255 + 0.5f) << 16 | static_cast<int>(c.g * 255 + 0.5f) << 8 |
               static_cast<int>(c.b * 255 + 0.5f);
    };
    std::set<int> palette, seen;
    for (const auto& row : table) palette.insert(row[0] << 16 | row[1] << 8 | row[2]);
    Transform& t = GameObject::Find("stripes")->transform();
    // Forty frames of eight stripes make a miss unlikely enough for a random test: with even,
    // independent draws, the chance that some colour never appears is about 2 in 100 million.
    // Fewer frames or stripes would raise it quickly.
    for (int frame = 0; frame < 40; ++frame) {
        Step();
        for (int i = 0; i < t.childCount(); ++i) {
            int c = key(t.GetChild(i)->gameObject().GetComponent<Image>()->color);
            EXPECT_TRUE(palette.count(c)) << std::hex << c;
            seen.insert(c);
        }
    }
    // 320 draws: every colour comes up, and the stripes do not all share one.
    EXPECT_EQ(seen.size(), 16u);
}

TEST_F(ShellTest, LevelMusicLoopsTheFasterTuneBehindTheMusicSwitch) {
    Scene("level_1",
          [] { GameObject::Create("music")->AddComponent<SceneMusic>()->volume = 0.4f; });
    Open("level_1");
    Step();
    // SceneMusic supplies its own source, as the scene adds none.
    AudioSource* source = FindObjectOfType<SceneMusic>()->source();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->clip, nullptr);
    EXPECT_EQ(source->clip->name(), "music_levels");
    EXPECT_TRUE(source->loop);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->channel, AudioChannel::Music);
    EXPECT_FLOAT_EQ(source->volume, 0.4f);
    // Only the stored value changes here and no toggle is present, so SceneMusic has to notice the
    // switch by itself within one frame. Switching back restores its own 0.4, not full volume.
    Prefs::SetInt("musicOff", 1);
    Step();
    EXPECT_EQ(source->volume, 0.0f);
    Prefs::SetInt("musicOff", 0);
    Step();
    EXPECT_FLOAT_EQ(source->volume, 0.4f);
}

}  // namespace
}  // namespace by

namespace by {
namespace {

// Reads a constant table only, hence a plain TEST without the engine fixture.
TEST(ShellTextsTest, EachEnglishTextHasOneEntry) {
    // A second entry for the same words would never be read.
    std::set<std::string> seen;
    // insert reports false in second when the words are already in the set, and the message then
    // names the duplicate.
    for (const TranslatedText& t : shell_texts::kTexts)
        EXPECT_TRUE(seen.insert(t.english).second) << t.english;
}

}  // namespace
}  // namespace by
