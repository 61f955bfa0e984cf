#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/display.h"
#include "platform/gl/texture_atlas.h"
#include "support/platform_state.h"

namespace {

// The image every step places: small enough for any page, large enough to fill one soon.
const Pixmap image{200, 200, std::vector<uint32_t>(200 * 200, 0xFF808080u)};

// The side of the page an image was placed on, from the share of it the image covers.
int pageSizeOf(const Texture& copy) { return int(std::lround(image.width / (copy.area().right - copy.area().left))); }

// One page as the walk below met it, and what became of the first image placed on it
// once the next page had opened.
struct MetPage {
    unsigned id;
    int size;
    bool firstImageStale = false;
    unsigned firstImageNowOn = 0;
};

// Places the image again and again, each copy kept, until a second page of the largest
// size has opened. Every time a page opens, the first image of the page before it is
// drawn again (placed anew only if its copy went stale).
std::vector<MetPage> walkThePages() {
    std::vector<std::unique_ptr<Texture>> placed;
    std::vector<size_t> firstImageOf;
    std::vector<MetPage> pages;
    const auto secondLargestOpened = [&] { return pages.size() >= 2 && pages.end()[-2].size == TextureAtlas::pageSize; };
    for (int step = 0; step < 1000 && !secondLargestOpened(); ++step) {
        std::unique_ptr<Texture> copy;
        textureOf(image, 0, copy);
        if (pages.empty() || copy->id() != pages.back().id) {
            if (!pages.empty()) {
                std::unique_ptr<Texture>& first = placed[firstImageOf.back()];
                pages.back().firstImageStale = first->stale();
                textureOf(image, 0, first);
                pages.back().firstImageNowOn = first->id();
            }
            pages.push_back({copy->id(), pageSizeOf(*copy)});
            firstImageOf.push_back(placed.size());
        }
        placed.push_back(std::move(copy));
    }
    EXPECT_TRUE(secondLargestOpened()) << "the pages never reached their largest size";
    return pages;
}

class TextureAtlasPages : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(openDisplay(64, 64, 0, 60)) << "no GL display could be opened: run with SDL_VIDEODRIVER=offscreen";
    }

    const PlatformState state;
};

TEST_F(TextureAtlasPages, AFullPageGivesWayToOneTwiceItsSizeUpToTheLargest) {
    const std::vector<MetPage> pages = walkThePages();
    ASSERT_FALSE(pages.empty());
    EXPECT_LT(pages.front().size, TextureAtlas::pageSize) << "the first page is small";
    for (size_t i = 1; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pages[i].size, std::min(2 * pages[i - 1].size, TextureAtlas::pageSize));
    }
}

TEST_F(TextureAtlasPages, ImagesMoveOffAnOutgrownPageButStayOnAFullPageOfTheLargestSize) {
    const std::vector<MetPage> pages = walkThePages();
    for (size_t i = 0; i + 1 < pages.size(); ++i) {
        SCOPED_TRACE(i);
        const bool outgrown = pages[i].size < TextureAtlas::pageSize;
        EXPECT_EQ(pages[i].firstImageStale, outgrown);
        EXPECT_EQ(pages[i].firstImageNowOn, outgrown ? pages[i + 1].id : pages[i].id);
    }
}

}  // namespace
