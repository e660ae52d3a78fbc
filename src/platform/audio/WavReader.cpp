/*
 * Turns the bytes of a WAVE file in memory into 16-bit samples. The reader walks the RIFF chunks
 * in file order, skips those it does not know, checks the format chunk when it meets it and
 * converts the first data chunk with that format. The format must therefore come before the data.
 * The format check limits sample widths and channel counts, and the size arithmetic and the sample
 * conversion rely on those limits.
 */
#include "platform/audio/WavReader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace by {

namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;

// Little-endian read: bytes 34 12 (hex) give 0x1234. The caller must make sure that at + 1 is
// inside the view. Going through uint8_t keeps a byte above 0x7F from being sign-extended into the
// high half.
uint16_t U16(std::string_view b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) |
                                 (static_cast<uint8_t>(b[at + 1]) << 8));
}

uint32_t U32(std::string_view b, size_t at) {
    return static_cast<uint32_t>(U16(b, at)) | (static_cast<uint32_t>(U16(b, at + 2)) << 16);
}

struct Format {
    uint16_t tag = 0;
    int channels = 0;
    int frequency = 0;
    int bits = 0;
};

// Reads the fields at their fixed offsets in the chunk, so the length is checked before the first
// read. What passes has 8, 16 or 32 bits and one or two channels, so a frame is 1 to 8 bytes and
// never 0.
std::optional<Format> ReadFormat(std::string_view chunk, std::string& error) {
    if (chunk.size() < 16) {
        error = "wav: format chunk too short";
        return std::nullopt;
    }
    Format f;
    f.tag = U16(chunk, 0);
    f.channels = U16(chunk, 2);
    f.frequency = static_cast<int>(U32(chunk, 4));
    f.bits = U16(chunk, 14);
    // The extensible header names the real format in the first two bytes of its sub-format.
    if (f.tag == kFormatExtensible) {
        if (chunk.size() < 26) {
            error = "wav: extensible format chunk too short";
            return std::nullopt;
        }
        f.tag = U16(chunk, 24);
    }
    bool pcm = f.tag == kFormatPcm && (f.bits == 8 || f.bits == 16);
    bool flt = f.tag == kFormatFloat && f.bits == 32;
    if (!pcm && !flt) {
        error = "wav: unsupported sample format " + std::to_string(f.tag) + " of " +
                std::to_string(f.bits) + " bits";
        return std::nullopt;
    }
    if (f.channels != 1 && f.channels != 2) {
        error = "wav: " + std::to_string(f.channels) + " channels (one or two are played)";
        return std::nullopt;
    }
    // The rate is unsigned in the file; one above the range of int turns negative in the cast and
    // is refused here along with 0.
    if (f.frequency <= 0) {
        error = "wav: no sample rate";
        return std::nullopt;
    }
    return f;
}

// 8-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
// 32512. Floats are clamped to -1..1 and scaled, so 0.5 becomes 16384; infinities and NaN become
// silence, since lround has no usable result for them.
int16_t Sample(std::string_view data, size_t at, const Format& f) {
    if (f.bits == 8) return static_cast<int16_t>((static_cast<uint8_t>(data[at]) - 128) << 8);
    if (f.bits == 16) return static_cast<int16_t>(U16(data, at));
    float v;
    uint32_t raw = U32(data, at);
    std::memcpy(&v, &raw, sizeof v);
    if (!std::isfinite(v)) v = 0.0f;
    return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

std::optional<PcmData> ReadWav(std::string_view bytes, std::string& error) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        error = "wav: not a RIFF WAVE file";
        return std::nullopt;
    }
    std::optional<Format> format;
    size_t at = 12;
    // Each round needs a whole 8-byte chunk header; a shorter tail ends the walk.
    while (at + 8 <= bytes.size()) {
        std::string_view id = bytes.substr(at, 4);
        size_t size = U32(bytes, at + 4);
        size_t body = at + 8;
        // Recorders that could not go back to fill in the size leave it too large; the data
        // then runs to the end of the file.
        size_t available = std::min(size, bytes.size() - body);
        std::string_view chunk = bytes.substr(body, available);
        if (id == "fmt ") {
            format = ReadFormat(chunk, error);
            if (!format) return std::nullopt;
        } else if (id == "data") {
            if (!format) {
                error = "wav: data before the format chunk";
                return std::nullopt;
            }
            size_t width = static_cast<size_t>(format->bits / 8);
            size_t frameBytes = width * static_cast<size_t>(format->channels);
            // Whole frames only: 10 bytes of 16-bit stereo hold 2 frames of 4 bytes, so 4 samples,
            // and the last 2 bytes are dropped.
            size_t count = (chunk.size() / frameBytes) * format->channels;
            PcmData pcm;
            pcm.channels = format->channels;
            pcm.frequency = format->frequency;
            pcm.samples.resize(count);
            for (size_t i = 0; i < count; ++i) pcm.samples[i] = Sample(chunk, i * width, *format);
            return pcm;
        }
        // Chunks are padded to an even length.
        at = body + size + (size & 1);
    }
    error = format ? "wav: no data chunk" : "wav: no format chunk";
    return std::nullopt;
}

}  // namespace by
