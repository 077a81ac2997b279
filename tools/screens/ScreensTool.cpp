// Writes every view of the main screen in every language and both orientations as PNG files,
// for a person to look at: brisora_screens <folder>. It draws on the headless context over the
// packaged assets, exactly as the screen tests do, and names the files
// <view>-<language>-<orientation>.png. Each picture's texts are checked too (too wide or tall for
// their labels, off the screen, glyphs the font lacks): every problem is printed, and the tool
// ends with status 1 when there is one.

#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "brisora/enums/Language.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/packaged/support/TextFitCheck.h"
#include "brisora/ui/screens/MainScreen.h"
#include "doz/utils/Enums.h"

namespace {

using brisora::ui::screens::MainScreen;

void settleScreens(brisora::testsupport::ScreenTestBed& bed, MainScreen& screen) {
    bed.framesUntil(200, [&] { return !screen.isAnimating(); }, 0.05f);
    bed.frames(8, 0.05f);
}

/// Writes one orientation's pictures; `textProblems` counts what the text check found.
int writeScreens(bool landscape, size_t& textProblems) {
    brisora::testsupport::ScreenTestBed bed(landscape ? 1072 : 603, landscape ? 603 : 1072);
    if (!bed.ready()) {
        std::cerr << "No headless context or assets\n";
        return 1;
    }
    MainScreen screen(nullptr);
    bed.setScreen(&screen);
    screen.resize(bed.width(), bed.height());
    bed.framesUntil(200, [&] { return screen.isActivated(); }, 0.05f);
    const auto& views = screen.getViews();
    const std::vector<std::pair<std::string, MainScreen::ViewPtr>> named{
        {"main-menu", views.mainMenu},   {"user", views.mainUser},         {"training", views.training},
        {"nearby", views.nearby},        {"bet", views.bet},               {"online", views.online},
        {"with-buddies", views.withBuddies}, {"play-and-wait", views.playAndWait}, {"game", views.game},
        {"leaderboards", views.leaderboards}, {"history", views.history}, {"statistics", views.statistics},
        {"settings", views.settings},    {"player-search", views.playerSearch}, {"instructions", views.instructions}};
    int written = 0;
    for (const auto language : doz::utils::enumValues<brisora::enums::Language>()) {
        if (!brisora::enums::isLanguageSupported(language)) continue;
        brisora::global::Zindo::changeLanguage(language);
        bed.frames(2);
        for (const auto& [name, view] : named) {
            if (view == nullptr) continue;
            screen.setActiveView(view, false);
            settleScreens(bed, screen);
            const std::string file = name + "-" + std::string(brisora::enums::toStringISO_639_1(language)) + "-" +
                                     (landscape ? "landscape" : "portrait");
            if (!bed.screenshot(file).empty()) ++written;
            const auto problems = brisora::testsupport::findTextProblems(screen.getStage());
            if (!problems.empty()) std::cout << file << ":\n" << brisora::testsupport::describe(problems);
            textProblems += problems.size();
        }
        screen.setActiveView(views.mainMenu, false);
        settleScreens(bed, screen);
    }
    bed.setScreen(nullptr);
    std::cout << written << " pictures " << (landscape ? "in landscape" : "in portrait") << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: brisora_screens <folder>\n";
        return 2;
    }
    setenv("BRISORA_SCREENSHOTS", argv[1], 1);
    size_t textProblems = 0;
    const int portrait = writeScreens(false, textProblems);
    const int landscape = writeScreens(true, textProblems);
    brisora::testsupport::ScreenTestBed::releaseSharedAssets();
    std::cout << textProblems << " text problems\n";
    if (portrait != 0 || landscape != 0) return portrait != 0 ? portrait : landscape;
    return textProblems == 0 ? 0 : 1;
}
