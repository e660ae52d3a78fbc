/*
 * Sets up an object's audio source for music. An existing source is reused and keeps its volume
 * and pitch; a sound it is already playing goes on until the next Play takes the new clip.
 */
#include "platform/audio/MusicSource.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

namespace by {

AudioSource* MusicSource(GameObject& owner, const std::string& clipAsset) {
    AudioSource* source = owner.GetComponent<AudioSource>();
    if (!source) source = owner.AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->loop = true;
    source->spatialBlend = 0.0f;
    source->channel = AudioChannel::Music;
    source->clip = AudioClip::StreamAsset(clipAsset);
    return source;
}

}  // namespace by
