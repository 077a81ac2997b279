#include "brisora/global/Zindo.h"

#include "brisora/global/Assets.h"
#include "nubo/core/common/PeriodicTaskManager.h"
#include "nubo/zindo/common/GameData.h"

namespace brisora::global {

using nubo::core::common::PeriodicTaskManager;
using nubo::zindo::common::GameData;

namespace {

// The facade's state, in one place.
struct State {
    std::unique_ptr<PeriodicTaskManager> periodicTaskManager;
    std::shared_ptr<GameData> gameData;
    std::shared_ptr<const GameData> embeddedGameData;
};

State& state() {
    static State instance;
    return instance;
}

}  // namespace

void Zindo::initialize() {
    State& s = state();
    s.periodicTaskManager = std::make_unique<PeriodicTaskManager>();
    s.gameData = nullptr;
    s.embeddedGameData = nullptr;
}

void Zindo::resetForTests() { state() = State{}; }

PeriodicTaskManager* Zindo::getPeriodicTaskManager() { return state().periodicTaskManager.get(); }

std::shared_ptr<GameData> Zindo::getGameData() { return state().gameData; }

void Zindo::setGameData(std::shared_ptr<GameData> data) { state().gameData = std::move(data); }

std::shared_ptr<const GameData> Zindo::getEmbeddedGameData() {
    State& s = state();
    if (s.embeddedGameData == nullptr) s.embeddedGameData = Assets::getGameData();
    return s.embeddedGameData;
}

int32_t Zindo::getExtraRollJokerCount() {
    const std::shared_ptr<GameData>& data = state().gameData;
    if (data == nullptr || !data->jokerExtraRollInfo || !data->jokerExtraRollInfo->data) return 0;
    return data->jokerExtraRollInfo->data->count;
}

}  // namespace brisora::global
