/*
 * Keeps an ordered list of scene names with their builders and forwards load requests to the
 * engine. Lookups by name search the list from the front, and a scene's position in it is its
 * build index. The reset hook empties the list, so scenes have to be registered again afterwards.
 */
#include "platform/core/SceneManager.h"

#include <utility>

#include "platform/app/Debug.h"
#include "platform/app/RunState.h"
#include "platform/core/Engine.h"

namespace by {

namespace {
struct BuildList {
    std::vector<std::pair<std::string, SceneManager::Builder>> scenes;
};
BuildList& List() {
    static BuildList l;
    return l;
}
}  // namespace

void SceneManager::RegisterScene(const std::string& name, Builder builder) {
    for (auto& [n, b] : List().scenes) {
        if (n == name) {
            // Replacing in place keeps the scene's build index.
            b = std::move(builder);
            return;
        }
    }
    List().scenes.emplace_back(name, std::move(builder));
}

void SceneManager::ClearBuildList() {
    List().scenes.clear();
}

namespace {
const RunStateReset kReset{"SceneManager", &SceneManager::ClearBuildList};
}  // namespace

bool SceneManager::HasScene(const std::string& name) {
    // Tests that the entry exists, not that its builder is callable: a name registered with an
    // empty builder still counts.
    return GetBuilder(name) != nullptr;
}

const SceneManager::Builder* SceneManager::GetBuilder(const std::string& name) {
    for (auto& [n, b] : List().scenes)
        if (n == name) return &b;
    return nullptr;
}

int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(List().scenes.size());
}

std::string SceneManager::GetSceneNameByBuildIndex(int index) {
    if (index < 0 || index >= sceneCountInBuildSettings()) return "";
    return List().scenes[static_cast<size_t>(index)].first;
}

void SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Debug::Log("scene not in build list: " + name);
        return;
    }
    Engine::Instance().RequestSceneLoad(name);
}

Scene& SceneManager::GetActiveScene() {
    return Engine::Instance().activeScene();
}

}  // namespace by
