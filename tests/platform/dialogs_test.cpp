/*
 * Tests Notify, Confirm and RequestDir in three settings. In a terminal with no desktop variables,
 * they print a prompt to standard output and read a line from standard input. On a desktop, PATH
 * holds only zenity and kdialog shell scripts that the test writes. Otherwise the program's own
 * SDL folder window opens, driven by events queued before the call. Helper objects set or clear
 * environment variables, or swap standard input for a pipe, for their lifetime and restore the old
 * state when destroyed.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <optional>

#include "platform/dialogs.h"
#include "platform/display.h"
#include "support/output_capture.h"
#include "support/platform_state.h"
#include "support/temp_folder.h"

namespace {

// Sets or removes an environment variable for the life of the object.
class EnvironmentVariable {
public:
    // Saves any old value first, so the destructor can restore it or unset the variable if there
    // was none.
    EnvironmentVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
        if (const char* old = std::getenv(name)) saved_ = old;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    ~EnvironmentVariable() {
        if (saved_) ::setenv(name_, saved_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> saved_;
};

// Standard input reads `text` and then its end, for the life of the object.
class StandardInput {
public:
    // The text is written into the pipe and its write end closed before the read end replaces
    // standard input, so a reader gets the text and then end of input; the saved copy of the old
    // descriptor is put back by the destructor.
    explicit StandardInput(const std::string& text) : saved_(::dup(STDIN_FILENO)) {
        int ends[2];
        EXPECT_EQ(::pipe(ends), 0);
        EXPECT_EQ(::write(ends[1], text.data(), text.size()), ssize_t(text.size()));
        ::close(ends[1]);
        ::dup2(ends[0], STDIN_FILENO);
        ::close(ends[0]);
    }
    ~StandardInput() {
        ::dup2(saved_, STDIN_FILENO);
        ::close(saved_);
    }

private:
    int saved_;
};

class TerminalDialogs : public ::testing::Test {
protected:
    // Every terminal message and prompt in these tests carries this title as its caption.
    TerminalDialogs() { setAppTitle("Talvoric Particle FX Updater"); }

    const PlatformState state;
    // With DISPLAY and WAYLAND_DISPLAY unset there is no desktop, so the dialogs use the terminal.
    EnvironmentVariable display{"DISPLAY", std::nullopt};
    EnvironmentVariable wayland{"WAYLAND_DISPLAY", std::nullopt};
};

TEST_F(TerminalDialogs, NoticePrintsWithTheCaption) {
    auto out = captureStdout();
    Notify("No updates made.");
    EXPECT_EQ(out.text(), "Talvoric Particle FX Updater: No updates made.\n");
}

TEST_F(TerminalDialogs, ConfirmationReadsOneLine) {
    // y, Yes and yes answer yes even without a line end; n, an empty line and immediate end of
    // input answer no.
    const struct {
        const char* input;
        bool answer;
    } cases[] = {{"y\n", true}, {"Yes\r\n", true}, {"n\n", false}, {"\n", false}, {"", false}, {"yes", true}};
    for (const auto& entry : cases) {
        const StandardInput input(entry.input);
        auto out = captureStdout();
        EXPECT_EQ(Confirm("Run fullscreen? (cancel = run in a window)"), entry.answer) << entry.input;
        EXPECT_EQ(out.text(),
                  "Talvoric Particle FX Updater: Run fullscreen? (cancel = run in a window) [y/n] ");
    }
}

TEST_F(TerminalDialogs, FolderChooserReadsOneLineAndLeavesTheRest) {
    const StandardInput input("/home/pilot/My Particles\nsecond line\n");
    auto out = captureStdout();
    // One call consumes exactly one line with its spaces kept, so the next call reads the second
    // line.
    EXPECT_EQ(RequestDir("Particle Folder"), "/home/pilot/My Particles");
    EXPECT_EQ(out.text(), "Particle Folder: ");
    const auto quiet = captureStdout();
    EXPECT_EQ(RequestDir("Particle Folder"), "second line");
    EXPECT_EQ(RequestDir("Particle Folder"), "");  // end of input: cancelled
}

// A desktop whose only dialog programs are the scripts this test writes.
class DesktopDialogs : public ::testing::Test {
protected:
    // Writes an executable shell script into bin, the only folder on PATH.
    void addProgram(const std::string& name, const std::string& script) {
        const std::string path = folder.write("bin/" + name, "#!/bin/sh\n" + script);
        ::chmod(path.c_str(), 0755);
    }
    std::string recordedArguments() const { return TempFolder::read(folder / "arguments"); }
    // Records each argument on its own line, so a split or joined argument shows.
    std::string recordArguments() const { return "for a in \"$@\"; do echo \"$a\" >> '" + (folder / "arguments") + "'; done\n"; }

    const PlatformState state;
    TempFolder folder;
    // A set DISPLAY sends the dialogs to desktop programs, and PATH holds only bin, so only
    // scripts written here are found.
    EnvironmentVariable display{"DISPLAY", ":97"};
    EnvironmentVariable path{"PATH", folder / "bin"};
};

TEST_F(DesktopDialogs, FolderChooserRunsZenityWithItsArgumentsUnsplit) {
    // The chosen path holds a semicolon and the start folder a space; the result comes back
    // verbatim, each argument arrives whole, and zenity is used although kdialog is also present.
    addProgram("zenity", recordArguments() + "echo '/chosen/folder; rm -rf /'\n");
    addProgram("kdialog", "exit 3\n");
    EXPECT_EQ(RequestDir("Particle Folder", "/start here"), "/chosen/folder; rm -rf /");
    // The start folder gets a trailing slash in --filename.
    EXPECT_EQ(recordedArguments(), "--file-selection\n--directory\n--title=Particle Folder\n--filename=/start here/\n");
}

TEST_F(DesktopDialogs, CancelledChooserGivesNothing) {
    // zenity exiting with 1 gives an empty result, the same as a cancel.
    addProgram("zenity", "exit 1\n");
    EXPECT_EQ(RequestDir("Particle Folder"), "");
}

TEST_F(DesktopDialogs, KdialogServesWhenZenityIsMissing) {
    addProgram("kdialog", recordArguments() + "echo /from/kdialog\n");
    EXPECT_EQ(RequestDir("Particle Folder"), "/from/kdialog");
    // Without a start folder kdialog starts at "." and takes the title as a separate argument.
    EXPECT_EQ(recordedArguments(), "--getexistingdirectory\n.\n--title\nParticle Folder\n");
}

TEST_F(DesktopDialogs, WithoutAChooserOrAWindowTheTerminalAsks) {
    // A video subsystem that already runs would ignore SDL_VIDEODRIVER, so the window could open
    // and the terminal would never be asked.
    if (SDL_WasInit(SDL_INIT_VIDEO)) GTEST_SKIP() << "video already runs in this process";
    // An unknown driver keeps the folder window from opening, which leaves the terminal prompt.
    const EnvironmentVariable driver{"SDL_VIDEODRIVER", "no-such-driver"};
    const StandardInput input("/typed/folder\n");
    auto out = captureStdout();
    EXPECT_EQ(RequestDir("Particle Folder"), "/typed/folder");
    EXPECT_EQ(out.text(), "Particle Folder: ");
}

// Events the folder window will find waiting once it opens.
void queueText(const char* text) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // SDL_strlcpy truncates the text to the event's fixed buffer and always terminates it.
    SDL_strlcpy(event.text.text, text, sizeof event.text.text);
    SDL_PushEvent(&event);
}

void queueKey(SDL_Scancode scancode) {
    // Each key is queued as a press followed by a release.
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = scancode;
        SDL_PushEvent(&event);
    }
}

void queueCloseRequest() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

// Without zenity or kdialog the desktop gets the program's own window, never the
// terminal: started from a file manager there is none to read.
class FolderWindow : public DesktopDialogs {
protected:
    // Only the event queue: the window starts video itself, the way it keeps its GL library.
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    // A terminal fallback would read this line, so any other result shows the window answered.
    const StandardInput noTerminalAnswer{"/from/the/terminal\n"};
};

TEST_F(FolderWindow, EnterAcceptsTheTypedLine) {
    // "lez", a backspace and "s" edit the line so it ends in "Particles".
    queueText("/home/pilot/My Partic");
    queueText("lez");
    queueKey(SDL_SCANCODE_BACKSPACE);
    queueText("s");
    queueKey(SDL_SCANCODE_RETURN);
    auto out = captureStdout();
    EXPECT_EQ(RequestDir("Particle Folder"), "/home/pilot/My Particles");
    EXPECT_EQ(out.text(), "") << "nothing asked on the terminal";
    EXPECT_FALSE(displayOpen()) << "the window closes again";
}

TEST_F(FolderWindow, TheLineStartsAsTheStartFolder) {
    // The typed "/sub" is appended to the start folder, and keypad Enter accepts just like Return.
    queueText("/sub");
    queueKey(SDL_SCANCODE_KP_ENTER);
    EXPECT_EQ(RequestDir("Particle Folder", "/start here"), "/start here/sub");
}

TEST_F(FolderWindow, EscapeOrClosingTheWindowCancels) {
    // Each pass queues half a line and then one way of cancelling, Escape or a quit event; both
    // give an empty result and close the window again.
    for (const auto& cancel : {std::function<void()>([] { queueKey(SDL_SCANCODE_ESCAPE); }), {queueCloseRequest}}) {
        queueText("/half/typed");
        cancel();
        EXPECT_EQ(RequestDir("Particle Folder"), "");
        EXPECT_FALSE(displayOpen());
    }
}

}  // namespace

namespace {

// DISPLAY points at :97 and this fixture sets no app title, so the notice and question appear on
// standard output without a caption, and the y line on standard input answers yes.
TEST_F(DesktopDialogs, NoticeAndConfirmationFallBackWhenNoMessageBoxCanShow) {
    const StandardInput input("y\n");
    auto out = captureStdout();
    Notify("Select a folder that contains old-style particle FX");
    EXPECT_TRUE(Confirm("Sure?"));
    EXPECT_EQ(out.text(),
              "Select a folder that contains old-style particle FX\nSure? [y/n] ");
}

}  // namespace
