#pragma once
#include <vector>

#include "platform/app/RunState.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace by {

class AudioListener;

// Runs the bulldozer game: drops rocks while it runs, counts the rocks on the platform,
// ends the game at the limit, and continues a lost game after a reward.
class Exec : public Component {
  public:
    static inline Exec* instance = nullptr;
    static inline AudioListener* audioListener = nullptr;
    static inline const RunStateReset runStateReset{"Exec", [] {
                                                        instance = nullptr;
                                                        audioListener = nullptr;
                                                    }};
    static constexpr const char* kHiScoreKey = "hiscore";

    int rocks = 0;
    int rocksLimit = 30;
    std::vector<Template> rocksPfb;
    float spawnTime = 2.0f;
    float spawnTimer = 0.0f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void LoadHiScore();
    void SpawnRocks();
    void CountRocks();
    void CheckForGameOver();
    void WakeRigidbodies();
    void StartGame();
    // A continue after game over: half of the rocks go at once and the same game goes on.
    // Only a lost game continues, and only once for each time it was lost.
    void OnReward();

    std::unique_ptr<Component> Clone() const override { return CloneAs(*this); }
};

}  // namespace by
