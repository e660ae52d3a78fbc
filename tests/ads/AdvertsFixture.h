#pragma once
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "tests/support/AdsFixture.h"

namespace by::test {

// The advert controllers' tests: the ids read, two plain scenes "a" and "b", "a" loaded.
class AdvertsFixture : public AdsFixture {
  protected:
    void SetUp() override {
        AdsFixture::SetUp();
        UseIds();
        SceneManager::RegisterScene("a", [](Scene&) {});
        SceneManager::RegisterScene("b", [](Scene&) {});
        engine->LoadSceneNow("a");
    }
    template <class T>
    T* Make(const std::string& name) {
        return GameObject::Create(name)->AddComponent<T>();
    }
    std::string scene() const { return engine->activeScene().name(); }
};

}  // namespace by::test
