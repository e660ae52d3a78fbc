#include "platform/core/Engine.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <exception>
#include <stdexcept>

#include "platform/app/Application.h"
#include "platform/app/Debug.h"
#include "platform/core/MainThread.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace by {

namespace {
Engine* g_engine = nullptr;
// Scaled time gathered over float frame times falls a hair short of whole steps.
constexpr double kStepSlack = 1e-6;

void LogException(const char* where, const std::exception& ex) {
    Debug::Log(std::string("exception in ") + where + ": " + ex.what());
}
}  // namespace

// Objects destroyed at once leave every list at once, but their memory lives until the end
// of the frame, so that a component that destroys its own object can still return.
struct Graveyard {
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<std::unique_ptr<Component>> components;
};
static Graveyard& Grave() {
    static Graveyard g;
    return g;
}

Engine::Engine() {
    if (g_engine) throw std::logic_error("only one Engine may exist at a time");
    g_engine = this;
    MainThread::BindToCurrentThread();
    Application::SetQuitHandler([this] { Quit(); });
    Time::Reset();
    active_ = std::make_unique<Scene>("");
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
}

Engine::~Engine() {
    routines_.clear();
    // Tear down without hooks: the run is over.
    active_.reset();
    persistent_.reset();
    Grave().objects.clear();
    Grave().components.clear();
    subsystems_.clear();
    Application::SetQuitHandler(nullptr);
    g_engine = nullptr;
}

Engine& Engine::Instance() {
    if (!g_engine) throw std::logic_error("no Engine exists");
    return *g_engine;
}

bool Engine::Exists() {
    return g_engine != nullptr;
}

void Engine::AddSubsystem(std::unique_ptr<Subsystem> s) {
    subsystems_.push_back(std::move(s));
    std::stable_sort(subsystems_.begin(), subsystems_.end(),
                     [](const auto& a, const auto& b) { return a->priority() < b->priority(); });
}

template <class Hook>
void Engine::ForEachLive(Hook hook, uint8_t idleBit) {
    // Most components (a chunk's renderers and colliders) leave every hook alone: eight of
    // their states are read at once, and a run of eight with none to call is passed over.
    static_assert(kStartedBit == 1, "the started bit is each state's lowest");
    constexpr uint64_t kEach = 0x0101010101010101ull;
    const int idleShift = std::countr_zero(idleBit);
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        while (i + 8 <= n) {
            uint64_t states;
            std::memcpy(&states, hookState_.data() + i, sizeof states);
            if ((states & kEach & ~(states >> idleShift)) != 0) break;
            i += 8;
        }
        if (i >= n) break;
        uint8_t state = hookState_[i];
        if (!(state & kStartedBit) || (state & idleBit)) continue;
        Component* c = components_[i];
        if (!c || !c->isActiveAndEnabled()) continue;
        try {
            hook(c);
        } catch (const std::exception& ex) {
            LogException("component hook", ex);
        }
        // A component destroyed by its hook keeps its memory until the frame ends.
        hookState_[i] |= c->idleHooks_ & idleBit;
    }
}

void Engine::RunStarts() {
    // Starts may create components that need starting too; loop until none is left. Only the
    // components not started yet are looked at: they wait in creation order. Those that wait
    // inactive (a closed panel's) can start only once something is made, woken or switched
    // on: until then they are not looked at again.
    if (startablesSeen_ == startables_) return;
    bool again = true;
    while (again) {
        again = false;
        startablesSeen_ = startables_;
        size_t n = unstarted_.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = unstarted_[i];
            if (!c || !c->awoken_ || !c->isActiveAndEnabled()) continue;
            unstarted_[i] = nullptr;
            c->started_ = true;
            hookState_[c->engineSlot_] |= kStartedBit;
            again = true;
            try {
                c->Start();
            } catch (const std::exception& ex) {
                LogException("Start", ex);
            }
        }
        unstarted_.erase(std::remove(unstarted_.begin(), unstarted_.end(), nullptr),
                         unstarted_.end());
    }
}

void Engine::RunFixedSteps() {
    fixedAccumulator_ += Time::deltaTime;
    float frameDelta = Time::deltaTime;
    int maxSteps = static_cast<int>(Time::maximumDeltaTime / Time::fixedDeltaTime) + 1;
    int steps = 0;
    while (fixedAccumulator_ + kStepSlack >= Time::fixedDeltaTime && steps < maxSteps) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        ++steps;
        Time::inFixedTimeStep = true;
        Time::deltaTime = Time::fixedDeltaTime;
        Time::fixedTime += Time::fixedDeltaTime;
        RunStarts();
        ForEachLive([](Component* c) { c->FixedUpdate(); }, Component::kIdleFixed);
        for (auto& s : subsystems_) s->FixedStep(Time::fixedDeltaTime);
        Time::inFixedTimeStep = false;
        Time::deltaTime = frameDelta;
    }
    if (fixedAccumulator_ < 0.0) fixedAccumulator_ = 0.0;
    // A frame that hit the step limit drops the rest instead of snowballing.
    if (steps >= maxSteps) fixedAccumulator_ = 0.0;
}

void Engine::RunRoutines() {
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        // A deque keeps slots in place while a resumed routine starts new ones.
        RoutineSlot* slot = &routines_[i];
        if (!slot->owner || !slot->routine.Ready()) continue;
        try {
            slot->routine.Resume();
        } catch (const std::exception& ex) {
            LogException("routine", ex);
            routines_[i].owner = nullptr;
            continue;
        }
        if (slot->routine.done()) slot->owner = nullptr;
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const RoutineSlot& s) { return s.owner == nullptr; }),
                    routines_.end());
}

void Engine::Step(float dt) {
    if (dt < 0.0f) dt = 0.0f;
    Time::unscaledDeltaTime = dt;
    Time::deltaTime = std::min(dt, Time::maximumDeltaTime) * Time::timeScale;
    Time::time += Time::deltaTime;
    Time::unscaledTime += dt;
    ++Time::frameCount;

    for (auto& s : subsystems_) s->BeginFrame();
    MainThread::RunPending();
    RunFixedSteps();
    for (auto& s : subsystems_) s->BeforeUpdate();
    RunStarts();
    ForEachLive([](Component* c) { c->Update(); }, Component::kIdleUpdate);
    RunRoutines();
    RunStarts();
    ForEachLive([](Component* c) { c->LateUpdate(); }, Component::kIdleLate);
    for (auto& s : subsystems_) s->AfterLateUpdate();
    FlushDestroyQueue();
    if (!pendingScene_.empty()) {
        std::string name;
        name.swap(pendingScene_);
        LoadSceneNow(name);
    }
    CompactComponents();
    Grave().objects.clear();
    Grave().components.clear();
    for (auto& s : subsystems_) s->EndFrame();
}

void Engine::RunFrames(int frames, float dt) {
    for (int i = 0; i < frames && !quitRequested_; ++i) Step(dt);
}

void Engine::UnloadActiveScene() {
    for (auto& s : subsystems_) s->SceneUnloading(*active_);
    for (GameObject* root : active_->rootObjects()) DestroyNow(root);
}

void Engine::LoadSceneNow(const std::string& name) {
    const SceneManager::Builder* builder = SceneManager::GetBuilder(name);
    if (!builder) {
        Debug::Log("scene not in build list: " + name);
        return;
    }
    // Every way into a scene passes here, so a run's path can be read from the log.
    Debug::Log("scene: " + name);
    UnloadActiveScene();
    // What the old objects' OnDestroy hooks asked to destroy outlives the old scene
    // (survivors, objects just made); it goes now, as at the end of any frame.
    FlushDestroyQueue();
    // The old scene's memory goes now; nothing of it may be reached any more.
    Grave().objects.clear();
    Grave().components.clear();
    CompactComponents();
    auto next = std::make_unique<Scene>(name);
    // Objects made while the old scene went down (by its OnDestroy hooks) were not among
    // those it destroyed; they belong to the scene that follows.
    for (GameObject* go : active_->objects()) next->Adopt(active_->Release(go));
    active_ = std::move(next);
    BeginConstruction();
    try {
        (*builder)(*active_);
    } catch (const std::exception& ex) {
        LogException("scene builder", ex);
    }
    EndConstruction();
    for (auto& s : subsystems_) s->SceneLoaded(*active_);
}

void Engine::Quit() {
    quitRequested_ = true;
    if (quitCalled_) return;
    quitCalled_ = true;
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (!c || !c->awoken_) continue;
        try {
            c->OnApplicationQuit();
        } catch (const std::exception& ex) {
            LogException("OnApplicationQuit", ex);
        }
    }
}

void Engine::EndConstruction() {
    if (constructionDepth_ > 0) --constructionDepth_;
    if (constructionDepth_ > 0) return;
    std::vector<Component*> batch;
    batch.swap(pendingAwake_);
    if (!batch.empty()) NoteStartable();
    for (Component* c : batch) {
        if (c->destroyed_ || c->awoken_ || !c->gameObject_->activeInHierarchy()) continue;
        c->awoken_ = true;
        try {
            c->Awake();
            if (c->enabled_ && !c->destroyed_ && c->gameObject_->activeInHierarchy() &&
                !c->enabledCalled_) {
                c->enabledCalled_ = true;
                c->OnEnable();
            }
        } catch (const std::exception& ex) {
            LogException("Awake", ex);
        }
    }
}

void Engine::AwakeObject(GameObject& go) {
    NoteStartable();
    for (size_t i = 0; i < go.components_.size(); ++i) {
        Component* c = go.components_[i].get();
        if (c->destroyed_) continue;
        if (!c->awoken_) {
            if (constructing()) {
                if (std::find(pendingAwake_.begin(), pendingAwake_.end(), c) == pendingAwake_.end())
                    pendingAwake_.push_back(c);
                continue;
            }
            c->awoken_ = true;
            try {
                c->Awake();
            } catch (const std::exception& ex) {
                LogException("Awake", ex);
            }
        }
        if (c->enabled_ && !c->enabledCalled_ && !c->destroyed_ && go.activeInHierarchy()) {
            c->enabledCalled_ = true;
            try {
                c->OnEnable();
            } catch (const std::exception& ex) {
                LogException("OnEnable", ex);
            }
        }
    }
}

void Engine::ComponentAttached(Component* c) {
    NoteStartable();
    c->engineSlot_ = components_.size();
    components_.push_back(c);
    hookState_.push_back(c->started_ ? kStartedBit : 0);
    if (!c->started_) unstarted_.push_back(c);
}

void Engine::ComponentRemoved(Component* c) {
    if (c->engineSlot_ < components_.size() && components_[c->engineSlot_] == c) {
        components_[c->engineSlot_] = nullptr;
        ++removed_;
    } else if (auto it = std::find(components_.begin(), components_.end(), c);
               it != components_.end()) {
        *it = nullptr;
        ++removed_;
    }
    c->engineSlot_ = static_cast<size_t>(-1);
    if (!c->started_)
        std::replace(unstarted_.begin(), unstarted_.end(), c, static_cast<Component*>(nullptr));
    pendingAwake_.erase(std::remove(pendingAwake_.begin(), pendingAwake_.end(), c),
                        pendingAwake_.end());
}

void Engine::CompactComponents() {
    if (removed_ == 0) return;
    removed_ = 0;
    size_t kept = 0;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (!c) continue;
        c->engineSlot_ = kept;
        components_[kept] = c;
        hookState_[kept] = hookState_[i];
        ++kept;
    }
    components_.resize(kept);
    hookState_.resize(kept);
}

void Engine::QueueDestroy(GameObject* go) {
    if (!go || go->pendingDestroy_) return;
    go->pendingDestroy_ = true;
    destroyQueue_.push_back(go);
}

void Engine::QueueDestroy(Component* c) {
    if (!c || c->destroyed_) return;
    if (std::find(componentDestroyQueue_.begin(), componentDestroyQueue_.end(), c) ==
        componentDestroyQueue_.end())
        componentDestroyQueue_.push_back(c);
}

void Engine::FlushDestroyQueue() {
    // Destroying may queue more (OnDestroy hooks); take turns until empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Component*> comps;
        comps.swap(componentDestroyQueue_);
        for (Component* c : comps) DestroyNow(c);
        std::vector<GameObject*> objs;
        objs.swap(destroyQueue_);
        for (GameObject* go : objs) {
            // Objects already gone with a destroyed ancestor have left their scene; their
            // memory waits in the graveyard until the end of the frame.
            if (go->scene_) DestroyNow(go);
        }
    }
}

void Engine::DestroyNow(Component* c) {
    if (!c || c->destroyed_) return;
    GameObject* go = c->gameObject_;
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        try {
            c->OnDisable();
        } catch (const std::exception& ex) {
            LogException("OnDisable", ex);
        }
    }
    if (c->awoken_) {
        try {
            c->OnDestroy();
        } catch (const std::exception& ex) {
            LogException("OnDestroy", ex);
        }
    }
    c->destroyed_ = true;
    StopRoutines(c);
    ComponentRemoved(c);
    componentDestroyQueue_.erase(
        std::remove(componentDestroyQueue_.begin(), componentDestroyQueue_.end(), c),
        componentDestroyQueue_.end());
    auto& list = go->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == c) {
            Grave().components.push_back(std::move(*it));
            list.erase(it);
            break;
        }
    }
}

void Engine::DestroyHierarchy(GameObject* go) {
    std::vector<Transform*> kids = go->transform_.children();
    for (Transform* k : kids) DestroyHierarchy(&k->gameObject());
    std::vector<Component*> comps;
    for (auto& c : go->components_) comps.push_back(c.get());
    for (Component* c : comps) DestroyNow(c);
}

void Engine::DestroyNow(GameObject* go) {
    if (!go) return;
    Scene* scene = go->scene_;
    if (!scene) return;
    go->pendingDestroy_ = true;
    // OnDestroy hooks may add components or children to objects that are going; those go
    // too, in further turns, so that none is freed while the engine still holds it.
    auto anyLeft = [go] {
        for (GameObject* g : go->transform_.Hierarchy())
            for (auto& c : g->components_)
                if (!c->destroyed_) return true;
        return false;
    };
    do DestroyHierarchy(go);
    while (anyLeft());
    go->transform_.DetachFromParent();
    std::vector<GameObject*> all = go->transform_.Hierarchy();
    for (GameObject* g : all) {
        g->pendingDestroy_ = true;
        destroyQueue_.erase(std::remove(destroyQueue_.begin(), destroyQueue_.end(), g),
                            destroyQueue_.end());
        if (g->scene_) {
            auto owned = g->scene_->Release(g);
            if (owned) Grave().objects.push_back(std::move(owned));
        }
    }
}

void Engine::StartRoutine(Component* owner, Routine routine) {
    if (!owner || !routine.valid() || owner->destroyed_ ||
        !owner->gameObject().activeInHierarchy()) {
        return;
    }
    // The first step runs now, up to the routine's first wait.
    try {
        routine.Resume();
    } catch (const std::exception& ex) {
        LogException("routine", ex);
        return;
    }
    if (!routine.done()) routines_.push_back(RoutineSlot{owner, std::move(routine)});
}

void Engine::StopRoutines(Component* owner) {
    for (auto& s : routines_)
        if (s.owner == owner) s.owner = nullptr;
}

void Engine::MoveToPersistent(GameObject* go) {
    if (!go) return;
    Transform& root = go->transform_.root();
    GameObject* r = &root.gameObject();
    if (r->scene_ == persistent_.get()) return;
    for (GameObject* g : root.Hierarchy()) {
        if (g->scene_) persistent_->Adopt(g->scene_->Release(g));
    }
}

}  // namespace by
