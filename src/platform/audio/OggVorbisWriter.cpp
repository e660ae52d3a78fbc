/*
 * Encodes PCM samples into an Ogg Vorbis file with libvorbis and libogg. Samples enter the encoder
 * in blocks, blocks become packets, and packets gather into pages that are written as they fill,
 * with the header packets going first. The format is checked and the encoder set up before the
 * file is opened, so a refused format leaves an existing file untouched.
 */
#include "platform/audio/OggVorbisWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace by {

namespace {

constexpr int kSerial = 0x424c4b59;  // any fixed number keeps the output reproducible
constexpr long kBlock = 1024;        // frames handed to the encoder at a time

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};

// The encoder's state, torn down in the order libvorbis asks for.
struct Encoder {
    ogg_stream_state stream{};
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    bool analysing = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        // Set only once the stream, block and dsp state exist; a return before that must clear
        // just the comment and info.
        if (analysing) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        // Goes last, since the dsp state refers to it.
        vorbis_info_clear(&info);
    }
};

// With items of one byte, fwrite returns the bytes written, so a short count shows a failed write.
bool WritePage(std::FILE* f, const ogg_page& page) {
    return std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), f) ==
               static_cast<size_t>(page.header_len) &&
           std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), f) ==
               static_cast<size_t>(page.body_len);
}

}  // namespace

bool WriteOggVorbis(const std::string& path, const PcmData& pcm, float quality,
                    std::string& error) {
    if ((pcm.channels != 1 && pcm.channels != 2) || pcm.frequency <= 0) {
        error = "ogg: one or two channels and a sample rate are needed";
        return false;
    }
    Encoder enc;
    if (vorbis_encode_init_vbr(&enc.info, pcm.channels, pcm.frequency, quality) != 0) {
        error = "ogg: the encoder refused this format";
        return false;
    }
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        error = "ogg: cannot write " + path;
        return false;
    }
    vorbis_comment_add_tag(&enc.comment, "ENCODER", "Blockyard");
    vorbis_analysis_init(&enc.dsp, &enc.info);
    vorbis_block_init(&enc.dsp, &enc.block);
    ogg_stream_init(&enc.stream, kSerial);
    enc.analysing = true;

    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&enc.dsp, &enc.comment, &header, &comments, &codebooks);
    // Vorbis decoders expect these three packets in exactly this order.
    ogg_stream_packetin(&enc.stream, &header);
    ogg_stream_packetin(&enc.stream, &comments);
    ogg_stream_packetin(&enc.stream, &codebooks);
    ogg_page page;
    bool ok = true;
    // The headers end on a page of their own, so audio starts on a fresh one.
    while (ok && ogg_stream_flush(&enc.stream, &page) != 0) ok = WritePage(file.get(), page);

    long total = pcm.frames();
    long at = 0;
    bool eos = false;
    bool ended = false;
    while (ok && !eos && !ended) {
        // For 2500 frames the blocks are 1024, 1024, 452 and then 0, which takes the branch that
        // ends the sound.
        long n = std::min(kBlock, total - at);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&enc.dsp, static_cast<int>(n));
            // Interleaved 16-bit samples are split by channel and scaled to floats from -1 to just
            // under 1: -32768 becomes -1.0 and 16384 becomes 0.5.
            for (long i = 0; i < n; ++i)
                for (int c = 0; c < pcm.channels; ++c)
                    buffer[c][i] =
                        static_cast<float>(pcm.samples[(at + i) * pcm.channels + c]) / 32768.0f;
            vorbis_analysis_wrote(&enc.dsp, static_cast<int>(n));
            at += n;
        } else {
            vorbis_analysis_wrote(&enc.dsp, 0);  // the end of the sound
            ended = true;
        }
        // One write can complete several blocks or none, so the finished ones are drained before
        // more sound is fed in.
        while (vorbis_analysis_blockout(&enc.dsp, &enc.block) == 1) {
            // The null packet leaves the output to the bitrate calls, from which the packets are
            // then taken.
            vorbis_analysis(&enc.block, nullptr);
            vorbis_bitrate_addblock(&enc.block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&enc.dsp, &packet)) {
                ogg_stream_packetin(&enc.stream, &packet);
                // Yields a page only when enough data has gathered or the stream has ended.
                while (ok && !eos && ogg_stream_pageout(&enc.stream, &page) != 0) {
                    ok = WritePage(file.get(), page);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
    }
    while (ok && !eos && ogg_stream_flush(&enc.stream, &page) != 0)
        ok = WritePage(file.get(), page);
    // Buffered bytes may fail only on their way out, and the close in FileCloser reports nothing.
    if (ok && std::fflush(file.get()) != 0) ok = false;
    if (!ok) error = "ogg: write failed: " + path;
    return ok;
}

}  // namespace by
