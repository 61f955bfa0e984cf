#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/audio_decoders.h"
#include "platform/load_failure.h"

namespace {

struct MemoryFile {
    std::string_view bytes;
    size_t position = 0;
};

size_t readMemory(void* target, size_t size, size_t count, void* source) {
    auto* file = static_cast<MemoryFile*>(source);
    if (size == 0) return 0;
    const size_t items = std::min(count, (file->bytes.size() - file->position) / size);
    std::memcpy(target, file->bytes.data() + file->position, items * size);
    file->position += items * size;
    return items;
}

int seekMemory(void* source, ogg_int64_t offset, int whence) {
    auto* file = static_cast<MemoryFile*>(source);
    const ogg_int64_t base = whence == SEEK_SET ? 0
                             : whence == SEEK_CUR ? ogg_int64_t(file->position)
                                                  : ogg_int64_t(file->bytes.size());
    const ogg_int64_t target = base + offset;
    if (target < 0 || target > ogg_int64_t(file->bytes.size())) return -1;
    file->position = size_t(target);
    return 0;
}

long tellMemory(void* source) { return long(static_cast<MemoryFile*>(source)->position); }

// Room for the whole stream as its last page states it, so that a long piece of music
// is not copied again and again while it grows. A length beyond any sound of ours is
// not believed: the buffer then grows as it is filled.
void reserveStatedLength(OggVorbis_File& vorbis, DecodedAudio& audio) {
    constexpr ogg_int64_t mostSamplesBelieved = ogg_int64_t(48000) * 2 * 60 * 15;  // 15 stereo minutes
    const ogg_int64_t frames = ov_pcm_total(&vorbis, -1);
    if (frames <= 0 || audio.channels <= 0 || frames > mostSamplesBelieved / audio.channels) return;
    audio.samples.reserve(size_t(frames * audio.channels));
}

// Every link of a chained stream must keep the first link's layout; decoding stops
// at one that does not.
void readAll(OggVorbis_File& vorbis, DecodedAudio& audio) {
    char buffer[16384];
    int section = 0;
    for (;;) {
        const int bigEndian = std::endian::native == std::endian::big ? 1 : 0;
        const long got = ov_read(&vorbis, buffer, sizeof buffer, bigEndian, 2, 1, &section);
        if (got == OV_HOLE) continue;
        if (got <= 0) return;
        const vorbis_info* info = ov_info(&vorbis, section);
        if (!info || info->channels != audio.channels || info->rate != audio.rate) return;
        const auto* samples = reinterpret_cast<const int16_t*>(buffer);
        audio.samples.insert(audio.samples.end(), samples, samples + got / 2);
    }
}

// Whether the pages run whole to the end of the bytes and the last one closes the
// stream: a file cut short ends inside a page or before its closing page.
bool oggStreamComplete(std::string_view bytes) {
    constexpr size_t headerBytes = 27;
    constexpr unsigned char endOfStream = 0x04;
    bool closed = false;
    for (size_t at = 0; at < bytes.size();) {
        if (bytes.size() - at < headerBytes || bytes.substr(at, 4) != "OggS") return false;
        const size_t segments = static_cast<unsigned char>(bytes[at + 26]);
        if (bytes.size() - at - headerBytes < segments) return false;
        size_t bodyBytes = 0;
        for (size_t segment = 0; segment < segments; ++segment)
            bodyBytes += static_cast<unsigned char>(bytes[at + headerBytes + segment]);
        const size_t pageBytes = headerBytes + segments + bodyBytes;
        if (bytes.size() - at < pageBytes) return false;
        closed = (static_cast<unsigned char>(bytes[at + 5]) & endOfStream) != 0;
        at += pageBytes;
    }
    return closed;
}

std::nullopt_t noOgg(std::string_view bytes, int openResult) {
    if (!oggStreamComplete(bytes)) setLoadFailure("truncated Ogg stream");
    else if (openResult == OV_ENOTVORBIS) setLoadFailure("Ogg stream that holds no Vorbis sound");
    else if (openResult == OV_EBADHEADER) setLoadFailure("damaged Vorbis header");
    else setLoadFailure("damaged Ogg stream");
    return std::nullopt;
}

}  // namespace

bool looksLikeOgg(std::string_view bytes) { return bytes.substr(0, 4) == "OggS"; }

std::optional<DecodedAudio> decodeOgg(std::string_view bytes) {
    MemoryFile file{bytes};
    OggVorbis_File vorbis;
    const ov_callbacks callbacks{readMemory, seekMemory, nullptr, tellMemory};
    if (const int opened = ov_open_callbacks(&file, &vorbis, nullptr, 0, callbacks); opened != 0)
        return noOgg(bytes, opened);
    DecodedAudio audio;
    const vorbis_info* info = ov_info(&vorbis, -1);
    if (info && info->rate >= lowestSoundRate && info->rate <= highestSoundRate) {
        audio.rate = int(info->rate);
        audio.channels = info->channels;
        reserveStatedLength(vorbis, audio);
        readAll(vorbis, audio);
    }
    ov_clear(&vorbis);
    if (audio.rate <= 0 || audio.channels <= 0 || audio.samples.size() < size_t(audio.channels))
        return noOgg(bytes, 0);
    audio.samples.resize(audio.samples.size() - audio.samples.size() % size_t(audio.channels));
    return audio;
}
