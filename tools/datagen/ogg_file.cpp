/*
 * Encodes a mono float buffer as Ogg Vorbis in one pass. The OggWriter constructor opens the file,
 * sets up variable-bitrate encoding and an Ogg stream, and writes the three header packets on
 * their own pages. write feeds the samples in chunks and drains finished packets into pages, and
 * close checks for stream errors. writeOgg calls these in that order, and write runs only once,
 * because it ends the stream.
 */
#include "ogg_file.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "output_file.h"

namespace {

uint32_t serialFor(const std::string& path) {
    uint32_t hash = 2166136261u;
    // This is a 32-bit FNV-1a hash of the name after the last '/'. With no slash, npos + 1 wraps
    // to 0 and the whole path is hashed.
    for (unsigned char c : path.substr(path.find_last_of('/') + 1)) hash = (hash ^ c) * 16777619u;
    // Clearing the top bit keeps the value non-negative when it is cast to int for
    // ogg_stream_init.
    return hash & 0x7FFFFFFF;
}

class OggWriter {
public:
    OggWriter(const std::string& path, int rate, float quality) : path_(path) {
        file_ = std::fopen(path.c_str(), "wb");
        // failWriting never returns, so the encoder is never set up on a null file.
        if (file_ == nullptr) failWriting(path, "cannot create the file");
        vorbis_info_init(&info_);
        if (vorbis_encode_init_vbr(&info_, 1, rate, quality) != 0)
            failWriting(path, "the encoder refused the settings");
        vorbis_comment_init(&comment_);
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        ogg_stream_init(&stream_, static_cast<int>(serialFor(path)));
        ogg_packet header, commentHeader, codeHeader;
        vorbis_analysis_headerout(&dsp_, &comment_, &header, &commentHeader, &codeHeader);
        ogg_stream_packetin(&stream_, &header);
        ogg_stream_packetin(&stream_, &commentHeader);
        ogg_stream_packetin(&stream_, &codeHeader);
        ogg_page page;
        while (ogg_stream_flush(&stream_, &page) != 0) writePage(page);
    }
    // The destructor frees only the codec and stream state; the file is closed in close.
    ~OggWriter() {
        ogg_stream_clear(&stream_);
        vorbis_block_clear(&block_);
        vorbis_dsp_clear(&dsp_);
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }
    OggWriter(const OggWriter&) = delete;
    OggWriter& operator=(const OggWriter&) = delete;

    void write(const std::vector<float>& samples) {
        constexpr size_t chunk = 1024;
        for (size_t start = 0; start < samples.size(); start += chunk) {
            const size_t count = std::min(chunk, samples.size() - start);
            float** buffer = vorbis_analysis_buffer(&dsp_, static_cast<int>(count));
            // Samples are clamped to [-1, 1] before encoding, and only channel 0 is filled because
            // the encoder was set up for one channel.
            for (size_t i = 0; i < count; ++i) buffer[0][i] = std::clamp(samples[start + i], -1.0f, 1.0f);
            vorbis_analysis_wrote(&dsp_, static_cast<int>(count));
            drain();
        }
        // Writing zero samples marks the end of the stream, so the encoder flushes its last block.
        // Any later write would come after the end.
        vorbis_analysis_wrote(&dsp_, 0);
        drain();
    }

    void close() {
        // ferror is read before fclose, because the stream cannot be queried once it is closed.
        const bool failed = std::ferror(file_) != 0;
        if (std::fclose(file_) != 0 || failed) failWriting(path_, "write error");
    }

private:
    void drain() {
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
                ogg_stream_packetin(&stream_, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream_, &page) != 0) writePage(page);
            }
        }
    }
    void writePage(const ogg_page& page) {
        std::fwrite(page.header, 1, static_cast<size_t>(page.header_len), file_);
        std::fwrite(page.body, 1, static_cast<size_t>(page.body_len), file_);
    }

    std::string path_;
    std::FILE* file_ = nullptr;
    vorbis_info info_;
    vorbis_comment comment_;
    vorbis_dsp_state dsp_;
    vorbis_block block_;
    ogg_stream_state stream_;
};

}  // namespace

void writeOgg(const std::string& path, const std::vector<float>& samples, int rate, float quality) {
    OggWriter writer(path, rate, quality);
    writer.write(samples);
    writer.close();
}
