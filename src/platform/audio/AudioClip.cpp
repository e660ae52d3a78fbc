/*
 * Builds clips from samples, files or asset names, and opens readers on them. LoadFile decodes the
 * whole file into pcm_, while StreamFile opens it once for its format and length and keeps only
 * the path. That path is what makes a clip count as streamed, and OpenStream goes by it to choose
 * between a MemoryStream over pcm_ and a fresh Vorbis reader. Failures are logged and give null.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/app/Assets.h"
#include "platform/app/Debug.h"
#include "platform/app/FileRead.h"
#include "platform/audio/VorbisFile.h"
#include "platform/audio/WavReader.h"

namespace by {

namespace {

// Reads decoded samples in pieces, so voices treat both kinds of clip alike.
class MemoryStream : public AudioStream {
  public:
    // Borrows the samples rather than copying them, so the clip must outlive the stream.
    explicit MemoryStream(const PcmData& pcm) : pcm_(pcm) {}
    int channels() const override { return pcm_.channels; }
    int frequency() const override { return pcm_.frequency; }
    long frames() const override { return pcm_.frames(); }
    long Read(int16_t* out, long maxFrames) override {
        // Near the end the read is shortened, then gives 0: with 1000 frames and at_ at 900,
        // asking for 256 returns 100.
        long n = std::clamp(frames() - at_, 0L, maxFrames);
        // Channels are interleaved, so a frame position is multiplied by the channel count to
        // index the samples.
        std::memcpy(out, pcm_.samples.data() + at_ * pcm_.channels,
                    static_cast<size_t>(n * pcm_.channels) * sizeof(int16_t));
        at_ += n;
        return n;
    }
    bool Seek(long frame) override {
        at_ = std::clamp(frame, 0L, frames());
        return true;
    }

  private:
    const PcmData& pcm_;
    long at_ = 0;
};

std::string NameOf(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

std::optional<PcmData> Decode(const std::string& path, std::string& error) {
    // Decoded sound takes about ten times its file: a sound file may be 64 MB at most.
    if (std::string problem = RegularFileProblem(path, AudioClip::kMaxFileBytes);
        !problem.empty()) {
        error = "audio: cannot open " + problem;
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "audio: cannot open " + path;
        return std::nullopt;
    }
    char magic[4] = {};
    in.read(magic, 4);
    // A file shorter than four bytes fails the count test and is left to the WAV reader.
    if (in.gcount() == 4 && std::memcmp(magic, "OggS", 4) == 0) {
        in.close();
        return DecodeVorbisFile(path, error);
    }
    std::ostringstream all;
    // These bytes have already left the stream, so they go in front of the rest for the WAV
    // reader.
    all.write(magic, in.gcount());
    all << in.rdbuf();
    std::optional<PcmData> pcm = ReadWav(all.str(), error);
    if (!pcm) error += " (" + path + ")";
    return pcm;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::FromPcm(std::string name, PcmData pcm) {
    // The constructor is private, so make_shared cannot be used.
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = std::move(name);
    clip->channels_ = pcm.channels;
    clip->frequency_ = pcm.frequency;
    // Asked before the move below takes the samples out of pcm.
    clip->frames_ = pcm.frames();
    clip->pcm_ = std::move(pcm);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::string& path) {
    std::string error;
    std::optional<PcmData> pcm = Decode(path, error);
    if (!pcm) {
        Debug::Log(error);
        return nullptr;
    }
    return FromPcm(NameOf(path), std::move(*pcm));
}

std::shared_ptr<AudioClip> AudioClip::LoadAsset(const std::string& relative) {
    std::string path = Assets::Path(relative);
    if (path.empty()) {
        Debug::Log("audio: not an asset name: " + relative);
        return nullptr;
    }
    return LoadFile(path);
}

std::shared_ptr<AudioClip> AudioClip::StreamFile(const std::string& path) {
    std::string error;
    // Streams read as they play, so only the kind of file matters, not its size.
    if (std::string problem = RegularFileProblem(path, static_cast<size_t>(-1)); !problem.empty()) {
        Debug::Log("audio: cannot open " + problem);
        return nullptr;
    }
    // Opened only to check the file and read its format; it is dropped on return, and playback
    // opens its own.
    std::unique_ptr<AudioStream> probe = OpenVorbisFile(path, error);
    if (!probe) {
        Debug::Log(error);
        return nullptr;
    }
    std::shared_ptr<AudioClip> clip(new AudioClip());
    clip->name_ = NameOf(path);
    clip->path_ = path;
    clip->channels_ = probe->channels();
    clip->frequency_ = probe->frequency();
    clip->frames_ = probe->frames();
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::StreamAsset(const std::string& relative) {
    std::string path = Assets::Path(relative);
    if (path.empty()) {
        Debug::Log("audio: not an asset name: " + relative);
        return nullptr;
    }
    return StreamFile(path);
}

std::unique_ptr<AudioStream> AudioClip::OpenStream() const {
    // Each call gives a new reader with its own position, so voices sharing a clip do not disturb
    // each other.
    if (!streamed()) return std::make_unique<MemoryStream>(pcm_);
    std::string error;
    std::unique_ptr<AudioStream> stream = OpenVorbisFile(path_, error);
    if (!stream) Debug::Log(error);
    return stream;
}

}  // namespace by
