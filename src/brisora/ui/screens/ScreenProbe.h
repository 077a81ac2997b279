#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace brisora::ui::screens {

/// What a window test sees of the running game, and its only way to ask for a picture. The test
/// starts the program with two pipe ends in the environment: BRISORA_PROBE_OUT (written) and
/// BRISORA_PROBE_IN (read), and a folder BRISORA_PROBE_SHOTS. After every frame that changed it,
/// one line of JSON goes out: the view shown, the popup, whether sounds are on, the phones the
/// nearby lobby lists, the state of the game on the table (with each seat's total and the window
/// rectangles of the players' tabs shown, [x, y, width, height]), and the window
/// points (pixels from the top left) of the buttons a person would press next (of the pick
/// bubbles, the one of the highest score; of the lobby's phones, the first). A line
/// "shot NAME" coming in writes the frame just drawn as NAME.png into the folder; NAME is letters,
/// digits, '-' and '_' only, so nothing is written elsewhere. A line "ping" is answered by the
/// next frame's line, which carries the count of pings so far ("ping"), so a test knows the game
/// is drawing frames again (after its window got the focus back). When the game pauses (its window
/// lost the focus) a line says so at once, "paused": true, and so does every line until it
/// resumes: a frame it draws meanwhile for a window that lost its pixels (resized, uncovered) is
/// told from a running frame. The screen is "splash" until the
/// main screen is the one shown. Once the menu is shown the line carries the start's times: the
/// milliseconds from the start of the process to the end of the loading ("loadedAt") and to the
/// first frame of the menu ("menuAt"), and the game's time the splash stayed up after the loading
/// ("menuWait", the sum of the frames' times). It also carries the chips the top bar shows, the
/// text of a message popup, and in the online lobby the level card and the stake button a person
/// would tap. Without the environment the program
/// has no probe. Neither pipe ever blocks the game: a line the pipe cannot take now waits for the
/// next frame, and only the newest waits. Render thread only.
class ScreenProbe {
public:
    /// The probe the environment asks for; null without one.
    static std::unique_ptr<ScreenProbe> fromEnvironment();
    ScreenProbe(int32_t out, int32_t in, std::string shotsFolder);
    ~ScreenProbe();
    ScreenProbe(const ScreenProbe&) = delete;
    ScreenProbe& operator=(const ScreenProbe&) = delete;

    /// After each frame is drawn (before it is shown), saying whether it showed the main screen.
    void afterFrame(bool mainScreenShown = true);
    /// The game paused (its window lost the focus) or went on: a line says so now, and the later
    /// ones too.
    void setPaused(bool paused);
    /// The snapshot line of the screen as it is now (without the frame count).
    static std::string describe(bool mainScreenShown = true);
    /// Whether `name` may name a picture: 1 to 64 of letters, digits, '-' and '_'.
    static bool isValidShotName(const std::string& name);
    /// Milliseconds since this process started (the kernel's record of its start); -1 when it
    /// cannot be read.
    static int64_t processAgeMillis();

private:
    /// Writes the line of the screen as it is now when it changed.
    void report();
    void readCommands();
    void runCommand(const std::string& command);
    bool writeShot(const std::string& name);
    void flush();

    int32_t out;
    int32_t in;
    std::string shotsFolder;
    std::string inBuffer;
    std::string lastState;
    std::string pending;
    std::string lastShot;
    int64_t frame = 0;
    int64_t pings = 0;
    bool paused = false;
    bool lastMainScreenShown = false;
    int64_t loadedAt = -1;
    int64_t menuAt = -1;
    double menuWait = 0;
};

}  // namespace brisora::ui::screens
