#pragma once

#include <memory>
#include <string>

#include "assets/decoded_file.h"
#include "assets/named_pile.h"
#include "platform/sound.h"

// A named collection of sounds, the audio twin of GraphicPile (without Has and
// AddResized). Its messages still speak of "a graphic", as the game always has.
class SoundPile {
public:
    static std::shared_ptr<SoundPile> Create();

    SoundRef Get(const std::string& name) const;
    SoundRef GetByIndex(int index) const;
    int IndexOf(const std::string& name) const;
    // Appends the sound of the file, not looping; fatal when it cannot be loaded.
    void Add(const std::string& name, const std::string& path);
    // What Add makes of a file: the sound, or null when it cannot be decoded. Safe on
    // any thread (no audio device is involved).
    using Decoded = DecodedFile<SoundRef>;
    static Decoded Decode(const std::string& path);
    // Add with the file decoded already.
    void AddDecoded(const std::string& name, Decoded sound);
    void PrintNames() const;

    int count() const { return entries_.count(); }

private:
    NamedPile<SoundRef> entries_{"SoundPile"};
};
