/*
 * Tests the loaders that fill a GraphicPile or SoundPile from each accepted file in a folder. It
 * covers what a missing folder does, keys and their order, centred or resized handles, when
 * progress is reported, which files end the program, and that a prefetch leaves all of that
 * unchanged. runLoader runs one progress loader and records its screens, the keys it added and its
 * fatal message, so two runs can be compared with ==.
 */
#include "assets/folder_loaders.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "assets/asset_prefetch.h"
#include "assets/graphic_pile.h"
#include "assets/sound_pile.h"
#include "expect_fatal.h"
#include "support/asset_files.h"
#include "support/output_capture.h"

namespace {

TEST(FolderLoaders, AMissingFolderAddsNothing) {
    TempFolder folder;
    GraphicPile images;
    SoundPile sounds;
    int calls = 0;
    const LoadingProgress count = [&](const std::string&, const ImageRef&, int, int) { ++calls; };
    // Each of the five loaders is expected to write one line naming this path to stderr, then
    // return with nothing added and no progress call.
    const std::string missing = folder / "PNG UI Graphics";
    const std::vector<std::function<void()>> loaders = {
        [&] { loadImageDir(missing, images); },
        [&] { loadImageDirWithProgress(missing, images, "Loading: ", nullptr, 0, 0, count); },
        [&] { loadImageDirResized(missing, images, 4, 4); },
        [&] { loadSoundDir(missing, sounds); },
        [&] { loadSoundDirWithProgress(missing, sounds, "Loading: ", nullptr, 0, 0, count); },
    };
    for (const auto& load : loaders) {
        // A fresh capture for each loader, so each loader's line is checked on its own.
        auto err = captureStderr();
        load();
        EXPECT_EQ(err.text(), missing + ": no such folder\n");
    }
    EXPECT_EQ(images.count(), 0);
    EXPECT_EQ(sounds.count(), 0);
    EXPECT_EQ(calls, 0);
}

TEST(FolderLoaders, ImageLoadersAddEveryAcceptedFileUnderItsKey) {
    TempFolder folder;
    writePng(folder, "b_hull.png", 4, 2);
    writePng(folder, "a.b.png", 2, 2);
    folder.write("readme.txt", "not an image");
    folder.write("._b_hull.png", "resource fork");

    GraphicPile centred;
    loadImageDir(folder.path(), centred);
    ASSERT_EQ(centred.count(), 2);
    // The text file and the "._" file are left out, and "a.b" comes before "b_hull" in the
    // folder's listing order.
    EXPECT_EQ(centred.IndexOf("a.b"), 0);
    EXPECT_EQ(centred.IndexOf("b_hull"), 1);
    // loadImageDir centres the handle, so a width of 4 gives handleX 2. The resized loader scales
    // to 16 by 8 and leaves the handle at 0.
    EXPECT_FLOAT_EQ(centred.Get("b_hull")->handleX, 2.0f);

    GraphicPile resized;
    loadImageDirResized(folder.path(), resized, 16, 8);
    ASSERT_EQ(resized.count(), 2);
    EXPECT_EQ(resized.Get("b_hull")->width(), 16);
    EXPECT_EQ(resized.Get("a.b")->height(), 8);
    EXPECT_FLOAT_EQ(resized.Get("b_hull")->handleX, 0.0f);
}

struct ProgressCall {
    std::string text;
    ImageRef backdrop;
    int x;
    int y;
    // The pile's size when the callback ran, which shows whether the file was added before or
    // after its screen.
    int pileCountAtCall;
};

TEST(FolderLoaders, ProgressComesBeforeEachFileWithCaptionAndKey) {
    TempFolder folder;
    writePng(folder, "hud_bar.png", 2, 2);
    folder.write("notes.txt", "");
    const ImageRef backdrop = CreateImage(Pixmap{1, 1, {0xFFFFFFFFu}});
    GraphicPile pile;
    std::vector<ProgressCall> calls;
    loadImageDirWithProgress(folder.path(), pile, "Loading UI Graphics: ", backdrop, 50, 165,
                             [&](const std::string& text, const ImageRef& image, int x, int y) {
                                 calls.push_back({text, image, x, y, pile.count()});
                             });
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "Loading UI Graphics: hud_bar");
    EXPECT_EQ(calls[0].backdrop, backdrop);
    EXPECT_EQ(calls[0].x, 50);
    EXPECT_EQ(calls[0].y, 165);
    // The count is 0 during the call and 1 afterwards, so the screen for a file comes before the
    // file is added.
    EXPECT_EQ(calls[0].pileCountAtCall, 0);
    EXPECT_EQ(pile.count(), 1);
}

TEST(FolderLoaders, SoundLoadersAddWavFilesWithProgress) {
    TempFolder folder;
    writeWav(folder, "RocketFire.wav");
    writeWav(folder, "impact_1.wav");
    // The upper-case ".WAV" file is not taken, so only two sounds are added. Order ignores case,
    // which puts "impact_1" before "RocketFire".
    folder.write("impact_1.WAV", "");
    SoundPile plain;
    loadSoundDir(folder.path(), plain);
    EXPECT_EQ(plain.count(), 2);
    EXPECT_EQ(plain.IndexOf("impact_1"), 0);
    EXPECT_EQ(plain.IndexOf("RocketFire"), 1);

    SoundPile withProgress;
    std::vector<std::string> texts;
    loadSoundDirWithProgress(
        folder.path(), withProgress, "Loading Sound FX: ", nullptr, 50, 165,
        [&](const std::string& text, const ImageRef&, int, int) { texts.push_back(text); });
    EXPECT_EQ(texts,
              (std::vector<std::string>{"Loading Sound FX: impact_1", "Loading Sound FX: RocketFire"}));
    EXPECT_EQ(withProgress.count(), 2);
}

TEST(FolderLoaders, AGifPassesTheFilterAndIsFatal) {
    TempFolder folder;
    folder.write("old.gif", "GIF89a");
    GraphicPile pile;
    // The .gif passes the extension filter, as in the listing test, but cannot decode, so loading
    // ends the program.
    expectFatal([&] { loadImageDir(folder.path(), pile); }, "Couldnt load image! might not exist!");
}

// What a progress loader did: the screens it asked for, the keys it added in order and
// the message it ended the program with, if any.
struct LoaderRun {
    std::vector<std::string> screens;
    std::vector<std::string> keys;
    std::string failure;
    bool operator==(const LoaderRun&) const = default;
};

template <typename Pile, typename Loader>
LoaderRun runLoader(Loader loader) {
    LoaderRun run;
    Pile pile;
    const LoadingProgress record = [&](const std::string& text, const ImageRef&, int, int) {
        run.screens.push_back(text);
    };
    try {
        const ProgramEndCapture capture;
        // A program end inside the loader arrives as the ProgramEnded caught below, and the
        // screens recorded so far are kept.
        loader(pile, record);
    } catch (const ProgramEnded& ended) {
        run.failure = ended.what();
    }
    // Each screen names the file about to be added (the caption is empty), so entry i
    // must carry the name of screen i.
    for (int i = 0; i < pile.count() && size_t(i) < run.screens.size(); ++i)
        if (pile.IndexOf(run.screens[size_t(i)]) == i) run.keys.push_back(run.screens[size_t(i)]);
    return run;
}

// Files decoded ahead on other threads change nothing a player can see: the same screens,
// the same entries in the same order, and the first bad file in folder order is the
// one that ends the program, right after its own screen.
TEST(FolderLoaders, APrefetchChangesNeitherScreensNorEntriesNorWhichFileFails) {
    struct Case {
        const char* what;
        std::vector<const char*> images;
        std::vector<const char*> sounds;
    };
    const Case cases[] = {
        {"good files", {"a.png", "b.png", "c.png"}, {"x.wav", "y.wav"}},
        {"a bad file between good ones", {"a.png", "b.gif", "c.png"}, {"x.wav", "y.ogg", "z.wav"}},
        {"two bad files", {"a.gif", "b.png", "c.jpg"}, {"x.ogg", "y.wav", "z.ogg"}},
    };
    for (const Case& test : cases) {
        TempFolder folder;
        for (const char* name : test.images) {
            // PNG and WAV files are written whole; every other name gets contents that cannot
            // decode.
            if (std::string(name).ends_with(".png")) writePng(folder, name, 2, 2);
            else folder.write(name, "not a picture");
        }
        for (const char* name : test.sounds) {
            if (std::string(name).ends_with(".wav")) writeWav(folder, name);
            else folder.write(name, "OggS cut short");
        }
        // Each lambda runs the loader on a new pile with an empty caption, so every screen text is
        // just the key, with or without the given prefetch.
        const auto images = [&](AssetPrefetch* prefetch) {
            return runLoader<GraphicPile>([&](GraphicPile& pile, const LoadingProgress& progress) {
                loadImageDirWithProgress(folder.path(), pile, "", nullptr, 0, 0, progress, prefetch);
            });
        };
        const auto sounds = [&](AssetPrefetch* prefetch) {
            return runLoader<SoundPile>([&](SoundPile& pile, const LoadingProgress& progress) {
                loadSoundDirWithProgress(folder.path(), pile, "", nullptr, 0, 0, progress, prefetch);
            });
        };
        AssetPrefetch prefetch(2);
        prefetch.queueImages(folder.path());
        prefetch.queueSounds(folder.path());
        // The prefetch run comes first, while its queues are still full, and then the same folder
        // is loaded without one.
        EXPECT_EQ(images(&prefetch), images(nullptr)) << test.what;
        EXPECT_EQ(sounds(&prefetch), sounds(nullptr)) << test.what;
    }
    const LoaderRun failed = [] {
        TempFolder folder;
        writePng(folder, "a.png", 2, 2);
        folder.write("b.gif", "");
        writePng(folder, "c.png", 2, 2);
        AssetPrefetch prefetch(2);
        prefetch.queueImages(folder.path());
        return runLoader<GraphicPile>([&](GraphicPile& pile, const LoadingProgress& progress) {
            loadImageDirWithProgress(folder.path(), pile, "", nullptr, 0, 0, progress, &prefetch);
        });
    }();
    // There are screens "a" and "b" but only the key "a": the bad file gets its screen, then ends
    // the program before "c" is reached.
    EXPECT_EQ(failed, (LoaderRun{{"a", "b"}, {"a"}, "Couldnt load image! might not exist!"}));
}

}  // namespace
