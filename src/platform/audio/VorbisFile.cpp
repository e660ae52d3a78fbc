/*
 * Decodes Ogg Vorbis through libvorbisfile into interleaved 16-bit samples, either in pieces or
 * all at once. Opening checks the file and fixes its channel count, rate and length, which later
 * calls return without asking the decoder again. Reads and seeks share the decoder's one position,
 * so a read carries on where the last read or seek left it. Decoding a whole file goes through the
 * same stream, so both ways accept and refuse the same files.
 */
#include "platform/audio/VorbisFile.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>

#include "platform/app/Debug.h"

namespace by {

namespace {

std::string VorbisError(int code) {
    switch (code) {
        case OV_EREAD:
            return "read error";
        case OV_ENOTVORBIS:
            return "not Vorbis data";
        case OV_EVERSION:
            return "unsupported Vorbis version";
        case OV_EBADHEADER:
            return "bad Vorbis header";
        case OV_EFAULT:
            return "decoder fault";
        case OV_EBADLINK:
            return "damaged stream";
        default:
            return "error " + std::to_string(code);
    }
}

class VorbisStream : public AudioStream {
  public:
    ~VorbisStream() override {
        // ov_clear must follow a successful ov_fopen; when ov_fopen fails, the library has already
        // released what it took.
        if (open_) ov_clear(&file_);
    }

    bool Open(const std::string& path, std::string& error) {
        int rc = ov_fopen(path.c_str(), &file_);
        if (rc != 0) {
            error = "ogg: " + path + ": " + VorbisError(rc);
            return false;
        }
        // Set before the format checks, so that a file refused by them is still closed by the
        // destructor.
        open_ = true;
        path_ = path;
        // One format for the whole file: a chained file whose parts differ is not played.
        vorbis_info* info = ov_info(&file_, 0);
        for (int link = 1; info && link < ov_streams(&file_); ++link) {
            vorbis_info* other = ov_info(&file_, link);
            if (!other || other->channels != info->channels || other->rate != info->rate) {
                error = "ogg: " + path + ": parts of different formats";
                return false;
            }
        }
        if (!info || (info->channels != 1 && info->channels != 2)) {
            error = "ogg: " + path + ": " + std::to_string(info ? info->channels : 0) +
                    " channels (one or two are played)";
            return false;
        }
        channels_ = info->channels;
        frequency_ = static_cast<int>(info->rate);
        // ov_pcm_total gives a negative code when the length cannot be known, as for an unseekable
        // source; the length is then 0.
        frames_ = static_cast<long>(std::max<ogg_int64_t>(ov_pcm_total(&file_, -1), 0));
        return true;
    }

    int channels() const override { return channels_; }
    int frequency() const override { return frequency_; }
    long frames() const override { return frames_; }

    long Read(int16_t* out, long maxFrames) override {
        long done = 0;
        char* bytes = reinterpret_cast<char*>(out);
        int frameBytes = 2 * channels_;
        // One ov_read hands back at most one decoded packet's worth, so the loop runs until the
        // buffer is full, the file ends or an error stops it. In stereo a frame is 4 bytes: 4000
        // bytes got move done on by 1000 frames.
        while (done < maxFrames) {
            int want = static_cast<int>(std::min<long>(maxFrames - done, 4096) * frameBytes);
            int section = 0;
            long got = ov_read(&file_, bytes + done * frameBytes, want, 0, 2, 1, &section);
            if (got == OV_HOLE) continue;  // a gap in the data: the decoder carries on after it
            if (got < 0) {
                // A hard error ends the read, but the frames decoded before it still count in the
                // result.
                Debug::Log("ogg: " + path_ + ": " + VorbisError(static_cast<int>(got)));
                break;
            }
            if (got == 0) break;
            done += got / frameBytes;
        }
        return done;
    }

    bool Seek(long frame) override {
        // A frame past the end becomes the end itself, where the next read gives 0 frames.
        frame = std::clamp<long>(frame, 0, frames_);
        return ov_pcm_seek(&file_, frame) == 0;
    }

  private:
    OggVorbis_File file_{};
    bool open_ = false;
    std::string path_;
    int channels_ = 0;
    int frequency_ = 0;
    long frames_ = 0;
};

}  // namespace

std::unique_ptr<AudioStream> OpenVorbisFile(const std::string& path, std::string& error) {
    auto stream = std::make_unique<VorbisStream>();
    if (!stream->Open(path, error)) return nullptr;
    return stream;
}

std::optional<PcmData> DecodeVorbisFile(const std::string& path, std::string& error) {
    std::unique_ptr<AudioStream> stream = OpenVorbisFile(path, error);
    if (!stream) return std::nullopt;
    PcmData pcm;
    pcm.channels = stream->channels();
    pcm.frequency = stream->frequency();
    pcm.samples.resize(static_cast<size_t>(stream->frames()) * pcm.channels);
    long got = stream->Read(pcm.samples.data(), stream->frames());
    // Decoding may stop short of the announced length; the unfilled tail is cut off so that it
    // does not play as silence.
    pcm.samples.resize(static_cast<size_t>(got) * pcm.channels);
    return pcm;
}

}  // namespace by
