/*
 * Turns the state of the running game into one line of JSON per change and obeys short text
 * commands, over two descriptors taken from the environment. afterFrame() drives it: it runs the
 * waiting commands, notes the start's times, then calls report(), which extends the text of
 * describe() and queues it if it differs from lastState. flush() sends what is queued, now or on a
 * later frame. Commands send no answer themselves: they change lastShot, pings or lastState, and
 * the report of the same frame shows it. setPaused() reports outside a frame, with the main screen
 * flag of the last one.
 */
#include "brisora/ui/screens/ScreenProbe.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string_view>
#include <utility>

#include "brisora/Player.h"
#include "brisora/enums/PlayerType.h"
#include "brisora/gamecontrollers/GameController.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/popups/MessagePopup.h"
#include "brisora/ui/popups/PlexaPopup.h"
#include "brisora/ui/popups/TopBarWidget.h"
#include "brisora/ui/screens/MainScreen.h"
#include "brisora/ui/views/GameView.h"
#include "brisora/ui/views/LobbyViews.h"
#include "brisora/ui/views/MainMenuView.h"
#include "brisora/ui/views/NearbyView.h"
#include "brisora/ui/views/SettingsView.h"
#include "brisora/ui/views/TrainingView.h"
#include "brisora/ui/widgets/common/SwitchWidget.h"
#include "brisora/ui/widgets/lobby/NearbyDevicesWidget.h"
#include "brisora/ui/widgets/lobby/NearbyDevicesWidgetItem.h"
#include "brisora/ui/widgets/game/GameFinishedRankWidget.h"
#include "brisora/ui/widgets/game/GameFinishedWidget.h"
#include "brisora/ui/widgets/game/GameUtilityButtons.h"
#include "brisora/ui/widgets/game/GameWidget.h"
#include "brisora/ui/widgets/game/PlayerNameWidget.h"
#include "brisora/ui/widgets/game/RollButton.h"
#include "brisora/ui/widgets/game/ScoringTableWidget.h"
#include "brisora/ui/widgets/carousel/CarouselOnlineWidget.h"
#include "brisora/ui/widgets/carousel/CarouselWidgetItem.h"
#include "brisora/ui/widgets/carousel/OnlineLevelPopupWidget.h"
#include "doz/Doz.h"
#include "doz/Graphics.h"
#include "doz/files/FileHandle.h"
#include "doz/graphics/Pixmap.h"
#include "doz/graphics/PixmapIO.h"
#include "doz/io/RegularFile.h"
#include "doz/math/Vector2.h"
#include "doz/scenes/scene2d/Actor.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Button.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/utils/ScreenUtils.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::screens {

namespace screenprobe_detail {

// The whole text has to be a decimal number from 0 to 1048576, or the answer is -1: "7" gives 7,
// while "7x" stops at the x and "-3" is below the range. A number too long for strtol comes back
// as the largest or smallest long and falls to the same range test, so the cast to 32 bits loses
// nothing.
int32_t descriptorFromEnvironment(const char* name) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return -1;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == nullptr || *end != '\0' || value < 0 || value > 1 << 20) return -1;
    return static_cast<int32_t>(value);
}

// Makes a JSON string: a quote or backslash gets a backslash before it, and control characters are
// dropped. A line break inside a message therefore cannot cut the report in two, since the reader
// takes one line as one state.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        // Bytes of UTF-8 letters above 0x7F are negative where char is signed; without the cast
        // they would count as control characters and vanish.
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
    return out + "\"";
}

std::string boolean(bool value) { return value ? "true" : "false"; }

// The window point at a fraction of an actor's width and height (the centre by default), when
// the actor is shown and touchable where it stands (a disabled button too when `evenDisabled`).
void addPoint(std::string& json, const char* name, const doz::scenes::scene2d::Actor* actor, float across = 0.5f,
              float up = 0.5f, bool evenDisabled = false) {
    // An actor that is not shown adds nothing, so a name absent from the points means there is
    // nothing to press. The stage is tested here because the conversion below goes through it.
    if (actor == nullptr || actor->getStage() == nullptr || !actor->isVisible() || !actor->ascendantsVisible()) return;
    // Only buttons can be disabled; for other actors the cast gives null and the test is passed
    // over.
    if (const auto* button = dynamic_cast<const doz::scenes::scene2d::ui::Button*>(actor);
        button && button->isDisabled() && !evenDisabled) {
        return;
    }
    // Fractions are taken in the actor's own coordinates: on a track 80 wide, 0.75 across is x =
    // 60. Two conversions follow, from actor to stage and from stage to window, and each changes
    // the point in place.
    doz::math::Vector2 point(actor->getWidth() * across, actor->getHeight() * up);
    actor->localToStageCoordinates(point);
    actor->getStage()->stageToScreenCoordinates(point);
    // The text must already begin with its opening brace. The first point follows the brace
    // directly and later ones get a comma, whichever of the earlier actors were left out.
    if (json.back() != '{') json += ",";
    json += quoted(name) + ":[" + std::to_string(static_cast<int32_t>(point.x)) + "," +
            std::to_string(static_cast<int32_t>(point.y)) + "]";
}

// The window rectangle [x, y, width, height] (pixels from the top left) the actor covers.
std::string windowRect(const doz::scenes::scene2d::Actor& actor) {
    // The y axis points up inside an actor, so its top left corner is at (0, height) and its
    // bottom right at (width, 0). The actor must be on a stage; the caller tests that.
    doz::math::Vector2 topLeft(0, actor.getHeight());
    doz::math::Vector2 bottomRight(actor.getWidth(), 0);
    actor.localToStageCoordinates(topLeft);
    actor.localToStageCoordinates(bottomRight);
    actor.getStage()->stageToScreenCoordinates(topLeft);
    actor.getStage()->stageToScreenCoordinates(bottomRight);
    const auto x = static_cast<int32_t>(topLeft.x);
    const auto y = static_cast<int32_t>(topLeft.y);
    // Width and height are the differences of the edges already cut to whole pixels, so x plus
    // width is the right edge: edges at 10.6 and 50.2 give x 10 and width 40.
    return "[" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(static_cast<int32_t>(bottomRight.x) - x) +
           "," + std::to_string(static_cast<int32_t>(bottomRight.y) - y) + "]";
}

// Whether a tap at the centre of the actor reaches it (nothing drawn over it takes the tap).
bool reachable(const doz::scenes::scene2d::Actor* actor) {
    if (actor == nullptr || actor->getStage() == nullptr) return false;
    doz::math::Vector2 point(actor->getWidth() * 0.5f, actor->getHeight() * 0.5f);
    actor->localToStageCoordinates(point);
    // The hit may be a child, such as a label on the button, so descendants of the actor count as
    // the actor itself.
    const auto* hit = actor->getStage()->hit(point.x, point.y, true);
    return hit != nullptr && (hit == actor || hit->isDescendantOf(actor));
}

}  // namespace screenprobe_detail

int64_t ScreenProbe::processAgeMillis() {
    // The start is field 22 of /proc/self/stat, in clock ticks since the boot; the fields are
    // counted after the command name's closing parenthesis (the name may hold blanks).
    const doz::io::RegularFileContents stat = doz::io::readRegularFile("/proc/self/stat", 64 * 1024);
    if (stat.outcome != doz::io::RegularFileContents::Outcome::Read) return -1;
    const std::string line(stat.data.begin(), stat.data.end());
    // The search runs from the end because the command name may hold a parenthesis of its own, as
    // in "(a) b)".
    const size_t close = line.rfind(')');
    if (close == std::string::npos) return -1;
    // Skipping the parenthesis and the blank after it leaves field 3 as the first word.
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    // Reads the 19 words of fields 3 to 21, so that the next one is field 22. A line that is too
    // short ends the loop early, and the read after it fails and gives -1.
    for (int32_t index = 3; index < 22 && fields >> field;) ++index;
    unsigned long long startTicks = 0;
    if (!(fields >> startTicks)) return -1;
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    timespec now{};
    // The boot clock goes on counting while the machine sleeps, as the kernel's start time does,
    // so the two can be subtracted.
    if (ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
    // Multiplying before dividing keeps the part of a second: 12345 ticks at 100 per second are
    // 123450 ms, not 123000. With the clock at 200.5 s the age is then 200500 - 123450 = 77050 ms.
    const int64_t startMillis = static_cast<int64_t>(startTicks) * 1000 / ticksPerSecond;
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000 - startMillis;
}

std::unique_ptr<ScreenProbe> ScreenProbe::fromEnvironment() {
    const int32_t out = screenprobe_detail::descriptorFromEnvironment("BRISORA_PROBE_OUT");
    const int32_t in = screenprobe_detail::descriptorFromEnvironment("BRISORA_PROBE_IN");
    const char* shots = std::getenv("BRISORA_PROBE_SHOTS");
    // Both descriptors are needed. The folder is optional: without it the probe still reports, and
    // writeShot() fails.
    if (out < 0 || in < 0) return nullptr;
    // Asking for the descriptor's flags changes nothing and fails when the number is not open.
    // This comes before the probe is made, because the probe will set modes on both descriptors
    // and close them.
    if (fcntl(out, F_GETFD) == -1 || fcntl(in, F_GETFD) == -1) {
        nubo::core::logger::Log::e("Probe. The environment names descriptors that are not open");
        return nullptr;
    }
    return std::make_unique<ScreenProbe>(out, in, shots != nullptr ? shots : "");
}

ScreenProbe::ScreenProbe(int32_t out, int32_t in, std::string shotsFolder)
    : out(out), in(in), shotsFolder(std::move(shotsFolder)) {
    // The flags are read first so that the others survive. Non-blocking mode is what ends the read
    // loop of readCommands() and lets flush() return when the pipe is full; without it a frame
    // could hang on the test.
    fcntl(out, F_SETFL, fcntl(out, F_GETFL) | O_NONBLOCK);
    fcntl(in, F_SETFL, fcntl(in, F_GETFL) | O_NONBLOCK);
}

// The probe owns both descriptors from its construction on. A line still waiting in pending is
// lost here.
ScreenProbe::~ScreenProbe() {
    close(out);
    close(in);
}

bool ScreenProbe::isValidShotName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (const char c : name) {
        // The ranges are spelled out so that only ASCII passes, whatever the locale. With neither
        // '/' nor '.' allowed, a name cannot lead out of the folder it is joined to.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

void ScreenProbe::afterFrame(bool mainScreenShown) {
    // Said at the first frame, not when the probe is made: the log made before the application
    // has neither its files nor its console.
    if (++frame == 1) nubo::core::logger::Log::i("Probe. Reporting the screen to the test that started the game");
    // Commands come before the report, so a picture or a ping asked for by now is answered in this
    // frame's line.
    readCommands();
    // The start: the main screen is made at the end of the loading, and shown when the splash
    // gives way; the frames between are the splash's wait.
    if (menuAt < 0) {
        // Runs until the menu has been seen once; after that the three times stay fixed. If the
        // process age cannot be read it is -1, the time stays unset and the next frame tries
        // again.
        auto* screen = global::Zindo::getMainScreen();
        if (screen != nullptr && loadedAt < 0) {
            loadedAt = processAgeMillis();
        } else if (loadedAt >= 0 && doz::Doz::graphics != nullptr) {
            // The frame that finds the main screen made adds nothing; the sum starts with the next
            // one and includes the frame that first shows the menu. If loading ends at frame 40
            // and the menu comes at 43, the times of frames 41, 42 and 43 are added, turned from
            // seconds into milliseconds.
            menuWait += static_cast<double>(doz::Doz::graphics->getDeltaTime()) * 1000.0;
        }
        const auto* active = screen != nullptr ? screen->getActiveView() : nullptr;
        if (mainScreenShown && active != nullptr && active == screen->getViews().mainMenu.get()) menuAt = processAgeMillis();
    }
    lastMainScreenShown = mainScreenShown;
    report();
}

void ScreenProbe::setPaused(bool paused) {
    if (paused == this->paused) return;
    this->paused = paused;
    // Said at once: a paused game draws no frame that would say it.
    if (frame > 0) report();
}

void ScreenProbe::report() {
    std::string state = describe(lastMainScreenShown);
    // Takes off the closing brace so that more fields can follow; it is put back below. This needs
    // describe() to end in a brace on every path, the splash one included.
    state.pop_back();
    // The times appear together, once the menu has been reached.
    if (menuAt >= 0) {
        state += ",\"loadedAt\":" + std::to_string(loadedAt) + ",\"menuAt\":" + std::to_string(menuAt) +
                 ",\"menuWait\":" + std::to_string(static_cast<int64_t>(menuWait));
    }
    state += ",\"shot\":" + screenprobe_detail::quoted(lastShot);
    if (pings > 0) state += ",\"ping\":" + std::to_string(pings);
    if (paused) state += ",\"paused\":true";
    state += "}";
    // The comparison is made before the frame number goes in, since that number would make every
    // frame look changed.
    if (state != lastState) {
        lastState = state;
        // Position 1 is just behind the opening brace, so the frame number becomes the first field
        // and needs its comma after it.
        state.insert(1, "\"frame\":" + std::to_string(frame) + ",");
        pending = state + "\n";
    }
    // Also called when nothing changed, to send a line that an earlier frame could not.
    flush();
}

void ScreenProbe::flush() {
    if (pending.empty()) return;
    // On a pipe, a non-blocking write of up to PIPE_BUF bytes goes in whole or not at all, which
    // is why describe() keeps its lines short.
    const ssize_t written = write(out, pending.data(), pending.size());
    if (written == static_cast<ssize_t>(pending.size())) {
        pending.clear();
    } else if (written > 0) {
        pending.erase(0, static_cast<size_t>(written));
    }
    // EAGAIN: the test is not reading now; the line waits for the next frame.
}

// Empties the pipe into inBuffer, then cuts out the finished lines. Text without its line break
// stays for a later frame: "ping\nsho" runs ping and keeps "sho", which a later "t menu\n"
// completes.
void ScreenProbe::readCommands() {
    char buffer[512];
    for (;;) {
        const ssize_t count = read(in, buffer, sizeof buffer);
        // Zero means the writing end is closed and -1 that nothing is there now or the read
        // failed; either way the lines already gathered are still run.
        if (count <= 0) break;
        inBuffer.append(buffer, static_cast<size_t>(count));
        // The limit counts everything gathered so far, finished lines too, because lines are cut
        // only after this loop.
        if (inBuffer.size() > 4096) {
            nubo::core::logger::Log::e("Probe. Command too long; dropped");
            inBuffer.clear();
        }
    }
    for (size_t end = inBuffer.find('\n'); end != std::string::npos; end = inBuffer.find('\n')) {
        const std::string command = inBuffer.substr(0, end);
        // The line leaves the buffer before it runs, so the next search starts at the following
        // command.
        inBuffer.erase(0, end + 1);
        runCommand(command);
    }
}

void ScreenProbe::runCommand(const std::string& command) {
    static constexpr std::string_view kShot = "shot ";
    // Searching backwards from position 0 can match only there, so this asks whether the command
    // starts with "shot ". A bare "shot" without the blank is an unknown command.
    if (command.rfind(kShot, 0) == 0) {
        const std::string name = command.substr(kShot.size());
        if (!isValidShotName(name)) {
            nubo::core::logger::Log::e("Probe. Refused picture name: " + name.substr(0, 64));
            lastShot = "refused";
        } else {
            // lastShot goes out in each later report, until the next picture command replaces it.
            lastShot = writeShot(name) ? name : "failed";
        }
        // Taking "menu" twice would otherwise give the same state text both times and no second
        // line; the emptied text differs from any report.
        lastState.clear();  // the next line tells the test
        return;
    }
    if (command == "ping") {
        ++pings;  // the next frame answers, changed or not
        return;
    }
    nubo::core::logger::Log::e("Probe. Unknown command: " + command.substr(0, 64));
}

// The name goes into the path as it is, so isValidShotName() must have accepted it. Without a
// folder, graphics or pixels the result is false, which is reported as "failed".
bool ScreenProbe::writeShot(const std::string& name) {
    if (shotsFolder.empty() || doz::Doz::graphics == nullptr) return false;
    // The size is that of the back buffer, which is what gets read, while the "size" field of
    // describe() comes from getWidth() and getHeight().
    const int32_t width = doz::Doz::graphics->getBackBufferWidth();
    const int32_t height = doz::Doz::graphics->getBackBufferHeight();
    auto pixmap = doz::utils::ScreenUtils::getFrameBufferPixmap(0, 0, width, height);
    if (pixmap == nullptr) return false;
    doz::graphics::PixmapIO::writePNG(doz::files::FileHandle(shotsFolder + "/" + name + ".png"), *pixmap, -1, true);
    return true;
}

// Works from global state alone and changes none of the probe's fields, so it can be called
// without a probe. Plain fields gather in json, button positions in points and the table in game;
// the three are joined at the end.
std::string ScreenProbe::describe(bool mainScreenShown) {
    std::string json = "{";
    auto* screen = global::Zindo::getMainScreen();
    if (screen == nullptr || !mainScreenShown) return "{\"screen\":\"splash\"}";
    // A state line stays under the pipe's atomic size (4096 bytes): a few fixed fields and points.
    json += "\"screen\":\"main\",\"activated\":" + screenprobe_detail::boolean(screen->isActivated()) +
            ",\"animating\":" + screenprobe_detail::boolean(screen->isAnimating()) +
            ",\"input\":" + screenprobe_detail::boolean(InputGuard::isAcceptingUserInput());
    if (doz::Doz::graphics != nullptr) {
        json += ",\"size\":[" + std::to_string(doz::Doz::graphics->getWidth()) + "," +
                std::to_string(doz::Doz::graphics->getHeight()) + "]";
    }
    auto* active = screen->getActiveView();
    json += ",\"view\":" + screenprobe_detail::quoted(active != nullptr ? active->getViewName() : "");
    // This is null for a popup of another type, even though the "popup" field is then true. Such a
    // popup gives no accept or cancel point and does not hold back the points of the table below.
    auto* popup = dynamic_cast<popups::PlexaPopup*>(screen->getCurrentPopup());
    json += ",\"popup\":" + screenprobe_detail::boolean(screen->getCurrentPopup() != nullptr);

    json += ",\"sounds\":" + screenprobe_detail::boolean(gamesettings::Settings::enableSounds);
    if (auto* message = dynamic_cast<popups::MessagePopup*>(screen->getCurrentPopup())) {
        json += ",\"message\":" + screenprobe_detail::quoted(message->getMessage());
    }
    if (auto* bar = screen->getTopBarWidget(); bar != nullptr && bar->getBalanceLabel() != nullptr) {
        json += ",\"chips\":" + screenprobe_detail::quoted(bar->getBalanceLabel()->getTextUtf8());
    }

    // Kept apart from json because fields and points are found in turn. Most views are looked up
    // without asking whether they are the active one; addPoint() leaves out whatever is not shown.
    std::string points = "{";
    if (auto* menu = dynamic_cast<views::MainMenuView*>(screen->getViews().mainMenu.get())) {
        json += ",\"onlineEnabled\":" + screenprobe_detail::boolean(menu->isOnlineEnabled());
        screenprobe_detail::addPoint(points, "training", menu->getTrainingButton().get());
        screenprobe_detail::addPoint(points, "nearby", menu->getNearbyButton().get());
        // The online entry is pointed at while greyed too: a tap on it says why it is off.
        screenprobe_detail::addPoint(points, "online", menu->getOnlineButton().get(), 0.5f, 0.5f, true);
    }
    // The online lobby: the level card in the middle, and once its level is open, the low stake.
    if (auto* lobby = dynamic_cast<views::OnlineView*>(screen->getViews().online.get()); lobby != nullptr && lobby == active) {
        auto& carousel = lobby->getCarousel();
        if (carousel.isSwitchingMode()) {
            // A level opening or closing: nothing stands where it will be.
        } else if (auto* popup = dynamic_cast<widgets::carousel::OnlineLevelPopupWidget*>(carousel.getPopupWidget())) {
            // Inside this branch popup is the carousel's own level widget and hides the outer
            // variable, which the accept and cancel points use further down.
            json += ",\"matching\":" +
                    screenprobe_detail::boolean(popup->getState() == widgets::carousel::OnlineLevelPopupWidget::State::MATCHING);
            screenprobe_detail::addPoint(points, "stake", &popup->getLowButton());
        } else {
            screenprobe_detail::addPoint(points, "level", carousel.getCenteredItem());
        }
    }
    if (auto* training = dynamic_cast<views::TrainingView*>(screen->getViews().training.get())) {
        screenprobe_detail::addPoint(points, "start", &training->getStartGameButton());
    }
    if (auto* bar = screen->getTopBarWidget()) screenprobe_detail::addPoint(points, "settings", bar->getInfoButton().get());
    if (auto* view = dynamic_cast<views::ZindoView*>(active)) screenprobe_detail::addPoint(points, "back", view->getViewBackButton().get());
    if (auto* settings = dynamic_cast<views::SettingsView*>(screen->getViews().settings.get())) {
        // The half of the sound switch that turns it over (its left half is "on").
        const auto& sound = *settings->getSoundSwitch();
        // When the sound is on, the point is at 0.75 of the track, which turns it off; when off,
        // at 0.25. On a track 80 wide that is x = 60 or 20.
        screenprobe_detail::addPoint(points, "sound", sound.getTrack().get(), sound.getState() ? 0.75f : 0.25f);
    }
    // The lobby: how many phones it lists, and the first of them (the one a person would tap).
    if (auto* lobby = dynamic_cast<views::NearbyView*>(screen->getViews().nearby.get()); lobby != nullptr && lobby == active) {
        const auto& rows = lobby->getNearbyDevicesWidget().getNearbyDevicesWidgetItems();
        json += ",\"devices\":" + std::to_string(rows.size());
        // The list may be empty, and front() needs at least one row.
        if (!rows.empty()) screenprobe_detail::addPoint(points, "device", rows.front().get());
        screenprobe_detail::addPoint(points, "visibility", &lobby->getVisibilityButton());
        screenprobe_detail::addPoint(points, "nearbyStart", &lobby->getStartButton());
    }
    if (popup != nullptr) {
        screenprobe_detail::addPoint(points, "accept", popup->getAcceptButton().get());
        screenprobe_detail::addPoint(points, "cancel", popup->getCancelButton().get());
    }
    // Stays empty when there is no table, and the "game" field is then absent altogether.
    std::string game;
    auto* gameView = screen->getGameView();
    if (gameView != nullptr && !gameView->getGameWidgets().empty()) {
        // Only the first game widget is reported.
        auto& table = *gameView->getGameWidgets().front();
        const auto controller = table.getController();
        const auto current = controller->getCurrentPlayer();
        const bool humanTurn = current != nullptr && current->type == enums::PlayerType::LocalHuman &&
                               controller->isGameInProgess();
        // The result: the ranking panel (training, nearby, play and wait) or the head-to-head one.
        auto* panel = table.getGameFinishedRankWidget();
        auto* matchPanel = table.getGameFinishedWidget();
        // Being on a stage is enough for the ranking panel, while the head-to-head one must be
        // visible too.
        const bool rankShown = panel != nullptr && panel->getStage() != nullptr;
        const bool matchShown = matchPanel != nullptr && matchPanel->getStage() != nullptr && matchPanel->isVisible();
        const bool panelShown = rankShown || matchShown;
        // The seats of the player on turn and of this game's own person (-1 for none).
        int32_t turn = -1;
        int32_t own = -1;
        const auto& seats = controller->getPlayers();
        for (size_t seat = 0; seat < seats.size(); ++seat) {
            if (seats[seat] == current) turn = static_cast<int32_t>(seat);
            // The first local human keeps the seat even if others follow. With a local human in
            // seat 1 only and seat 0 on turn, turn is 0 and own is 1.
            if (own < 0 && seats[seat] != nullptr && seats[seat]->type == enums::PlayerType::LocalHuman) own = static_cast<int32_t>(seat);
        }
        game = ",\"game\":{\"players\":" + std::to_string(controller->getNumberOfPlayers()) +
               ",\"turn\":" + std::to_string(turn) + ",\"own\":" + std::to_string(own) +
               ",\"humanTurn\":" + screenprobe_detail::boolean(humanTurn) +
               ",\"rollsLeft\":" + std::to_string(controller->getNumberOfRollsLeft()) +
               ",\"initialRolls\":" + std::to_string(controller->getNumberOfInitialRolls()) +
               ",\"rolling\":" + screenprobe_detail::boolean(table.isRolling()) +
               ",\"picksLeft\":" + std::to_string(table.getScoringTable().getTotalNumberOfPicksLeft()) +
               ",\"finished\":" + screenprobe_detail::boolean(controller->isGameFinished()) +
               ",\"panel\":" + screenprobe_detail::boolean(panelShown) + ",\"totals\":[";
        // Each seat's total on the score sheet, in the seats' order (the sheet's columns count
        // from 1).
        for (int32_t seat = 0; seat < controller->getNumberOfPlayers(); ++seat) {
            // Seat 0 reads column 1, so two players give columns 1 and 2, as in [120,95].
            game += (seat > 0 ? "," : "") + std::to_string(table.getScoringTable().getTotalScore(seat + 1));
        }
        // Where the players' tabs are drawn, those shown.
        game += "],\"tabs\":[";
        bool firstTab = true;
        for (const auto& tab : table.getPlayerNameWidgets()) {
            // Skipped tabs are why the comma hangs on firstTab and not on a position in the list.
            // The stage test also covers what windowRect() needs.
            if (tab == nullptr || tab->getStage() == nullptr || !tab->isVisible()) continue;
            game += (firstTab ? "" : ",") + screenprobe_detail::windowRect(*tab);
            firstTab = false;
        }
        game += "]}";
        // While a popup with accept and cancel is up, the table's points are left out.
        if (popup == nullptr) {
            screenprobe_detail::addPoint(points, "roll", &table.getRollButton());
            screenprobe_detail::addPoint(points, "leave", &table.getUtilityButtons().getLeaveButton());
            // The pick a person would make: the bubble of the highest score (the first of equals)
            // of those a tap reaches (a message over the table can hide some).
            const auto& bubbles = table.getScoringTable().getBubbles();
            const widgets::game::ScoringTableWidget::BubbleData* best = nullptr;
            for (const auto& bubble : bubbles) {
                if (!screenprobe_detail::reachable(bubble.topButton.get())) continue;
                // The strict comparison keeps the first of equals: of 20, 25 and 25 the second
                // bubble is chosen.
                if (best == nullptr || bubble.value > best->value) best = &bubble;
            }
            if (best != nullptr) screenprobe_detail::addPoint(points, "bubble", best->topButton.get());
            // Both panels use the same two names, so a test need not know which is up. The ranking
            // panel goes first, and the head-to-head one gives its close button as "home".
            if (rankShown) {
                screenprobe_detail::addPoint(points, "playAgain", panel->getPlayAgainButton().get());
                screenprobe_detail::addPoint(points, "home", panel->getHomeButton().get());
            } else if (matchShown) {
                screenprobe_detail::addPoint(points, "playAgain", matchPanel->getPlayAgainButton().get());
                screenprobe_detail::addPoint(points, "home", matchPanel->getCloseButton().get());
            }
        }
    }
    // The first brace closes the points and the second the whole object; report() takes that last
    // one off again.
    json += game + ",\"points\":" + points + "}}";
    return json;
}

}  // namespace brisora::ui::screens
