/*
 * Loads the consent scene against a scripted native library and checks which status and region
 * flag are left behind, and when the game moves on to "init". The fixture registers
 * ScriptedLibrary under the class name MyConsent looks up, so an answer set before the scene loads
 * travels back through NativeBridge::SendMessage to the object named "MyConsent". The bridge makes
 * the library object itself through a factory, which is why the script and the record of calls are
 * static and SetUp has to clear them. The last two tests cover the privacy button, which sends the
 * player back to the consent scene.
 */
#include <gtest/gtest.h>

#include "ads/MyAdmobBanner.h"
#include "ads/MyConsent.h"
#include "ads/PrivacyOptionsBtn.h"
#include "platform/app/Application.h"
#include "platform/app/Debug.h"
#include "platform/bridge/DesktopConsentLibrary.h"
#include "platform/bridge/NativeBridge.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "tests/support/AdsFixture.h"

namespace by {
namespace {

// A library that answers whatever it is given, or shows "a form" without answering.
class ScriptedLibrary : public NativeObject {
  public:
    // Sent as the reply to GetConsentInfo; while it is empty the library stays silent and
    // MyConsent has to fall back on its own wait.
    static inline std::string answer;
    static inline bool formShowing = false;
    // The argument of GetConsentInfo, call by call: false for an ordinary visit, true when the
    // form is wanted again.
    static inline std::vector<bool> asked;
    NativeValue Call(const std::string& method, const std::vector<NativeValue>& args) override {
        if (method == "IsFormShowing") return formShowing;
        if (method == "GetConsentInfo") {
            asked.push_back(std::get<bool>(args.at(0)));
            // The receiver is addressed by object name, so the object made in the "consent" scene
            // must keep the name "MyConsent" for the answer to arrive.
            if (!answer.empty()) NativeBridge::SendMessage("MyConsent", "MyConsentMessage", answer);
        }
        return {};
    }
};

class ConsentTest : public test::AdsFixture {
  protected:
    void SetUp() override {
        AdsFixture::SetUp();
        ScriptedLibrary::answer.clear();
        ScriptedLibrary::formShowing = false;
        ScriptedLibrary::asked.clear();
        NativeBridge::RegisterClass(MyConsent::kLibraryClass,
                                    [] { return std::make_shared<ScriptedLibrary>(); });
        SceneManager::RegisterScene(
            "consent", [](Scene&) { GameObject::Create("MyConsent")->AddComponent<MyConsent>(); });
        // An empty scene is enough: its name becoming active is the sign that consent has
        // finished.
        SceneManager::RegisterScene("init", [](Scene&) {});
    }
    bool InInit() { return engine->activeScene().name() == "init"; }
};

TEST_F(ConsentTest, EachKnownAnswerSetsTheStatusAndMovesOn) {
    struct Case {
        const char* message;
        int32_t status;
        bool inRegion;
    };
    const Case cases[] = {{"PERSONALIZED", MyConsent::PERSONALIZED, true},
                          {"NON_PERSONALIZED", MyConsent::NON_PERSONALIZED, true},
                          {"NON_EEAORUNKNOWN", MyConsent::PERSONALIZED, false},
                          {"FORM_ERROR", MyConsent::UNKNOWN, true},
                          {"CONSENTINFO_ERROR", MyConsent::UNKNOWN, true}};
    for (const Case& c : cases) {
        // Starting from NON_PERSONALIZED and true, the two error answers must overwrite the status
        // with UNKNOWN, and NON_EEAORUNKNOWN must change both values, to PERSONALIZED and false.
        MyConsent::myConsentStatus = MyConsent::NON_PERSONALIZED;  // from an earlier answer
        MyConsent::isRequestLocationInEeaOrUnknown = true;
        ScriptedLibrary::answer = c.message;
        engine->LoadSceneNow("consent");
        Step(2);
        EXPECT_TRUE(InInit()) << c.message;
        EXPECT_EQ(MyConsent::myConsentStatus, c.status) << c.message;
        EXPECT_EQ(MyConsent::isRequestLocationInEeaOrUnknown, c.inRegion) << c.message;
    }
    // Five loads give five calls, none of which asks for the form to be forced.
    EXPECT_EQ(ScriptedLibrary::asked, std::vector<bool>(5, false));
}

TEST_F(ConsentTest, UnknownAnswerIsIgnoredUntilTheFallbackAfterTenSeconds) {
    ScriptedLibrary::answer = "MAYBE";
    MyConsent::myConsentStatus = MyConsent::PERSONALIZED;  // from an earlier visit
    engine->LoadSceneNow("consent");
    Step(2);
    EXPECT_FALSE(InInit());
    EXPECT_TRUE(Debug::Contains("consent: unknown answer ignored: MAYBE"));
    Step(9 * 60 + 50);  // 9.83 s in all
    EXPECT_FALSE(InInit());
    // Another third of a second carries the wait past ten seconds, and the fallback replaces the
    // old PERSONALIZED with UNKNOWN.
    Step(20);
    EXPECT_TRUE(InInit());
    EXPECT_EQ(MyConsent::myConsentStatus, MyConsent::UNKNOWN);
    EXPECT_TRUE(
        Debug::Contains("consent: no answer from the consent library, going on without adverts"));
}

TEST_F(ConsentTest, UserReadingTheFormIsNeverHurried) {
    ScriptedLibrary::formShowing = true;
    engine->LoadSceneNow("consent");
    Step(60 * 60, 1.0f / 60.0f);  // a minute
    EXPECT_FALSE(InInit());
    // The user closes the form without an answer reaching the game: the wait starts then.
    ScriptedLibrary::formShowing = false;
    // Nine seconds after the form closed the game must still wait. A clock running since the scene
    // loaded would stand at 69 s and have moved on already; two more seconds make eleven and end
    // the wait.
    Step(9 * 60);
    EXPECT_FALSE(InInit());
    Step(2 * 60);
    EXPECT_TRUE(InInit());
}

TEST_F(ConsentTest, WithoutTheLibraryTheGameGoesOnWithoutAdverts) {
    // Replaces the factory registered in SetUp, so no library object can be made and no answer can
    // come; eleven seconds then outlast the fallback.
    NativeBridge::RegisterClass(MyConsent::kLibraryClass, nullptr);
    engine->LoadSceneNow("consent");
    Step(11 * 60);
    EXPECT_TRUE(InInit());
    EXPECT_EQ(MyConsent::myConsentStatus, MyConsent::UNKNOWN);
}

TEST_F(ConsentTest, DevelopmentModeMovesOnAtOnceAsPersonalised) {
    // Must be set before the scene loads. Two frames are then enough to move on, and the empty
    // record shows that the library was not called.
    Application::SetEditor(true);
    engine->LoadSceneNow("consent");
    Step(2);
    EXPECT_TRUE(InInit());
    EXPECT_EQ(MyConsent::myConsentStatus, MyConsent::PERSONALIZED);
    EXPECT_TRUE(ScriptedLibrary::asked.empty());
}

TEST_F(ConsentTest, PrivacyButtonRemovesTheBannerAtOnceAndAsksForTheFormAgain) {
    UseIds();
    MyConsent::myConsentStatus = MyConsent::PERSONALIZED;
    engine->LoadSceneNow("init");
    GameObject::Create("MyAdmobBanner")->AddComponent<MyAdmobBanner>();
    GameObject* btn = GameObject::Create("btn_privacy");
    btn->AddComponent<Button>();
    btn->AddComponent<PrivacyOptionsBtn>();
    Settle();
    ASSERT_NE(MyAdmobBanner::instance, nullptr);
    ASSERT_TRUE(GameObject::Find("Banner"));
    // Runs the button's listeners directly, without a pointer. The banner's instance and the form
    // flag are checked before the next frame, so both must change inside this call.
    btn->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(MyAdmobBanner::instance, nullptr);
    EXPECT_TRUE(MyConsent::displayFormAnyway);
    Step();  // the banner is gone in the frame of the tap
    EXPECT_EQ(GameObject::Find("Banner"), nullptr);
    EXPECT_EQ(engine->activeScene().name(), "consent");
    Step();
    // The single entry is true where an ordinary visit gives false: the request for the form has
    // reached the library as its argument.
    EXPECT_EQ(ScriptedLibrary::asked, std::vector<bool>{true});
}

TEST_F(ConsentTest, PrivacyButtonIsOnlyForUsersInTheRegion) {
    engine->LoadSceneNow("init");
    for (bool inRegion : {true, false}) {
        MyConsent::isRequestLocationInEeaOrUnknown = inRegion;
        GameObject::Create("btn_privacy")->AddComponent<PrivacyOptionsBtn>();
        Step();
        EXPECT_EQ(GameObject::Find("btn_privacy") != nullptr, inRegion);
        // Clears the button of the first pass; left alive, it would be found in the second pass,
        // where the expected result is no button.
        if (GameObject* b = GameObject::Find("btn_privacy")) DestroyImmediate(b);
    }
}

}  // namespace
}  // namespace by
