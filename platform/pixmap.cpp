/*
 * Loads PNG or JPEG pixmaps by looking at the file's content, and resizes pixmaps with a separable
 * filter. ResizePixmap first builds one tap list per axis. It then blends the source across into
 * an intermediate of width × source.height premultiplied sums. Finally it blends that intermediate
 * down, unpremultiplying each result back into a packed pixel.
 */
#include "platform/pixmap.h"

#include <algorithm>
#include <cmath>

#include "platform/file_bytes.h"
#include "platform/load_failure.h"

std::optional<Pixmap> LoadPixmap(const std::string& path) {
    const std::optional<std::string> bytes = readFileBytes(path, largestImageOrSoundFile);
    if (!bytes) return std::nullopt;
    // This reason stands when neither signature matches; a decoder that fails replaces it with its
    // own.
    std::string whyNot = "not a PNG or JPEG image";
    std::optional<Pixmap> pixmap;
    if (looksLikePng(*bytes))
        pixmap = decodePng(*bytes, &whyNot);
    else if (looksLikeJpeg(*bytes))
        pixmap = decodeJpeg(*bytes, &whyNot);
    if (!pixmap) setLoadFailure(whyNot);
    return pixmap;
}

namespace {

// One source index and its share of a target sample; the weights of each target's taps sum to 1.
struct Tap {
    int source;
    float weight;
};

// For each target index along one axis, the source samples it blends: a box over the
// covered source span when shrinking, a linear blend of the two nearest when growing.
std::vector<std::vector<Tap>> resampleTaps(int sourceSize, int targetSize) {
    std::vector<std::vector<Tap>> taps(static_cast<size_t>(targetSize));
    // Shrinking from 4 to 2 gives ratio 2, so target 1 covers [2, 4) and takes sources 2 and 3 at
    // 0.5 each. Growing from 2 to 4 gives ratio 0.5, so target 1 centres at 0.25 and takes 0.75 of
    // source 0 and 0.25 of source 1.
    const double ratio = double(sourceSize) / targetSize;
    for (int target = 0; target < targetSize; ++target) {
        std::vector<Tap>& row = taps[static_cast<size_t>(target)];
        if (ratio > 1.0) {
            const double begin = target * ratio, end = begin + ratio;
            for (int source = int(std::floor(begin)); source < end && source < sourceSize; ++source) {
                const double covered = std::min<double>(end, source + 1) - std::max<double>(begin, source);
                // A span that begins exactly on a source boundary would otherwise add a tap of
                // zero weight.
                if (covered > 0) row.push_back({source, float(covered / ratio)});
            }
        } else {
            // Clamping keeps the outer targets on the edge samples; target 0 in the 2-to-4 example
            // would centre at -0.25.
            const double centre = std::clamp((target + 0.5) * ratio - 0.5, 0.0, double(sourceSize - 1));
            const int left = int(std::floor(centre));
            // At the last source the right tap coincides with the left one and is skipped below.
            const int right = std::min(left + 1, sourceSize - 1);
            const float fraction = float(centre - left);
            row.push_back({left, 1.0f - fraction});
            if (right != left) row.push_back({right, fraction});
        }
    }
    return taps;
}

// Colour is weighted by alpha while blending, so that fully transparent pixels (often
// black) do not darken the edges of what is visible.
struct Premultiplied {
    float red = 0, green = 0, blue = 0, alpha = 0;

    // The red byte is the lowest byte, as in the 0xAABBGGRR layout of Pixmap.
    static Premultiplied of(uint32_t pixel) {
        const float alpha = float(pixel >> 24) / 255.0f;
        return {float(pixel & 0xFF) * alpha, float((pixel >> 8) & 0xFF) * alpha,
                float((pixel >> 16) & 0xFF) * alpha, alpha};
    }
    void add(const Premultiplied& other, float weight) {
        red += other.red * weight;
        green += other.green * weight;
        blue += other.blue * weight;
        alpha += other.alpha * weight;
    }
    uint32_t packed() const {
        // A sum with no coverage becomes fully transparent black rather than dividing by zero.
        if (alpha <= 0.0f) return 0;
        const auto channel = [](float value) { return uint32_t(std::clamp(std::lround(value), 0L, 255L)); };
        return channel(red / alpha) | channel(green / alpha) << 8 | channel(blue / alpha) << 16 |
               channel(alpha * 255.0f) << 24;
    }
};

}  // namespace

Pixmap ResizePixmap(const Pixmap& source, int width, int height) {
    Pixmap target;
    // A zero or negative size on either side gives an empty 0 × 0 pixmap.
    if (width <= 0 || height <= 0 || source.width <= 0 || source.height <= 0) return target;
    target.width = width;
    target.height = height;
    const auto columnTaps = resampleTaps(source.width, width);
    const auto rowTaps = resampleTaps(source.height, height);

    // The horizontal pass runs over every source row, so the vertical pass can then blend whole
    // columns.
    std::vector<Premultiplied> rows(size_t(width) * source.height);  // shrunk or grown across first
    for (int y = 0; y < source.height; ++y)
        for (int x = 0; x < width; ++x)
            for (const Tap& tap : columnTaps[size_t(x)])
                rows[size_t(y) * width + x].add(
                    Premultiplied::of(source.pixels[size_t(y) * source.width + tap.source]), tap.weight);

    target.pixels.resize(size_t(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            Premultiplied sum;
            // Each sum is already premultiplied, so it is added as it stands.
            for (const Tap& tap : rowTaps[size_t(y)]) sum.add(rows[size_t(tap.source) * width + x], tap.weight);
            target.pixels[size_t(y) * width + x] = sum.packed();
        }
    return target;
}
