#pragma once
#include <string>

namespace by {

class AudioSource;
class GameObject;

// The object's source (added when it has none) set up to play a music asset: streamed,
// looping, not placed in the world, on the music channel, not started. A missing asset leaves
// the source without a clip.
AudioSource* MusicSource(GameObject& owner, const std::string& clipAsset);

}  // namespace by
