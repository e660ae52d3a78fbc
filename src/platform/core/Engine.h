#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Subsystem.h"

namespace by {

// The frame loop and the owner of the loaded scenes. One engine exists at a time; the game
// binary and each test make their own. Each frame (Step):
//   subsystems' BeginFrame (input applied); the calls posted to MainThread; fixed steps
//   (0..n from an accumulator of scaled time: every component's FixedUpdate, then the
//   subsystems' FixedStep); subsystems' BeforeUpdate (pointer events); Update; routine
//   resumptions; LateUpdate; subsystems' AfterLateUpdate; end-of-frame destruction; a
//   requested scene change; subsystems' EndFrame (drawing).
// Start runs before a component's first hook of any phase.
class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Instance();
    static bool Exists();

    // Advances one frame of dt unscaled seconds.
    void Step(float dt);
    void RunFrames(int frames, float dt);

    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }

    void AddSubsystem(std::unique_ptr<Subsystem> s);
    template <class T>
    T* GetSubsystem() const {
        for (const auto& s : subsystems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // Replaces the active scene now with a fresh one built by the registered builder.
    // Used to start the game and by tests; game code goes through SceneManager::LoadScene.
    void LoadSceneNow(const std::string& name);
    void RequestSceneLoad(const std::string& name) { pendingScene_ = name; }
    const std::string& pendingScene() const { return pendingScene_; }

    // Calls every component's OnApplicationQuit once and marks the run as ending.
    void Quit();
    bool quitRequested() const { return quitRequested_; }

    // Objects made between these two calls are awoken together at the end, once the whole
    // hierarchy is built and its fields set (scene building, template instantiation).
    void BeginConstruction() { ++constructionDepth_; }
    void EndConstruction();
    bool constructing() const { return constructionDepth_ > 0; }

    // Book-keeping used by scene objects and components.
    // A component may be ready to start now (switched on, woken, made): the next look at
    // those not started goes through them all.
    void NoteStartable() { ++startables_; }
    void ComponentAttached(Component* c);
    void ComponentRemoved(Component* c);
    void QueueDestroy(GameObject* go);
    void QueueDestroy(Component* c);
    void DestroyNow(GameObject* go);
    void DestroyNow(Component* c);
    void StartRoutine(Component* owner, Routine routine);
    void StopRoutines(Component* owner);
    void MoveToPersistent(GameObject* root);
    void AwakeObject(GameObject& go);  // Awake/OnEnable for a newly active object's components
    unsigned long NextObjectId() { return ++lastObjectId_; }

  private:
    struct RoutineSlot {
        Component* owner;
        Routine routine;
    };

    void RunStarts();
    void RunFixedSteps();
    void RunRoutines();
    // Calls hook on each started, active component that has not said it leaves the hook
    // (idleBit) as it is.
    template <class Hook>
    void ForEachLive(Hook hook, uint8_t idleBit);
    void FlushDestroyQueue();
    void DestroyHierarchy(GameObject* go);
    void CompactComponents();
    void UnloadActiveScene();

    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    std::vector<Component*> components_;  // creation order; null where removed
    // Per entry of components_: kStartedBit and the hooks it leaves alone, read without
    // touching the component itself.
    std::vector<uint8_t> hookState_;
    static constexpr uint8_t kStartedBit = 1;
    size_t removed_ = 0;                 // entries of components_ nulled since compacted
    std::vector<Component*> unstarted_;  // creation order; null where started or removed
    // Counts of NoteStartable: the latest, and the one the last look at unstarted_ began at.
    unsigned long startables_ = 1, startablesSeen_ = 0;
    std::vector<Component*> pendingAwake_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::deque<RoutineSlot> routines_;
    std::string pendingScene_;
    double fixedAccumulator_ = 0.0;
    int constructionDepth_ = 0;
    bool quitRequested_ = false;
    bool quitCalled_ = false;
    unsigned long lastObjectId_ = 0;
};

}  // namespace by
