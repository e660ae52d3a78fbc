#include "arcade/Exec.h"

#include "arcade/Canvases.h"
#include "platform/app/Prefs.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/math/Random.h"
#include "platform/physics/Rigidbody.h"
#include "world/GlobalVars.h"

namespace by {

namespace {
constexpr float kSpawnHalfWidth = 13.0f;
constexpr float kSpawnHeight = 10.0f;
}  // namespace

void Exec::Awake() {
    instance = this;
    audioListener = FindObjectOfType<AudioListener>();
    RegisterMessage("OnReward", [this] { OnReward(); });
}

void Exec::OnDestroy() {
    if (instance == this) instance = nullptr;
    audioListener = nullptr;
}

void Exec::Start() {
    GlobalVars::gameState = GlobalVars::READY;
    GlobalVars::score = 0;
    // Before the ready canvas is made, so its record display shows the stored one.
    LoadHiScore();
    if (Canvases::instance) Canvases::instance->SetCanvas(Canvases::instance->pfbReady);
}

void Exec::Update() {
    if (GlobalVars::gameState != GlobalVars::RUNNING) return;
    SpawnRocks();
    CountRocks();
    CheckForGameOver();
    WakeRigidbodies();
}

void Exec::LoadHiScore() {
    GlobalVars::hiScore = Prefs::GetInt(kHiScoreKey, 0);
}

void Exec::SpawnRocks() {
    if (spawnTime > spawnTimer) {
        spawnTimer += Time::deltaTime;
        return;
    }
    spawnTimer = 0.0f;
    if (rocksPfb.empty()) return;
    // Three draws in this order, so a seeded run drops the same rocks at the same places.
    int index = Random::Range(0, static_cast<int>(rocksPfb.size()));
    float x = Random::Range(-kSpawnHalfWidth, kSpawnHalfWidth);
    float z = Random::Range(-kSpawnHalfWidth, kSpawnHalfWidth);
    GameObject* rock = Instantiate(rocksPfb[static_cast<size_t>(index)], {x, kSpawnHeight, z},
                                   Quaternion::identity());
    if (rock) rock->SetName("rock");
}

void Exec::CountRocks() {
    rocks = static_cast<int>(GameObject::FindGameObjectsWithTag("Rock").size());
}

void Exec::CheckForGameOver() {
    if (rocks < rocksLimit) return;
    GlobalVars::gameState = GlobalVars::GAMEOVER;
    if (Canvases::instance) Canvases::instance->SetCanvas(Canvases::instance->pfbGameOver);
}

void Exec::WakeRigidbodies() {
    // The bulldozer moves by its transform, and a sleeping body would let it drive through.
    for (GameObject* rock : GameObject::FindGameObjectsWithTag("Rock")) {
        auto* rb = rock->GetComponent<Rigidbody>();
        if (rb && rb->IsSleeping()) rb->WakeUp();
    }
}

void Exec::StartGame() {
    if (Canvases::instance) Canvases::instance->SetCanvas(Canvases::instance->pfbRunning);
    GlobalVars::gameState = GlobalVars::RUNNING;
}

void Exec::OnReward() {
    // A reward that arrives late, twice, or while nobody lost must not resume a game or
    // take rocks away a second time.
    if (GlobalVars::gameState != GlobalVars::GAMEOVER) return;
    std::vector<GameObject*> onPlatform = GameObject::FindGameObjectsWithTag("Rock");
    int half = static_cast<int>(onPlatform.size()) / 2;
    for (int i = 0; i < half; ++i) DestroyImmediate(onPlatform[static_cast<size_t>(i)]);
    rocks = half;
    StartGame();
}

}  // namespace by
