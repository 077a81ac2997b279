#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "brisora/User.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/widgets/carousel/CarouselPopupWidget.h"
#include "brisora/ui/widgets/carousel/CarouselWidget.h"
#include "nubo/core/common/LevelInfo.h"
#include "nubo/zindo/common/GameData.h"
#include "nubo/zindo/common/Level.h"

namespace brisora::testsupport {

/// The game data of `count` levels with ids 0 .. count-1, and their level infos: level n asks for
/// n × 1000 chips and n × 10 games and is named "Level n". Every level offers the bets 100, 250
/// and 500, and the targets 200 (× 2.5) and 300 (× 3) in American, 400 (× 2) in Maxi.
inline void installCarouselLevels(int32_t count) {
    auto data = std::make_shared<nubo::zindo::common::GameData>();
    data->levels.emplace();
    std::vector<nubo::core::common::LevelInfo> infos;
    for (int32_t id = 0; id < count; ++id) {
        nubo::zindo::common::Level level;
        level.id = id;
        level.bets.emplace();
        for (const int32_t value : {100, 250, 500}) {
            nubo::zindo::common::Level::Bet bet;
            // Ids count from 1 in list order and start again in each level, so bet 1 exists in all
            // of them. A test that looks a level up by a bet's id must make the ids distinct
            // first.
            bet.id = static_cast<int32_t>(level.bets->size()) + 1;
            bet.value = value;
            level.bets->push_back(bet);
        }
        level.multipliers.emplace();
        const struct {
            nubo::zindo::enums::ZindoVariation variation;
            int32_t score;
            double win;
        } multipliers[] = {{nubo::zindo::enums::ZindoVariation::American, 200, 2.5},
                           {nubo::zindo::enums::ZindoVariation::American, 300, 3.0},
                           {nubo::zindo::enums::ZindoVariation::Maxi, 400, 2.0}};
        for (const auto& entry : multipliers) {
            nubo::zindo::common::Level::Multiplier multiplier;
            // Numbering runs on across the variants: the American targets get 1 and 2, the Maxi
            // target gets 3. Standard gets no target, which tests of an empty list rely on.
            multiplier.id = static_cast<int32_t>(level.multipliers->size()) + 1;
            multiplier.win = entry.win;
            multiplier.conditions.emplace();
            multiplier.conditions->variation = entry.variation;
            multiplier.conditions->score = entry.score;
            level.multipliers->push_back(multiplier);
        }
        data->levels->push_back(level);
        nubo::core::common::LevelInfo info;
        info.number = id;
        info.name = "Level " + std::to_string(id);
        // Level 0 asks for nothing, so it is open to a new player; level 3 asks for 3000 chips and
        // 30 games.
        info.conditions->minBalance = 1000 * id;
        info.conditions->minGamesPlayed = 10 * id;
        infos.push_back(info);
    }
    // Data and conditions are replaced together and in the same order, so one index fits both
    // lists and equals the level's id.
    global::Zindo::setGameData(data);
    global::Zindo::setLevelInfos(infos);
}

/// A level popup of the tests: a plain plate that records what the carousel asks of it and
/// agrees to close unless told not to.
class RecordingLevelPopup : public ui::widgets::carousel::CarouselPopupWidget {
public:
    // The request is counted even when it is refused, so a test can set mayClose to false and
    // still see that the carousel asked.
    bool cancelPendingActions() override {
        ++cancelRequests;
        return mayClose;
    }
    void setInitialState() override {}
    // Loading and saving are only counted; no stored choice is read or changed.
    void loadSettings() override { ++loads; }
    void saveSettings() override { ++saves; }

    bool mayClose = true;
    int32_t cancelRequests = 0;
    int32_t loads = 0;
    int32_t saves = 0;
};

/// A carousel of the tests: `popupCount` recording popups per level, the stored level and page
/// kept in the object.
class TestCarousel : public ui::widgets::carousel::CarouselWidget {
public:
    TestCarousel(ViewMode mode, int32_t storedLevel, int32_t storedPopup, int32_t popupCount)
        : CarouselWidget(mode), storedLevel(storedLevel), storedPopup(storedPopup), popupCount(popupCount) {}

    static std::shared_ptr<TestCarousel> make(ViewMode mode, int32_t storedLevel, int32_t storedPopup,
                                              int32_t popupCount) {
        // The object is complete before initialize() runs. Called from the base constructor,
        // virtual functions would not reach the overrides below, and the stored level and page
        // would not be set yet.
        auto carousel = std::make_shared<TestCarousel>(mode, storedLevel, storedPopup, popupCount);
        carousel->initialize();
        return carousel;
    }

    std::vector<std::shared_ptr<ui::widgets::carousel::CarouselPopupWidget>> createPopupWidgets(
        const Level& level) override {
        std::vector<std::shared_ptr<ui::widgets::carousel::CarouselPopupWidget>> list;
        // The list holds the popups of the latest call only. It shares their ownership, so their
        // counters can still be read after the carousel has dropped them.
        made.clear();
        for (int32_t i = 0; i < popupCount; ++i) {
            auto popup = std::make_shared<RecordingLevelPopup>();
            popup->build();
            popup->setLevel(level);
            made.push_back(popup);
            list.push_back(popup);
        }
        return list;
    }
    int32_t getInitialLevelId() override { return storedLevel; }
    // Writes the field that getInitialLevelId() reads, so a test sees what the carousel stored and
    // the carousel gets it back when it asks again.
    void setInitialLevelId(int32_t levelId) override { storedLevel = levelId; }
    int32_t getInitialPopupIndex() override { return storedPopup; }
    void saveInitialPopupIndex(int32_t index) override { storedPopup = index; }
    std::string getModeTitle(int32_t modeIndex) override { return "mode " + std::to_string(modeIndex); }
    void onSelectedLevelChanged() override { ++levelChanges; }
    void onSelectedPopupChanged() override { ++popupChanges; }

    int32_t storedLevel;
    int32_t storedPopup;
    int32_t popupCount;
    int32_t levelChanges = 0;
    int32_t popupChanges = 0;
    std::vector<std::shared_ptr<RecordingLevelPopup>> made;
};

}  // namespace brisora::testsupport
