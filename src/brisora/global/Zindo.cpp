#include "brisora/global/Zindo.h"

#include <exception>
#include <utility>

#include "brisora/enums/ErrorCode.h"
#include "brisora/enums/Language.h"
#include "brisora/events/LanguageChangeEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Translator.h"
#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/Files.h"
#include "doz/files/FileHandle.h"
#include "doz/utils/Exceptions.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/common/LeaderboardInfo.h"
#include "nubo/core/common/PeriodicTaskManager.h"
#include "nubo/core/logger/Log.h"
#include "nubo/zindo/common/GameData.h"

namespace brisora::global {

using enums::Language;
using events::ZindoEventDispatcher;
using gamesettings::Settings;
using nubo::core::PlatformHelper;
using nubo::core::common::LeaderboardInfo;
using nubo::core::common::PeriodicTaskManager;
using nubo::core::logger::Log;
using nubo::zindo::common::GameData;

namespace {

// The facade's state, in one place.
struct State {
    std::unique_ptr<ZindoEventDispatcher> eventDispatcher;
    std::unique_ptr<Translator> translator;
    std::unique_ptr<PeriodicTaskManager> periodicTaskManager;
    std::shared_ptr<GameData> gameData;
    std::shared_ptr<const GameData> embeddedGameData;
    std::shared_ptr<const std::vector<LeaderboardInfo>> leaderboardInfos;
};

State& state() {
    static State instance;
    return instance;
}

Translator& translator() {
    Translator* translator = state().translator.get();
    if (translator == nullptr) throw doz::utils::IllegalStateException("Zindo is not initialized");
    return *translator;
}

doz::Application::ApplicationType applicationType() {
    return doz::Doz::app != nullptr ? doz::Doz::app->getType() : doz::Application::ApplicationType::iOS;
}

}  // namespace

void Zindo::initialize() {
    State& s = state();
    s.eventDispatcher = std::make_unique<ZindoEventDispatcher>();
    s.translator = std::make_unique<Translator>();
    s.periodicTaskManager = std::make_unique<PeriodicTaskManager>();
    s.gameData = nullptr;
    s.embeddedGameData = nullptr;
    s.leaderboardInfos = nullptr;
}

void Zindo::resetForTests() { state() = State{}; }

void Zindo::setPlatformHelper(std::shared_ptr<PlatformHelper> helper) { PlatformHelper::install(std::move(helper)); }

std::shared_ptr<PlatformHelper> Zindo::getPlatformHelper() { return PlatformHelper::installed(); }

ZindoEventDispatcher* Zindo::getEventDispatcher() { return state().eventDispatcher.get(); }

PeriodicTaskManager* Zindo::getPeriodicTaskManager() { return state().periodicTaskManager.get(); }

std::shared_ptr<GameData> Zindo::getGameData() { return state().gameData; }

void Zindo::setGameData(std::shared_ptr<GameData> data) { state().gameData = std::move(data); }

std::shared_ptr<const GameData> Zindo::getEmbeddedGameData() {
    State& s = state();
    if (s.embeddedGameData == nullptr) s.embeddedGameData = Assets::getGameData();
    return s.embeddedGameData;
}

std::shared_ptr<const std::vector<LeaderboardInfo>> Zindo::getLeaderboardInfos() { return state().leaderboardInfos; }

void Zindo::setLeaderboardInfos(std::shared_ptr<const std::vector<LeaderboardInfo>> infos) {
    state().leaderboardInfos = std::move(infos);
}

int32_t Zindo::getExtraRollJokerCount() {
    const std::shared_ptr<GameData>& data = state().gameData;
    if (data == nullptr || !data->jokerExtraRollInfo || !data->jokerExtraRollInfo->data) return 0;
    return data->jokerExtraRollInfo->data->count;
}

std::string Zindo::getText(const std::string& key) { return translator().get(key); }

std::string Zindo::getText(const std::string& key, const std::string& defaultText) {
    return translator().get(key, defaultText);
}

std::string Zindo::getFormattedText(const std::string& key, std::span<const Argument> args) {
    return translator().format(key, args);
}

std::string Zindo::getGeneralErrorText(enums::ErrorCode code) {
    std::string text = "General error";
    try {
        text = getText("GENERAL_ERROR");
    } catch (const std::exception&) {
        // The plain text stays.
    }
    return text + "\n\nCode: " + std::to_string(doz::utils::enumId(code));
}

Language Zindo::getCurrentLanguage() {
    const Translator* translator = state().translator.get();
    return translator != nullptr ? translator->getCurrentLanguage() : Settings::language;
}

void Zindo::changeLanguage(Language language) {
    State& s = state();
    if (s.translator == nullptr || s.eventDispatcher == nullptr) {
        Log::e("ChangeLanguage. Not initialized");
        return;
    }
    if (Settings::language == language && s.translator->getCurrentLanguage() == language) return;
    Log::i("Language: " + std::string(doz::utils::enumName(language)));
    s.translator->setCurrentLanguage(language);
    Settings::language = s.translator->getCurrentLanguage();
    Settings::save();
    s.eventDispatcher->publish(events::LanguageChangeEvent(language));
}

bool Zindo::updateLanguageData(Language language, const std::map<std::string, std::string>& entries) {
    Translator& t = translator();
    if (!t.updateLanguageData(language, entries)) return false;
    if (language == t.getCurrentLanguage() && state().eventDispatcher != nullptr) {
        state().eventDispatcher->publish(events::LanguageChangeEvent(language));
    }
    return true;
}

bool Zindo::hasLanguageData(Language language) { return translator().hasLanguageData(language); }

std::string Zindo::getStoragePath() {
    return applicationType() == doz::Application::ApplicationType::Desktop ? ".brisora/" : "";
}

std::optional<doz::files::FileHandle> Zindo::getStorageFileHandle(const std::string& path) {
    doz::Files* files = doz::Doz::files;
    if (files == nullptr) return std::nullopt;
    switch (applicationType()) {
        case doz::Application::ApplicationType::WebGL: return files->internal(path);
        case doz::Application::ApplicationType::Desktop: return files->external(path);
        default: return files->local(path);
    }
}

}  // namespace brisora::global
