#include "brisora/ui/screens/ScreenProbe.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "brisora/Player.h"
#include "brisora/enums/PlayerType.h"
#include "brisora/gamecontrollers/GameController.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/popups/PlexaPopup.h"
#include "brisora/ui/popups/TopBarWidget.h"
#include "brisora/ui/screens/MainScreen.h"
#include "brisora/ui/views/GameView.h"
#include "brisora/ui/views/MainMenuView.h"
#include "brisora/ui/views/NearbyView.h"
#include "brisora/ui/views/SettingsView.h"
#include "brisora/ui/views/TrainingView.h"
#include "brisora/ui/widgets/common/SwitchWidget.h"
#include "brisora/ui/widgets/lobby/NearbyDevicesWidget.h"
#include "brisora/ui/widgets/lobby/NearbyDevicesWidgetItem.h"
#include "brisora/ui/widgets/game/GameFinishedRankWidget.h"
#include "brisora/ui/widgets/game/GameUtilityButtons.h"
#include "brisora/ui/widgets/game/GameWidget.h"
#include "brisora/ui/widgets/game/RollButton.h"
#include "brisora/ui/widgets/game/ScoringTableWidget.h"
#include "doz/Doz.h"
#include "doz/Graphics.h"
#include "doz/files/FileHandle.h"
#include "doz/graphics/Pixmap.h"
#include "doz/graphics/PixmapIO.h"
#include "doz/math/Vector2.h"
#include "doz/scenes/scene2d/Actor.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Button.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/utils/ScreenUtils.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::screens {

namespace screenprobe_detail {

int32_t descriptorFromEnvironment(const char* name) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return -1;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == nullptr || *end != '\0' || value < 0 || value > 1 << 20) return -1;
    return static_cast<int32_t>(value);
}

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) >= 0x20) out += c;
    }
    return out + "\"";
}

std::string boolean(bool value) { return value ? "true" : "false"; }

// The window point at a fraction of an actor's width and height (the centre by default), when
// the actor is shown and touchable where it stands.
void addPoint(std::string& json, const char* name, const doz::scenes::scene2d::Actor* actor, float across = 0.5f,
              float up = 0.5f) {
    if (actor == nullptr || actor->getStage() == nullptr || !actor->isVisible() || !actor->ascendantsVisible()) return;
    if (const auto* button = dynamic_cast<const doz::scenes::scene2d::ui::Button*>(actor); button && button->isDisabled()) {
        return;
    }
    doz::math::Vector2 point(actor->getWidth() * across, actor->getHeight() * up);
    actor->localToStageCoordinates(point);
    actor->getStage()->stageToScreenCoordinates(point);
    if (json.back() != '{') json += ",";
    json += quoted(name) + ":[" + std::to_string(static_cast<int32_t>(point.x)) + "," +
            std::to_string(static_cast<int32_t>(point.y)) + "]";
}

}  // namespace screenprobe_detail

std::unique_ptr<ScreenProbe> ScreenProbe::fromEnvironment() {
    const int32_t out = screenprobe_detail::descriptorFromEnvironment("BRISORA_PROBE_OUT");
    const int32_t in = screenprobe_detail::descriptorFromEnvironment("BRISORA_PROBE_IN");
    const char* shots = std::getenv("BRISORA_PROBE_SHOTS");
    if (out < 0 || in < 0) return nullptr;
    if (fcntl(out, F_GETFD) == -1 || fcntl(in, F_GETFD) == -1) {
        nubo::core::logger::Log::e("Probe. The environment names descriptors that are not open");
        return nullptr;
    }
    return std::make_unique<ScreenProbe>(out, in, shots != nullptr ? shots : "");
}

ScreenProbe::ScreenProbe(int32_t out, int32_t in, std::string shotsFolder)
    : out(out), in(in), shotsFolder(std::move(shotsFolder)) {
    fcntl(out, F_SETFL, fcntl(out, F_GETFL) | O_NONBLOCK);
    fcntl(in, F_SETFL, fcntl(in, F_GETFL) | O_NONBLOCK);
    nubo::core::logger::Log::i("Probe. Reporting the screen to the test that started the game");
}

ScreenProbe::~ScreenProbe() {
    close(out);
    close(in);
}

bool ScreenProbe::isValidShotName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (const char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

void ScreenProbe::afterFrame() {
    ++frame;
    readCommands();
    std::string state = describe();
    state.pop_back();
    state += ",\"shot\":" + screenprobe_detail::quoted(lastShot);
    if (pings > 0) state += ",\"ping\":" + std::to_string(pings);
    state += "}";
    if (state != lastState) {
        lastState = state;
        state.insert(1, "\"frame\":" + std::to_string(frame) + ",");
        pending = state + "\n";
    }
    flush();
}

void ScreenProbe::flush() {
    if (pending.empty()) return;
    const ssize_t written = write(out, pending.data(), pending.size());
    if (written == static_cast<ssize_t>(pending.size())) {
        pending.clear();
    } else if (written > 0) {
        pending.erase(0, static_cast<size_t>(written));
    }
    // EAGAIN: the test is not reading now; the line waits for the next frame.
}

void ScreenProbe::readCommands() {
    char buffer[512];
    for (;;) {
        const ssize_t count = read(in, buffer, sizeof buffer);
        if (count <= 0) break;
        inBuffer.append(buffer, static_cast<size_t>(count));
        if (inBuffer.size() > 4096) {
            nubo::core::logger::Log::e("Probe. Command too long; dropped");
            inBuffer.clear();
        }
    }
    for (size_t end = inBuffer.find('\n'); end != std::string::npos; end = inBuffer.find('\n')) {
        const std::string command = inBuffer.substr(0, end);
        inBuffer.erase(0, end + 1);
        runCommand(command);
    }
}

void ScreenProbe::runCommand(const std::string& command) {
    static constexpr std::string_view kShot = "shot ";
    if (command.rfind(kShot, 0) == 0) {
        const std::string name = command.substr(kShot.size());
        if (!isValidShotName(name)) {
            nubo::core::logger::Log::e("Probe. Refused picture name: " + name.substr(0, 64));
            lastShot = "refused";
        } else {
            lastShot = writeShot(name) ? name : "failed";
        }
        lastState.clear();  // the next line tells the test
        return;
    }
    if (command == "ping") {
        ++pings;  // the next frame answers, changed or not
        return;
    }
    nubo::core::logger::Log::e("Probe. Unknown command: " + command.substr(0, 64));
}

bool ScreenProbe::writeShot(const std::string& name) {
    if (shotsFolder.empty() || doz::Doz::graphics == nullptr) return false;
    const int32_t width = doz::Doz::graphics->getBackBufferWidth();
    const int32_t height = doz::Doz::graphics->getBackBufferHeight();
    auto pixmap = doz::utils::ScreenUtils::getFrameBufferPixmap(0, 0, width, height);
    if (pixmap == nullptr) return false;
    doz::graphics::PixmapIO::writePNG(doz::files::FileHandle(shotsFolder + "/" + name + ".png"), *pixmap, -1, true);
    return true;
}

std::string ScreenProbe::describe() {
    std::string json = "{";
    auto* screen = global::Zindo::getMainScreen();
    if (screen == nullptr) return "{\"screen\":\"splash\"}";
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
    auto* popup = dynamic_cast<popups::PlexaPopup*>(screen->getCurrentPopup());
    json += ",\"popup\":" + screenprobe_detail::boolean(screen->getCurrentPopup() != nullptr);

    json += ",\"sounds\":" + screenprobe_detail::boolean(gamesettings::Settings::enableSounds);

    std::string points = "{";
    if (auto* menu = dynamic_cast<views::MainMenuView*>(screen->getViews().mainMenu.get())) {
        screenprobe_detail::addPoint(points, "training", menu->getTrainingButton().get());
        screenprobe_detail::addPoint(points, "nearby", menu->getNearbyButton().get());
    }
    if (auto* training = dynamic_cast<views::TrainingView*>(screen->getViews().training.get())) {
        screenprobe_detail::addPoint(points, "start", &training->getStartGameButton());
    }
    if (auto* bar = screen->getTopBarWidget()) screenprobe_detail::addPoint(points, "settings", bar->getInfoButton().get());
    if (auto* view = dynamic_cast<views::ZindoView*>(active)) screenprobe_detail::addPoint(points, "back", view->getViewBackButton().get());
    if (auto* settings = dynamic_cast<views::SettingsView*>(screen->getViews().settings.get())) {
        // The half of the sound switch that turns it over (its left half is "on").
        const auto& sound = *settings->getSoundSwitch();
        screenprobe_detail::addPoint(points, "sound", sound.getTrack().get(), sound.getState() ? 0.75f : 0.25f);
    }
    // The lobby: how many phones it lists, and the first of them (the one a person would tap).
    if (auto* lobby = dynamic_cast<views::NearbyView*>(screen->getViews().nearby.get()); lobby != nullptr && lobby == active) {
        const auto& rows = lobby->getNearbyDevicesWidget().getNearbyDevicesWidgetItems();
        json += ",\"devices\":" + std::to_string(rows.size());
        if (!rows.empty()) screenprobe_detail::addPoint(points, "device", rows.front().get());
        screenprobe_detail::addPoint(points, "visibility", &lobby->getVisibilityButton());
        screenprobe_detail::addPoint(points, "nearbyStart", &lobby->getStartButton());
    }
    if (popup != nullptr) {
        screenprobe_detail::addPoint(points, "accept", popup->getAcceptButton().get());
        screenprobe_detail::addPoint(points, "cancel", popup->getCancelButton().get());
    }
    std::string game;
    auto* gameView = screen->getGameView();
    if (gameView != nullptr && !gameView->getGameWidgets().empty()) {
        auto& table = *gameView->getGameWidgets().front();
        const auto controller = table.getController();
        const auto current = controller->getCurrentPlayer();
        const bool humanTurn = current != nullptr && current->type == enums::PlayerType::LocalHuman &&
                               controller->isGameInProgess();
        auto* panel = table.getGameFinishedRankWidget();
        const bool panelShown = panel != nullptr && panel->getStage() != nullptr;
        // The seats of the player on turn and of this game's own person (-1 for none).
        int32_t turn = -1;
        int32_t own = -1;
        const auto& seats = controller->getPlayers();
        for (size_t seat = 0; seat < seats.size(); ++seat) {
            if (seats[seat] == current) turn = static_cast<int32_t>(seat);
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
        // Each seat's total on the score sheet, in the seats' order.
        for (int32_t seat = 0; seat < controller->getNumberOfPlayers(); ++seat) {
            game += (seat > 0 ? "," : "") + std::to_string(table.getScoringTable().getTotalScore(seat));
        }
        game += "]}";
        if (popup == nullptr) {
            screenprobe_detail::addPoint(points, "roll", &table.getRollButton());
            screenprobe_detail::addPoint(points, "leave", &table.getUtilityButtons().getLeaveButton());
            // The pick a person would make: the bubble of the highest score (the first of equals).
            const auto& bubbles = table.getScoringTable().getBubbles();
            const widgets::game::ScoringTableWidget::BubbleData* best = nullptr;
            for (const auto& bubble : bubbles) {
                if (best == nullptr || bubble.value > best->value) best = &bubble;
            }
            if (best != nullptr) screenprobe_detail::addPoint(points, "bubble", best->topButton.get());
            if (panelShown) {
                screenprobe_detail::addPoint(points, "playAgain", panel->getPlayAgainButton().get());
                screenprobe_detail::addPoint(points, "home", panel->getHomeButton().get());
            }
        }
    }
    json += game + ",\"points\":" + points + "}}";
    return json;
}

}  // namespace brisora::ui::screens
