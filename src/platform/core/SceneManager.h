#pragma once
#include <functional>
#include <string>
#include <vector>

namespace by {

class Scene;

// The build list of scenes (names in order, each with the code that fills it) and scene
// changes by name.
class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;

    // Adds or replaces a scene in the build list; new names go to the end.
    static void RegisterScene(const std::string& name, Builder builder);
    static void ClearBuildList();
    static bool HasScene(const std::string& name);
    static const Builder* GetBuilder(const std::string& name);
    static int sceneCountInBuildSettings();
    static std::string GetSceneNameByBuildIndex(int index);  // "" when out of range

    // Replaces the active scene at the end of the current frame. An unknown name logs and
    // keeps the current scene.
    static void LoadScene(const std::string& name);
    static Scene& GetActiveScene();
};

}  // namespace by
