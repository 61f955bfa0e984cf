#pragma once

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "assets/print_line.h"
#include "platform/program.h"

// The part that image and sound piles share: names and assets side by side, only ever
// appended, found by exact name (first match wins) or by index. A lookup that misses is
// fatal, with the pile's own wording: both kinds of pile say "graphic", only the class
// name in the message tells them apart. Sounds and images are looked up by name every
// time they play or draw, so each name's first index is kept in a hash map as entries
// are appended.
template <typename Asset>
class NamedPile {
public:
    explicit NamedPile(const char* pileClass) : pileClass_(pileClass) {}

    int count() const { return static_cast<int>(names_.size()); }

    // -1 when no entry has exactly that name.
    int find(const std::string& name) const {
        const auto found = firstIndex_.find(name);
        return found == firstIndex_.end() ? -1 : found->second;
    }

    Asset get(const std::string& name) const {
        const int index = find(name);
        if (index < 0) fail("Asked for a graphic (by name) from a ", " that doesnt exist!");
        return assets_[static_cast<size_t>(index)];
    }

    Asset getByIndex(int index) const {
        if (index < 0 || index >= count())
            fail("Asked for a graphic (by index) from a ", " that doesnt exist!");
        return assets_[static_cast<size_t>(index)];
    }

    int indexOf(const std::string& name) const {
        const int index = find(name);
        if (index < 0) fail("Asked for a graphic's index (by name) from a ", ", and it doesnt exist!");
        return index;
    }

    void append(std::string name, Asset asset) {
        firstIndex_.try_emplace(name, count());  // a later entry of the same name never wins
        names_.push_back(std::move(name));
        assets_.push_back(std::move(asset));
    }

    void printNames() const {
        for (const std::string& name : names_) printLine(name);
    }

private:
    [[noreturn]] void fail(const char* before, const char* after) const {
        fatalError(std::string(before) + pileClass_ + after);
    }

    const char* pileClass_;
    std::vector<std::string> names_;
    std::vector<Asset> assets_;
    std::unordered_map<std::string, int> firstIndex_;
};
