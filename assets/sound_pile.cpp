/*
 * Keeps sounds by name in a NamedPile. Add decodes a file and hands it to AddDecoded, and Decode
 * also stands alone, so decoding can run apart from adding.
 */
#include "assets/sound_pile.h"

#include "platform/load_failure.h"

std::shared_ptr<SoundPile> SoundPile::Create() { return std::make_shared<SoundPile>(); }

SoundRef SoundPile::Get(const std::string& name) const { return entries_.get(name); }

SoundRef SoundPile::GetByIndex(int index) const { return entries_.getByIndex(index); }

int SoundPile::IndexOf(const std::string& name) const { return entries_.indexOf(name); }

void SoundPile::Add(const std::string& name, const std::string& path) { AddDecoded(name, Decode(path)); }

SoundPile::Decoded SoundPile::Decode(const std::string& path) { return decodedFrom(path, LoadSound(path, 0)); }

void SoundPile::AddDecoded(const std::string& name, Decoded file) {
    // A failed decode reports its path and reason first, then ends the program before anything is
    // appended.
    if (!file) {
        reportLoadFailure(file.path, file.whyNot);
        fatalError("Couldnt load sound! might not exist!");
    }
    entries_.append(name, std::move(file.contents));
}

void SoundPile::PrintNames() const { entries_.printNames(); }
