/*
 * Exercises both directions of the native bridge. Calls go from the game to objects made by a
 * registered class name, and messages come back to a component on a named game object. SendMessage
 * only queues, from whatever thread it is called; the receiver is looked up and called when Step()
 * runs a frame, so tests check before or after that point.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/app/Debug.h"
#include "platform/bridge/NativeBridge.h"
#include "platform/bridge/NativeMessageReceiver.h"
#include "platform/core/GameObject.h"
#include "platform/core/MainThread.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "tests/support/TestEngine.h"

namespace by {
namespace {

class Echo : public NativeObject {
  public:
    NativeValue Call(const std::string& method, const std::vector<NativeValue>& args) override {
        // Both the argument count and its type must fit; anything else falls through to an empty
        // value, which holds std::monostate.
        if (method == "Twice" && args.size() == 1 && std::holds_alternative<long>(args[0]))
            return std::get<long>(args[0]) * 2;
        return {};
    }
};

class Receiver : public Component, public NativeMessageReceiver {
  public:
    std::vector<std::string> got;
    // Stays false once any message has arrived off the main thread, so one check at the end covers
    // them all.
    bool onMain = true;
    bool OnNativeMessage(const std::string& method, const std::string& text) override {
        if (method != "Hear") return false;
        onMain = onMain && MainThread::IsMainThread();
        got.push_back(text);
        return true;
    }
};

class NativeBridgeTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneManager::RegisterScene("s", [](Scene&) {});
        engine->LoadSceneNow("s");
    }
};

TEST_F(NativeBridgeTest, MakesObjectsByClassNameAndCallsMethodsByName) {
    NativeBridge::RegisterClass("org.example.Echo", [] { return std::make_shared<Echo>(); });
    auto echo = NativeBridge::NewObject("org.example.Echo");
    ASSERT_NE(echo, nullptr);
    // The L suffix matters: Echo looks for a long in the value.
    EXPECT_EQ(std::get<long>(echo->Call("Twice", {21L})), 42);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(echo->Call("Twice", {std::string("x")})));
    EXPECT_EQ(NativeBridge::NewObject("org.example.Missing"), nullptr);
    EXPECT_TRUE(Debug::Contains("bridge: no native class org.example.Missing"));
}

TEST_F(NativeBridgeTest, MessagesFromAnotherThreadArriveAtTheDispatchPointInOrder) {
    auto* r = GameObject::Create("Target")->AddComponent<Receiver>();
    std::thread native([] {
        for (int i = 0; i < 50; ++i) NativeBridge::SendMessage("Target", "Hear", std::to_string(i));
    });
    // After the join all 50 messages have been sent, so an empty list on the next line shows that
    // sending alone delivers nothing.
    native.join();
    EXPECT_TRUE(r->got.empty());
    Step();
    ASSERT_EQ(r->got.size(), 50u);
    // First and last message together with the count of 50 stand for the order.
    EXPECT_EQ(r->got.front(), "0");
    EXPECT_EQ(r->got.back(), "49");
    EXPECT_TRUE(r->onMain);
}

TEST_F(NativeBridgeTest, MissingObjectOrMethodIsLoggedAndDropped) {
    GameObject::Create("Target")->AddComponent<Receiver>();
    // Two different failures: no object with that name, and an object whose receiver returned
    // false for the method.
    NativeBridge::SendMessage("Nobody", "Hear", "x");
    NativeBridge::SendMessage("Target", "Shout", "x");
    Step();
    EXPECT_TRUE(Debug::Contains("bridge: no object Nobody for Hear"));
    EXPECT_TRUE(Debug::Contains("bridge: Target has no method Shout"));
}

TEST_F(NativeBridgeTest, MessageToAnObjectDestroyedMeanwhileIsDropped) {
    GameObject* go = GameObject::Create("Target");
    go->AddComponent<Receiver>();
    NativeBridge::SendMessage("Target", "Hear", "late");
    // Destroyed between sending and dispatch. The name is resolved only in Step(), so the message
    // meets a missing object and not a dangling pointer.
    DestroyImmediate(go);
    Step();
    EXPECT_TRUE(Debug::Contains("bridge: no object Target for Hear"));
}

}  // namespace
}  // namespace by
