/*
 * Feeds ReadWav with WAV files built in memory and checks the samples it returns or the error it
 * names. Small helpers assemble the bytes from the inside out: numbers into a format block or
 * sample data, those into chunks, and the chunks into a RIFF file. The table at the end combines
 * them into good, odd and broken files, and a single parameterised test runs each row.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/audio/WavReader.h"

namespace by::test {
namespace {

// Shifts rather than a memory copy, so the bytes come out little-endian on any machine: 22050, hex
// 5622, becomes 22 56.
void Put16(std::string& b, uint16_t v) {
    b += static_cast<char>(v & 0xff);
    b += static_cast<char>(v >> 8);
}

void Put32(std::string& b, uint32_t v) {
    Put16(b, static_cast<uint16_t>(v & 0xffff));
    Put16(b, static_cast<uint16_t>(v >> 16));
}

// RIFF chunks start at even offsets, so an odd body gets a pad byte that its size field does not
// count: "abc" is stored with size 3 but takes 4 bytes.
std::string Chunk(const std::string& id, const std::string& body) {
    std::string c = id;
    Put32(c, static_cast<uint32_t>(body.size()));
    c += body;
    if (body.size() % 2) c += '\0';
    return c;
}

std::string Fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
    std::string f;
    Put16(f, tag);
    Put16(f, channels);
    Put32(f, rate);
    // Bytes per second, then bytes per frame: 44100 Hz stereo at 16 bits gives 176400 and 4.
    Put32(f, rate * channels * bits / 8);
    Put16(f, static_cast<uint16_t>(channels * bits / 8));
    Put16(f, bits);
    return f;
}

std::string Riff(const std::string& chunks) {
    std::string r = "RIFF";
    // The size covers everything after itself, so the 4 bytes of "WAVE" are included.
    Put32(r, static_cast<uint32_t>(4 + chunks.size()));
    return r + "WAVE" + chunks;
}

std::string Samples16(const std::vector<int16_t>& s) {
    std::string b;
    for (int16_t v : s) Put16(b, static_cast<uint16_t>(v));
    return b;
}

std::string Floats(const std::vector<float>& s) {
    std::string b;
    for (float v : s) {
        uint32_t raw;
        // Copies the bit pattern, since a cast would convert the value: 0.5f has to be stored as
        // hex 3F000000, not as 0.
        std::memcpy(&raw, &v, sizeof raw);
        Put32(b, raw);
    }
    return b;
}

// The tag FFFE says that the real format is in the extension, where subFormat takes over the role
// of the plain tag. The extension's 22 bytes are 2 + 4 + 2 + 14, written after its own size field.
std::string Extensible(uint16_t channels, uint32_t rate, uint16_t bits, uint16_t subFormat) {
    std::string f = Fmt(0xFFFE, channels, rate, bits);
    Put16(f, 22);  // size of the extension
    Put16(f, bits);
    Put32(f, 0);  // speaker positions
    Put16(f, subFormat);
    f += std::string(14, '\0');  // the rest of the sub-format's identifier
    return f;
}

struct WavCase {
    const char* what;
    std::string bytes;
    int channels;
    int frequency;
    std::vector<int16_t> samples;  // empty with an error expected
    // Null when the file should be read; otherwise a piece of text that the reader's message must
    // contain.
    const char* error;
};

class WavTest : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavTest, ReadsSamplesOrNamesWhatIsWrong) {
    const WavCase& c = GetParam();
    std::string error;
    auto pcm = ReadWav(c.bytes, error);
    if (c.error) {
        EXPECT_FALSE(pcm);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        return;
    }
    ASSERT_TRUE(pcm) << error;
    EXPECT_EQ(pcm->channels, c.channels);
    EXPECT_EQ(pcm->frequency, c.frequency);
    EXPECT_EQ(pcm->samples, c.samples);
}

// Includes both ends of the 16-bit range, so a slip in sign or scaling shows.
const std::vector<int16_t> kMono = {0, 1000, -1000, 32767, -32768};

// Unsigned 8-bit samples are centred on 128: byte ff becomes 127 << 8 = 32512 and byte 00 becomes
// -32768. That string needs its explicit length because it contains a zero byte. Floats are scaled
// by 32767, so 0.5 gives 16383.5, rounded to 16384, and 2.0 is held at 32767. In the oversized
// data case 11 bytes follow the header: five samples are read and the odd last byte is dropped.
INSTANTIATE_TEST_SUITE_P(
    Files, WavTest,
    ::testing::Values(
        WavCase{"mono_16",
                Riff(Chunk("fmt ", Fmt(1, 1, 22050, 16)) + Chunk("data", Samples16(kMono))), 1,
                22050, kMono, nullptr},
        WavCase{
            "stereo_16",
            Riff(Chunk("fmt ", Fmt(1, 2, 44100, 16)) + Chunk("data", Samples16({1, -1, 2, -2}))),
            2,
            44100,
            {1, -1, 2, -2},
            nullptr},
        WavCase{
            "unsigned_8_bit",
            Riff(Chunk("fmt ", Fmt(1, 1, 8000, 8)) + Chunk("data", std::string("\x80\xff\x00", 3))),
            1,
            8000,
            {0, 127 << 8, -128 << 8},
            nullptr},
        WavCase{"float_32_clamped",
                Riff(Chunk("fmt ", Fmt(3, 1, 48000, 32)) +
                     Chunk("data", Floats({0.0f, 0.5f, -1.0f, 2.0f}))),
                1,
                48000,
                {0, 16384, -32767, 32767},
                nullptr},
        WavCase{"extensible_pcm",
                Riff(Chunk("fmt ", Extensible(1, 16000, 16, 1)) + Chunk("data", Samples16(kMono))),
                1, 16000, kMono, nullptr},
        WavCase{"odd_chunk_before_format_is_skipped_with_its_pad",
                Riff(Chunk("LIST", "abc") + Chunk("fmt ", Fmt(1, 1, 22050, 16)) +
                     Chunk("data", Samples16(kMono))),
                1, 22050, kMono, nullptr},
        WavCase{"data_size_too_large_reads_what_is_there",
                Riff(Chunk("fmt ", Fmt(1, 1, 22050, 16)) + "data" +
                     std::string("\xff\xff\xff\xff", 4) + Samples16(kMono) + "x"),
                1, 22050, kMono, nullptr},
        WavCase{"not_riff", "OggS and more bytes", 0, 0, {}, "not a RIFF WAVE"},
        WavCase{"no_format", Riff(Chunk("data", Samples16(kMono))), 0, 0, {}, "data before"},
        WavCase{"no_data", Riff(Chunk("fmt ", Fmt(1, 1, 22050, 16))), 0, 0, {}, "no data chunk"},
        WavCase{"adpcm",
                Riff(Chunk("fmt ", Fmt(2, 1, 22050, 4)) + Chunk("data", "ab")),
                0,
                0,
                {},
                "unsupported sample format"},
        WavCase{"24_bit",
                Riff(Chunk("fmt ", Fmt(1, 1, 22050, 24)) + Chunk("data", "abc")),
                0,
                0,
                {},
                "unsupported sample format"},
        WavCase{"six_channels",
                Riff(Chunk("fmt ", Fmt(1, 6, 22050, 16)) + Chunk("data", "")),
                0,
                0,
                {},
                "6 channels"},
        WavCase{"short_format", Riff(Chunk("fmt ", "abcd")), 0, 0, {}, "too short"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace by::test
