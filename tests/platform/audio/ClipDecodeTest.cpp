/*
 * Checks that audio clips come out of Ogg Vorbis and WAV files with the right length, format and
 * sound. Most tests synthesise a tune, write it into the test's data folder, load it back through
 * AudioClip and compare samples, either from the whole decode or gathered piece by piece from an
 * opened stream. Failing input is judged by a null clip together with the captured log, so those
 * tests clear the log before the calls they count. The last test runs over the shipped sounds
 * instead of made ones.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/app/Assets.h"
#include "platform/app/Debug.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/OggVorbisWriter.h"
#include "tests/support/TestEngine.h"

namespace by::test {
namespace {

// Half a second of a chord that changes every tenth of a second: enough for the decoder's
// blocks to differ from each other.
PcmData Tune(int channels, int frequency) {
    PcmData pcm;
    pcm.channels = channels;
    pcm.frequency = frequency;
    int frames = frequency / 2;
    for (int i = 0; i < frames; ++i) {
        double t = static_cast<double>(i) / frequency;
        // The division is between integers, so the factor moves in steps: at 22050 Hz, frame 2204
        // still gives 330 Hz and frame 2205 gives 660 Hz, up to 1650 Hz in the last tenth.
        double hz = 330.0 * (1 + (i * 10 / frequency));
        for (int c = 0; c < channels; ++c) {
            // The amplitudes add up to at most 0.6, about 19660 after scaling, so the cast to 16
            // bits cannot overflow. The 40 * c term makes the second channel differ from the
            // first, so swapped or duplicated channels would show in a comparison.
            double v = 0.4 * std::sin(2 * M_PI * hz * t) +
                       0.2 * std::sin(2 * M_PI * (hz * 1.5 + 40 * c) * t);
            pcm.samples.push_back(static_cast<int16_t>(std::lround(v * 32767)));
        }
    }
    return pcm;
}

// Root mean square of the differences, on a scale where full amplitude is 1. Only the common
// length is compared, so a caller has to check the sizes itself. Two empty inputs give 0/0, a NaN,
// which fails a less-than check.
double RmsDifference(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
    double sum = 0;
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) sum += std::pow((a[i] - b[i]) / 32768.0, 2);
    return std::sqrt(sum / static_cast<double>(n));
}

class ClipDecodeTest : public EngineTest {
  protected:
    std::string Path(const std::string& name) const { return dataDir() + "/" + name; }
    std::string WriteOgg(const std::string& name, const PcmData& pcm) {
        std::string error;
        EXPECT_TRUE(WriteOggVorbis(Path(name), pcm, 0.5f, error)) << error;
        return Path(name);
    }
    // Takes the piece size in frames, while the buffer and the result hold interleaved samples,
    // hence the factors of channels(). A Read of 0 frames ends the loop, and a short read adds
    // only the frames it returned.
    std::vector<int16_t> ReadAllInPieces(const AudioClip& clip, long piece) {
        auto stream = clip.OpenStream();
        // ASSERT_NE would need a void function, so a missing stream is recorded here and an empty
        // result returned.
        EXPECT_NE(stream, nullptr);
        std::vector<int16_t> all;
        if (!stream) return all;
        std::vector<int16_t> buffer(static_cast<size_t>(piece * clip.channels()));
        while (long n = stream->Read(buffer.data(), piece))
            all.insert(all.end(), buffer.begin(), buffer.begin() + n * clip.channels());
        return all;
    }
};

TEST_F(ClipDecodeTest, AnOggFileDecodesToItsLengthFormatAndSound) {
    for (int channels : {1, 2}) {
        PcmData tune = Tune(channels, 22050);
        auto clip = AudioClip::LoadFile(WriteOgg("tune.ogg", tune));
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), "tune");
        EXPECT_FALSE(clip->streamed());
        EXPECT_EQ(clip->channels(), channels);
        EXPECT_EQ(clip->frequency(), 22050);
        EXPECT_EQ(clip->frames(), tune.frames());
        EXPECT_NEAR(clip->length(), 0.5f, 1e-6f);
        // Fatal on purpose: RmsDifference ignores a surplus tail, so the sizes must match before
        // its result means anything. For mono that is 11025 samples, for stereo 22050.
        ASSERT_EQ(clip->pcm().samples.size(), tune.samples.size());
        // Lossy, but the same sound: the coding noise stays far below the signal's 0.3.
        EXPECT_LT(RmsDifference(clip->pcm().samples, tune.samples), 0.02) << channels;
    }
}

TEST_F(ClipDecodeTest, AWavFileLoadsThroughTheSameCall) {
    PcmData tune = Tune(1, 8000);
    // The underscores stand where the RIFF size belongs, so the file has to load although that
    // field does not match its length.
    std::string wav = "RIFF____WAVEfmt ";
    // Writes the lowest byte first, as WAV requires: put(8000, 4) appends 40 1f 00 00 in hex.
    auto put = [&wav](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) wav += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    // A 16-byte format block: PCM, one channel, 8000 frames a second, 8000 * 2 = 16000 bytes a
    // second, 2 bytes a frame, 16 bits a sample.
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(8000, 4);
    put(16000, 4);
    put(2, 2);
    put(16, 2);
    wav += "data";
    put(static_cast<uint32_t>(tune.samples.size() * 2), 4);
    for (int16_t s : tune.samples) put(static_cast<uint16_t>(s), 2);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before LoadFile reads it.
    std::ofstream(Path("tune.wav"), std::ios::binary) << wav;
    auto clip = AudioClip::LoadFile(Path("tune.wav"));
    ASSERT_NE(clip, nullptr);
    // Exact equality is right here, since 16-bit PCM loses nothing, unlike the Ogg case.
    EXPECT_EQ(clip->pcm().samples, tune.samples);
    EXPECT_NEAR(clip->length(), 0.5f, 1e-6f);
}

TEST_F(ClipDecodeTest, AStreamedClipDeliversTheSameSamplesAsAWholeDecodeAndAgainAfterRewinding) {
    std::string path = WriteOgg("stream.ogg", Tune(2, 44100));
    auto whole = AudioClip::LoadFile(path);
    auto streamed = AudioClip::StreamFile(path);
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(streamed, nullptr);
    EXPECT_TRUE(streamed->streamed());
    EXPECT_TRUE(streamed->pcm().samples.empty());  // nothing decoded up front
    EXPECT_EQ(streamed->frames(), whole->frames());
    EXPECT_EQ(streamed->channels(), 2);
    // Neither size divides the clip's 22050 frames, so both runs end in a short read: 28 pieces of
    // 777 leave 294 frames, and 2 of 8192 leave 5666.
    for (long piece : {777L, 8192L})
        EXPECT_EQ(ReadAllInPieces(*streamed, piece), whole->pcm().samples) << piece;

    auto stream = streamed->OpenStream();
    // 1000 stereo frames are 2000 samples.
    std::vector<int16_t> head(2000);
    ASSERT_EQ(stream->Read(head.data(), 1000), 1000);
    // Reading on without the seek would deliver frames 1000 to 1999, and the comparison with head
    // would fail.
    ASSERT_TRUE(stream->Seek(0));
    std::vector<int16_t> again(2000);
    ASSERT_EQ(stream->Read(again.data(), 1000), 1000);
    EXPECT_EQ(again, head);
    EXPECT_TRUE(std::equal(head.begin(), head.end(), whole->pcm().samples.begin()));
}

TEST_F(ClipDecodeTest, ADecodedClipReadsInPiecesToo) {
    auto clip = AudioClip::FromPcm("made", Tune(1, 8000));
    // The 4000 frames make 12 pieces of 333 and a last one of 4.
    EXPECT_EQ(ReadAllInPieces(*clip, 333), clip->pcm().samples);
}

TEST_F(ClipDecodeTest, FilesThatCannotBePlayedGiveNoClipAndSayWhy) {
    Debug::ClearCaptured();
    std::ofstream(Path("junk.ogg"), std::ios::binary) << "OggS but nothing of Vorbis after it";
    std::ofstream(Path("junk.wav"), std::ios::binary) << "RIFF....WAVEnothing";
    EXPECT_EQ(AudioClip::LoadFile(Path("missing.ogg")), nullptr);
    EXPECT_EQ(AudioClip::LoadFile(Path("junk.ogg")), nullptr);
    EXPECT_EQ(AudioClip::LoadFile(Path("junk.wav")), nullptr);
    EXPECT_EQ(AudioClip::StreamFile(Path("junk.wav")), nullptr);
    EXPECT_EQ(AudioClip::LoadAsset("../outside.ogg"), nullptr);
    // One message for each of the five failed calls above, so neither a silent failure nor a
    // doubled report passes.
    EXPECT_EQ(Debug::Captured().size(), 5u);
    EXPECT_TRUE(Debug::Contains("audio: cannot open " + Path("missing.ogg") +
                                ": No such file or directory"));
    EXPECT_TRUE(Debug::Contains("audio: not an asset name: ../outside.ogg"));
}

TEST_F(ClipDecodeTest, OnlyRegularFilesAreOpened) {
    ASSERT_EQ(::mkfifo(Path("pipe.ogg").c_str(), 0644), 0);
    // The folder carries the .ogg extension too, so it has to be refused for what it is and not
    // for its name.
    std::filesystem::create_directory(Path("folder.ogg"));
    Debug::ClearCaptured();
    // Neither call blocks on the FIFO's missing writer.
    EXPECT_EQ(AudioClip::LoadFile(Path("pipe.ogg")), nullptr);
    EXPECT_EQ(AudioClip::StreamFile(Path("pipe.ogg")), nullptr);
    EXPECT_EQ(AudioClip::LoadFile(Path("folder.ogg")), nullptr);
    // Once for LoadFile and once for StreamFile: both ways in make the same check.
    EXPECT_EQ(Debug::Count("audio: cannot open " + Path("pipe.ogg") + ": is not a regular file"),
              2);
    EXPECT_TRUE(
        Debug::Contains("audio: cannot open " + Path("folder.ogg") + ": is a folder, not a file"));
}

TEST_F(ClipDecodeTest, EveryShippedSoundDecodesToAShortAudibleClip) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(Assets::Path("sounds")))
        if (e.path().extension() == ".ogg") names.push_back(e.path().filename().string());
    // Without a minimum, an empty or wrong folder would let the loop below pass without checking a
    // single sound.
    ASSERT_GE(names.size(), 30u);
    for (const std::string& name : names) {
        auto clip = AudioClip::LoadAsset("sounds/" + name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_TRUE(clip->channels() == 1 || clip->channels() == 2) << name;
        EXPECT_GE(clip->frequency(), 22050) << name;
        EXPECT_GT(clip->length(), 0.04f) << name;
        EXPECT_LT(clip->length(), 20.0f) << name;
        int peak = 0;
        // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
        for (int16_t s : clip->pcm().samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        // A fifth of full scale is 6553. The next check wants the peak below 32767, since samples
        // at the limit are taken as a sign of clipping.
        EXPECT_GT(peak, 32768 / 5) << name << " is nearly silent";
        EXPECT_LT(peak, 32767) << name << " clips";
    }
}

}  // namespace
}  // namespace by::test
