/*
 * Runs the desktop consent library the way a game would: created by class name through
 * NativeBridge, called by method name, and answering with a message to a named object. That object
 * carries a component which records the answers, so each test sets up a source for the choice,
 * asks, lets frames pass and compares what was recorded. The choice can come from the command
 * line, the region preference, the stored record or a click on the form. Several tests also look
 * at ConsentStore, whose file outlives a single library object.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/app/CommandLine.h"
#include "platform/app/Debug.h"
#include "platform/app/Prefs.h"
#include "platform/bridge/ConsentForm.h"
#include "platform/bridge/ConsentStore.h"
#include "platform/bridge/DesktopConsentLibrary.h"
#include "platform/bridge/NativeBridge.h"
#include "platform/bridge/NativeMessageReceiver.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/TestEngine.h"

namespace by {
namespace {

// Stands where the game's consent asker stands: the object the library answers.
class Answers : public Component, public NativeMessageReceiver {
  public:
    std::vector<std::string> got;
    bool OnNativeMessage(const std::string& method, const std::string& text) override {
        // Refusing other methods means that an answer sent under the wrong name is never recorded,
        // and the test fails.
        if (method != DesktopConsentLibrary::kReceiverMethod) return false;
        got.push_back(text);
        return true;
    }
};

class DesktopConsentLibraryTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine->AddSubsystem(std::make_unique<UiSystem>());
        SceneManager::RegisterScene("s", [](Scene&) {});
        engine->LoadSceneNow("s");
        // Created after the scene is loaded, and under the exact name the library sends to, as
        // messages find their object by name.
        answers =
            GameObject::Create(DesktopConsentLibrary::kReceiverObject)->AddComponent<Answers>();
    }
    // Asks a library made through the bridge, as the game does, and lets the answer come.
    std::shared_ptr<NativeObject> Ask(const ConsentOptions& options, bool anyway = false) {
        // Registered anew on each call, before NewObject, so that the new library works with these
        // options. With anyway set, the form is wanted even if a choice is already stored.
        DesktopConsentLibrary::Register(options);
        auto lib = NativeBridge::NewObject(DesktopConsentLibrary::kClassName);
        lib->Call("GetConsentInfo", {anyway});
        // The answer travels as a bridge message, which is delivered during a frame and not inside
        // Call.
        Step();
        return lib;
    }
    static bool FormShowing(const std::shared_ptr<NativeObject>& lib) {
        return std::get<bool>(lib->Call("IsFormShowing", {}));
    }
    Answers* answers = nullptr;
};

TEST_F(DesktopConsentLibraryTest, CommandLineAnswersAtOnceWithoutTheForm) {
    struct Case {
        const char* option;
        std::vector<std::string> answer;
    };
    const Case cases[] = {{"personalized", {"PERSONALIZED"}},
                          {"non-personalized", {"NON_PERSONALIZED"}},
                          {"outside-region", {"NON_EEAORUNKNOWN"}},
                          {"form-error", {"FORM_ERROR"}},
                          {"none", {}}};
    // The same object collects for each case, so old answers are cleared first. The option "none"
    // expects silence: no answer and no form.
    for (const Case& c : cases) {
        answers->got.clear();
        CommandLine cmd;
        ASSERT_EQ(cmd.Parse({"--consent", c.option}), "");
        auto lib = Ask(ConsentOptions::FromRun(cmd));
        EXPECT_EQ(answers->got, c.answer) << c.option;
        EXPECT_FALSE(FormShowing(lib)) << c.option;
    }
    // Choices given on the command line hold for that run only and leave no record behind.
    EXPECT_FALSE(std::filesystem::exists(ConsentStore::FilePath()));
}

TEST_F(DesktopConsentLibraryTest, OutsideTheRegionNoFormIsShown) {
    Prefs::SetInt("consent_region", 0);
    auto lib = Ask(ConsentOptions::FromRun(CommandLine()));
    EXPECT_EQ(answers->got, std::vector<std::string>{"NON_EEAORUNKNOWN"});
    EXPECT_FALSE(FormShowing(lib));
}

TEST_F(DesktopConsentLibraryTest, FormChoiceIsStoredAndAnsweredWithoutTheFormNextTime) {
    struct Case {
        const char* button;
        std::string answer;
        bool stored;
    };
    const Case cases[] = {{"Accept", "PERSONALIZED", true},
                          {"Non-personalised", "NON_PERSONALIZED", true},
                          {"Later", "FORM_ERROR", false}};
    for (const Case& c : cases) {
        // Deletes the folder with the choice stored by the previous case; otherwise the library
        // would answer from it and the form would not appear.
        std::filesystem::remove_all(std::filesystem::path(ConsentStore::FilePath()).parent_path());
        answers->got.clear();
        auto lib = Ask({});
        ASSERT_TRUE(FormShowing(lib)) << c.button;
        EXPECT_TRUE(answers->got.empty());  // nothing until the user chooses
        // Buttons are found by object name, which is why the case's text must match exactly.
        GameObject::Find(c.button)->GetComponent<Button>()->onClick.Invoke();
        Step(2);
        EXPECT_FALSE(FormShowing(lib));
        EXPECT_EQ(answers->got, std::vector<std::string>{c.answer}) << c.button;
        EXPECT_EQ(ConsentStore::Load().has_value(), c.stored) << c.button;

        // The next run's library finds the choice and asks nothing, unless told to show it.
        answers->got.clear();
        auto again = Ask({});
        // "Later" stores nothing, so the second library shows its form again. It is the last case,
        // so that open form cannot get in the way of another button lookup.
        EXPECT_EQ(FormShowing(again), !c.stored) << c.button;
        if (c.stored) {
            EXPECT_EQ(answers->got, std::vector<std::string>{c.answer});
            auto anyway = Ask({}, true);
            EXPECT_TRUE(FormShowing(anyway));
            // Ends the extra form with an empty choice, so that the next case's lookup by name
            // does not meet a leftover button.
            GameObject::Find("Consent form")->GetComponent<ConsentForm>()->Choose("");
            Step(2);
        }
    }
}

TEST_F(DesktopConsentLibraryTest, DamagedRecordMeansAskingAgain) {
    // In turn: broken JSON, a list instead of an object, a choice that is not text, and an unknown
    // choice. Each write replaces the file, so the last of them is the record Ask meets after the
    // loop.
    for (const char* text : {"{", "[]", R"({"choice": 3})", R"({"choice": "MAYBE"})"}) {
        std::filesystem::create_directories(
            std::filesystem::path(ConsentStore::FilePath()).parent_path());
        std::ofstream(ConsentStore::FilePath()) << text;
        EXPECT_FALSE(ConsentStore::Load().has_value()) << text;
    }
    auto lib = Ask({});
    EXPECT_TRUE(FormShowing(lib));
    EXPECT_TRUE(answers->got.empty());
}

}  // namespace
}  // namespace by
