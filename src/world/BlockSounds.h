#pragma once
#include <cstdint>
#include <string>

#include "platform/app/RunState.h"
#include "platform/audio/AudioClip.h"
#include "platform/math/Vector3.h"

namespace by {

class AudioSource;

// How a block sounds when placed, broken or walked on.
enum class BlockFamily { Stone, Wood, Grass, Sand };

// The sounds of the blocks of the catalogue, by family: earth and plants rustle, sand and
// snow crunch, wooden things knock hollow, and everything else clicks like stone. Water
// splashes when placed or taken away.
class BlockSounds {
  public:
    static constexpr int kStepVariants = 3;
    // Block and step sounds are at full volume up to this far from the listener.
    static constexpr float kFullVolumeDistance = 5.0f;

    static BlockFamily FamilyOf(const std::string& blockName);
    // By the world's catalogue (GameCore's block names); stone for an id it does not have.
    static BlockFamily FamilyOf(uint8_t blockId);
    static const char* Name(BlockFamily family);

    // Asset names of the clips.
    static std::string PlaceClipName(uint8_t blockId);
    static std::string BreakClipName(uint8_t blockId);
    static std::string StepClipName(BlockFamily family, int variant);  // variant 0..2

    // A one-shot at a block's position (its centre), or null without a clip to play. The
    // block editing code calls these after a block was placed or taken away.
    static AudioSource* PlayPlace(uint8_t blockId, Vector3 position);
    static AudioSource* PlayBreak(uint8_t blockId, Vector3 position);
    // A footstep of the family, each a different one of its variants from the last.
    static AudioSource* PlayStep(BlockFamily family, Vector3 position, float volume = 1.0f);

    // Clips are loaded once and kept for the run.
    static AudioClipPtr Clip(const std::string& assetName);
    // Loads every footstep, place and break clip now, while a scene loads, so that the first
    // step or edit of a run does not stop a frame to decode its sound.
    static void Preload();

  private:
    static AudioSource* PlayVaried(const std::string& clip, Vector3 position, float volume);
    static float NextJitter();

    static inline uint32_t variation_ = 0;
    static inline int lastStep_ = 0;
    static void ClearCache();
    static inline const RunStateReset runStateReset{"BlockSounds", [] {
                                                        variation_ = 0;
                                                        lastStep_ = 0;
                                                        ClearCache();
                                                    }};
};

}  // namespace by
