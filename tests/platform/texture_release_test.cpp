#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/display.h"
#include "platform/draw.h"
#include "platform/gl/gl_context.h"
#include "platform/gl/renderer.h"
#include "platform/gl/texture_atlas.h"
#include "support/platform_state.h"

namespace {

// What reached the driver, in order: a draw call, or the texture names deleted.
struct DriverEvent {
    bool deletion;
    std::vector<unsigned> names;
};

std::vector<DriverEvent> driverEvents;

void recordDrawCall(Primitive primitive, const uint32_t* indices, size_t count) {
    driverEvents.push_back({false, {}});
    Renderer::drawToDriver(primitive, indices, count);
}

void recordDeletion(const unsigned* names, size_t count) {
    driverEvents.push_back({true, {names, names + count}});
    deleteInDriver(names, count);
}

// How often the driver was told to delete the name.
long deletionsOf(unsigned name) {
    long deletions = 0;
    for (const DriverEvent& event : driverEvents)
        if (event.deletion) deletions += std::count(event.names.begin(), event.names.end(), name);
    return deletions;
}

Pixmap filled(int side) {
    return Pixmap{side, side, std::vector<uint32_t>(size_t(side) * side, 0xFF808080u)};
}

// An image too large for a page: the name of its own texture, let go.
unsigned letGoOwnTexture() {
    std::unique_ptr<Texture> copy;
    return textureOf(filled(TextureAtlas::firstPageSize + 1), 0, copy).id();
}

// Images placed until their page is outgrown: the name of that page, let go with the
// images on it.
unsigned letGoOutgrownPage() {
    const Pixmap image = filled(200);
    std::vector<std::unique_ptr<Texture>> placed(1);
    const unsigned page = textureOf(image, 0, placed.front()).id();
    for (int step = 0; step < 100 && placed.back()->id() == page; ++step)
        textureOf(image, 0, placed.emplace_back());
    EXPECT_NE(placed.back()->id(), page) << "the first page never filled";
    return page;
}

struct LetGo {
    const char* what;
    unsigned (*letGo)();
};

// Draw calls and deletions are recorded, and still reach the driver.
class DriverRecording : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(openDisplay(64, 64, 0, 60))
            << "no GL display could be opened: run with SDL_VIDEODRIVER=offscreen";
        driverEvents.clear();
        Renderer::instance().setDrawCall(recordDrawCall);
        setTextureDeletion(recordDeletion);
    }

    void TearDown() override {
        Renderer::instance().setDrawCall(Renderer::drawToDriver);
        setTextureDeletion(deleteInDriver);
    }

    const PlatformState state;
};

class TextureRelease : public DriverRecording, public ::testing::WithParamInterface<LetGo> {};

}  // namespace

// A name let go waits for the next send, where a pending draw may still use it, and
// goes then, once: a name left undeleted would keep its GPU memory for the rest of the
// run, and a name deleted again could take with it a new texture that reuses it.
TEST_P(TextureRelease, ANameLetGoIsDeletedOnceAtTheNextSend) {
    const unsigned name = GetParam().letGo();
    EXPECT_EQ(deletionsOf(name), 0) << "deleted before the send";
    Renderer::instance().flush();
    EXPECT_EQ(deletionsOf(name), 1);
    DrawRect(0, 0, 4, 4);
    flipDisplay();
    EXPECT_EQ(deletionsOf(name), 1) << "deleted again";
}

INSTANTIATE_TEST_SUITE_P(Textures, TextureRelease,
                         ::testing::Values(LetGo{"OwnTexture", letGoOwnTexture},
                                           LetGo{"OutgrownPage", letGoOutgrownPage}),
                         [](const ::testing::TestParamInfo<LetGo>& info) { return info.param.what; });

// The batch drawn from a texture is sent before the texture goes, in the same send.
TEST_F(DriverRecording, ATextureAPendingDrawUsesGoesRightAfterThatDraw) {
    ImageRef image = CreateImage(filled(TextureAtlas::firstPageSize + 1), 0);
    DrawImage(*image, 0, 0);
    const unsigned name = image->texture().id();
    image.reset();
    EXPECT_TRUE(driverEvents.empty()) << "sent before a flush";
    Renderer::instance().flush();
    ASSERT_EQ(driverEvents.size(), 2u);
    EXPECT_FALSE(driverEvents[0].deletion) << "the draw goes first";
    EXPECT_EQ(driverEvents[1].names, std::vector<unsigned>{name});
}
