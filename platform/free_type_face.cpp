/*
 * Reads a font file into memory within a size limit, starts a FreeType library and opens the first
 * face from those bytes. Each failure records its reason with setLoadFailure and leaves face()
 * null.
 */
#include "platform/free_type_face.h"

#include <optional>

#include "platform/file_bytes.h"
#include "platform/load_failure.h"

namespace {

// The largest vector fonts (whole Asian scripts) stay well under this; a bigger file is
// refused before it is read.
constexpr size_t largestFontFile = 32 << 20;

std::string freeTypeFailure(FT_Error error) {
    if (error == FT_Err_Unknown_File_Format) return "not a font file that FreeType can read";
    if (error == FT_Err_Invalid_File_Format) return "a damaged font file";
    return "FreeType error " + std::to_string(error);
}

}  // namespace

FreeTypeFace::FreeTypeFace(const std::string& path) { open(path); }

FreeTypeFace::~FreeTypeFace() {
    // The face is released before the library it was opened with.
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
}

void FreeTypeFace::open(const std::string& path) {
    std::optional<std::string> file = readFileBytes(path, largestFontFile);
    if (!file) return;
    if (file->empty()) return setLoadFailure("an empty file");
    // Moved into the member before the pointer is taken, so the face reads storage that lives as
    // long as this object.
    bytes_ = std::move(*file);
    if (FT_Init_FreeType(&library_) != 0) {
        // Reset so that the destructor frees only handles FreeType actually made.
        library_ = nullptr;
        return setLoadFailure("FreeType cannot start");
    }
    const auto* data = reinterpret_cast<const FT_Byte*>(bytes_.data());
    if (const FT_Error error = FT_New_Memory_Face(library_, data, FT_Long(bytes_.size()), 0, &face_)) {
        face_ = nullptr;
        return setLoadFailure(freeTypeFailure(error));
    }
}
