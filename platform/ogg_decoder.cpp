#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/audio_decoders.h"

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

}  // namespace

bool looksLikeOgg(std::string_view bytes) { return bytes.substr(0, 4) == "OggS"; }

std::optional<DecodedAudio> decodeOgg(std::string_view bytes) {
    MemoryFile file{bytes};
    OggVorbis_File vorbis;
    const ov_callbacks callbacks{readMemory, seekMemory, nullptr, tellMemory};
    if (ov_open_callbacks(&file, &vorbis, nullptr, 0, callbacks) != 0) return std::nullopt;
    DecodedAudio audio;
    const vorbis_info* info = ov_info(&vorbis, -1);
    if (info && info->rate >= lowestSoundRate && info->rate <= highestSoundRate) {
        audio.rate = int(info->rate);
        audio.channels = info->channels;
        readAll(vorbis, audio);
    }
    ov_clear(&vorbis);
    if (audio.rate <= 0 || audio.channels <= 0 || audio.samples.size() < size_t(audio.channels)) return std::nullopt;
    audio.samples.resize(audio.samples.size() - audio.samples.size() % size_t(audio.channels));
    return audio;
}
