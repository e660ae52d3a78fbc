#pragma once
#include <cstdint>

namespace by {

// Sound read in pieces, for playing a clip without holding all of it decoded.
class AudioStream {
  public:
    virtual ~AudioStream() = default;
    virtual int channels() const = 0;
    virtual int frequency() const = 0;
    virtual long frames() const = 0;
    // Fills up to maxFrames interleaved frames; returns how many, 0 at the end (or on a
    // decoding error, which the stream logs).
    virtual long Read(int16_t* out, long maxFrames) = 0;
    // Moves the read position to a frame (clamped to the sound).
    virtual bool Seek(long frame) = 0;
};

}  // namespace by
