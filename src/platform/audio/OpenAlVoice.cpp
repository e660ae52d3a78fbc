/*
 * Plays one clip at a time on an OpenAL source. Start clears the source, applies the settings and
 * then either attaches the clip's shared buffer or fills a queue from a stream; Update must be
 * called regularly to take played buffers off, refill them and queue them again. queued_ mirrors
 * the device's queue, oldest first, and gives both the played position and whether there is
 * anything to play. Once released, source_ is 0 and the methods return without touching the
 * device.
 */
#include "platform/audio/OpenAlVoice.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AlFrame.h"
#include "platform/audio/OpenAlDevice.h"

namespace by {

namespace {

// OpenAL Soft takes pitches within this range.
constexpr float kMinPitch = 1.0f / 64.0f;
constexpr float kMaxPitch = 8.0f;

}  // namespace

OpenAlVoice::OpenAlVoice(std::shared_ptr<OpenAlDevice> device, ALuint source)
    : device_(std::move(device)), source_(source) {
    device_->voices.insert(this);
}

OpenAlVoice::~OpenAlVoice() {
    // If the device closed first, its Close has already released this source.
    if (device_->open()) Release();
}

void OpenAlVoice::Release() {
    if (source_ == 0) return;
    // Buffers can be deleted only once they are off the source.
    Detach();
    alDeleteSources(1, &source_);
    source_ = 0;
    for (ALuint& b : streamBuffers_) {
        if (b) alDeleteBuffers(1, &b);
        b = 0;
    }
    device_->voices.erase(this);
}

void OpenAlVoice::Detach() {
    if (source_ == 0) return;
    // OpenAL does not let a playing source change its buffer.
    alSourceStop(source_);
    // Takes the clip's buffer, or every queued one, off the source.
    alSourcei(source_, AL_BUFFER, 0);
    queued_.clear();
    stream_.reset();
    clip_.reset();
}

void OpenAlVoice::Start(const AudioClipPtr& clip, float offsetSeconds, const VoiceParams& p) {
    Detach();
    if (source_ == 0 || !clip) return;
    clip_ = clip;
    paused_ = false;
    // Needs clip_ to decide on device looping, and must come before the stream is filled, because
    // Fill reads loop_.
    Apply(p);
    if (clip->streamed()) {
        StartStream(offsetSeconds);
        return;
    }
    ALuint buffer = device_->BufferFor(clip);
    if (buffer == 0) return;
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
    alSourcef(source_, AL_SEC_OFFSET, offsetSeconds);
    alSourcePlay(source_);
}

void OpenAlVoice::StartStream(float offsetSeconds) {
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    queued_.clear();
    stream_ = clip_->OpenStream();
    if (!stream_) return;
    // The queue plays the stream straight on; the loop is in the refilling.
    alSourcei(source_, AL_LOOPING, AL_FALSE);
    if (streamBuffers_[0] == 0) alGenBuffers(kStreamBuffers, streamBuffers_.data());
    // At 44100 Hz, 1.5 s is frame 66150. An offset past the end is held to the last frame: 2 s
    // into a clip of 44100 frames gives 44099.
    streamStart_ = std::clamp(static_cast<long>(offsetSeconds * clip_->frequency()), 0L,
                              std::max(clip_->frames() - 1, 0L));
    consumed_ = 0;
    stream_->Seek(streamStart_);
    // Four full buffers hold 32768 frames, about 0.74 s at 44100 Hz and normal pitch, which is how
    // long Update may be late. A short sound leaves some buffers unused.
    for (ALuint b : streamBuffers_) {
        long n = Fill(b);
        if (n == 0) break;
        alSourceQueueBuffers(source_, 1, &b);
        queued_.push_back(n);
    }
    if (!queued_.empty() && !paused_) alSourcePlay(source_);
}

long OpenAlVoice::Fill(ALuint buffer) {
    int channels = stream_->channels();
    scratch_.resize(static_cast<size_t>(kStreamFrames * channels));
    long got = 0;
    bool wrapped = false;
    // Reads until the buffer is full, however small the pieces. A looping clip of 3000 frames
    // fills 8192 as 3000, 3000 and 2192, seeking to the start after each end; a successful read
    // clears wrapped so this can repeat.
    while (got < kStreamFrames) {
        long n = stream_->Read(scratch_.data() + got * channels, kStreamFrames - got);
        if (n > 0) {
            got += n;
            wrapped = false;
            continue;
        }
        // At the end a loop goes on from the start; nothing read right after that means
        // the sound is empty or cannot be read.
        if (!loop_ || wrapped || !stream_->Seek(0)) break;
        wrapped = true;
    }
    if (got > 0)
        alBufferData(buffer, AlFormatOf(channels), scratch_.data(),
                     static_cast<ALsizei>(got * channels * sizeof(int16_t)), stream_->frequency());
    return got;
}

void OpenAlVoice::Stop() {
    Detach();
}

void OpenAlVoice::SetPaused(bool paused) {
    // StartStream and Update read this, so a seek or a refill during a pause stays silent.
    paused_ = paused;
    if (source_ == 0 || !clip_) return;
    if (paused)
        alSourcePause(source_);
    else
        Resume();
}

void OpenAlVoice::Resume() {
    ALint state = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    // A stream sought while paused has a filled queue but was never started, so it is not in
    // AL_PAUSED and needs the second test. A decoded clip that has run out is left stopped.
    if (state == AL_PAUSED || (stream_ && !queued_.empty() && state != AL_PLAYING))
        alSourcePlay(source_);
}

void OpenAlVoice::Seek(float seconds) {
    if (source_ == 0 || !clip_) return;
    // Frames already queued belong to the old position, so a stream is rebuilt from the new one.
    // Testing the clip as well gives a stream that failed to open another try.
    if (stream_ || clip_->streamed()) {
        StartStream(seconds);
        return;
    }
    alSourcef(source_, AL_SEC_OFFSET, seconds);
}

void OpenAlVoice::Apply(const VoiceParams& p) {
    if (source_ == 0) return;
    loop_ = p.loop;
    alSourcef(source_, AL_GAIN, p.gain);
    alSourcef(source_, AL_PITCH, std::clamp(p.pitch, kMinPitch, kMaxPitch));
    // Streams are left out: with device looping on, the queue would repeat and its buffers would
    // not come back as processed.
    if (clip_ && !clip_->streamed()) alSourcei(source_, AL_LOOPING, loop_ ? AL_TRUE : AL_FALSE);
    // Both branches set the relative flag, position and rolloff, since a source may switch between
    // them from one frame to the next.
    if (p.spatial) {
        Vector3 at = ToAlFrame(p.position);
        alSourcei(source_, AL_SOURCE_RELATIVE, AL_FALSE);
        alSource3f(source_, AL_POSITION, at.x, at.y, at.z);
        alSourcef(source_, AL_REFERENCE_DISTANCE, p.minDistance);
        alSourcef(source_, AL_MAX_DISTANCE, p.maxDistance);
        alSourcef(source_, AL_ROLLOFF_FACTOR, 1.0f);
    } else {
        // On the listener and never fading: heard the same wherever it is.
        alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source_, AL_POSITION, 0.0f, 0.0f, 0.0f);
        alSourcef(source_, AL_ROLLOFF_FACTOR, 0.0f);
    }
}

void OpenAlVoice::Update() {
    if (source_ == 0 || !stream_) return;
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed && !queued_.empty(); ++i) {
        ALuint b = 0;
        alSourceUnqueueBuffers(source_, 1, &b);
        // The device returns buffers in queue order, so the front entry is the length of the one
        // just taken off.
        consumed_ += queued_.front();
        queued_.pop_front();
        long n = Fill(b);
        // Nothing is left to read, so the buffer stays off and the queue drains.
        if (n == 0) continue;
        alSourceQueueBuffers(source_, 1, &b);
        queued_.push_back(n);
    }
    // A frame long enough to drain the queue stops the source; it picks up again here.
    ALint state = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    // After the last buffer of a finished sound is taken off, queued_ is empty, which keeps it
    // from being started again.
    if (state != AL_PLAYING && !paused_ && !queued_.empty()) alSourcePlay(source_);
}

bool OpenAlVoice::rendering() const {
    if (source_ == 0) return false;
    ALint state = 0;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

float OpenAlVoice::devicePosition() const {
    if (source_ == 0 || !clip_ || clip_->frequency() <= 0) return 0.0f;
    ALint offset = 0;
    alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
    long frame = offset;
    // The device counts from the head of the current queue, so the start frame and the frames
    // already taken off are added. With start 66150, 8192 consumed and offset 100 this is frame
    // 74442; in a looping clip of 70000 frames that wraps to 4442, about 0.10 s at 44100 Hz.
    if (stream_) {
        frame += streamStart_ + consumed_;
        if (clip_->frames() > 0) frame %= clip_->frames();
    }
    return static_cast<float>(frame) / static_cast<float>(clip_->frequency());
}

}  // namespace by
