/*
 * Decides whether a name can stand as one portable file name. isPortableFileName first rejects the
 * two dot names, then tests every character with isForbiddenCharacter, refuses a trailing dot or
 * blank, and lastly asks isDeviceName about reserved device stems.
 */
#include "assets/portable_file_name.h"

#include <array>
#include <string>

namespace {

bool isForbiddenCharacter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // The cast keeps bytes above 0x7F, such as UTF-8 letters, from turning negative, so they pass.
    if (byte < 0x20 || byte == 0x7F) return true;
    return std::string_view("/\\<>:\"|?*").find(c) != std::string_view::npos;
}

std::string upperAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// Windows reserves these names whatever extension follows them (blanks before the dot do not count).
bool isDeviceName(std::string_view name) {
    // With no dot, find gives npos and the whole name is the stem: "con .txt" gives "con ",
    // trimmed to "CON".
    std::string_view stem = name.substr(0, name.find('.'));
    while (stem.ends_with(' ')) stem.remove_suffix(1);
    const std::string upperStem = upperAscii(stem);
    static constexpr std::array<std::string_view, 4> plainDevices = {"CON", "PRN", "AUX", "NUL"};
    for (const std::string_view device : plainDevices)
        if (upperStem == device) return true;
    const bool numbered = upperStem.starts_with("COM") || upperStem.starts_with("LPT");
    // Exactly four characters, so "lpt3.log" is refused while "COM10" and a bare "COM" pass.
    return numbered && upperStem.size() == 4 && upperStem[3] >= '1' && upperStem[3] <= '9';
}

}  // namespace

bool isPortableFileName(std::string_view name) {
    if (name == "." || name == "..") return false;
    for (const char c : name)
        if (isForbiddenCharacter(c)) return false;
    if (!name.empty() && (name.back() == '.' || name.back() == ' ')) return false;
    return !isDeviceName(name);
}
