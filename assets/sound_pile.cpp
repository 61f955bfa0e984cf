#include "assets/sound_pile.h"

std::shared_ptr<SoundPile> SoundPile::Create() { return std::make_shared<SoundPile>(); }

SoundRef SoundPile::Get(const std::string& name) const { return entries_.get(name); }

SoundRef SoundPile::GetByIndex(int index) const { return entries_.getByIndex(index); }

int SoundPile::IndexOf(const std::string& name) const { return entries_.indexOf(name); }

void SoundPile::Add(const std::string& name, const std::string& path) { AddDecoded(name, Decode(path)); }

SoundPile::Decoded SoundPile::Decode(const std::string& path) { return LoadSound(path, 0); }

void SoundPile::AddDecoded(const std::string& name, Decoded sound) {
    if (!sound) fatalError("Couldnt load sound! might not exist!");
    entries_.append(name, std::move(sound));
}

void SoundPile::PrintNames() const { entries_.printNames(); }
