#include "brisora/global/Zindo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "brisora/enums/ErrorCode.h"
#include "brisora/enums/Language.h"
#include "brisora/events/LanguageChangeEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/TestBundles.h"
#include "brisora/support/GameTestBed.h"
#include "doz/files/FileHandle.h"
#include "doz/utils/Exceptions.h"

namespace brisora::global {
namespace {

using enums::ErrorCode;
using enums::Language;
using events::LanguageChangeEvent;
using gamesettings::Settings;
using testsupport::GameTestBed;
using testsupport::PackagedFiles;

class ZindoTest : public ::testing::Test {
protected:
    void SetUp() override {
        languageChanges = events::LambdaEventListener<LanguageChangeEvent>::create(
            [this](const LanguageChangeEvent& event) { heard.push_back(event.getLanguage()); });
        ASSERT_TRUE(Zindo::getEventDispatcher()->addListener(languageChanges));
    }

    GameTestBed host{testBundles()};
    std::shared_ptr<events::LanguageChangeListener> languageChanges;
    std::vector<Language> heard;
};

TEST_F(ZindoTest, ChangingTheLanguageSwitchesStoresAndAnnouncesOnce) {
    Settings::load();
    ASSERT_EQ(Zindo::getCurrentLanguage(), Language::English);
    Zindo::changeLanguage(Language::German);
    EXPECT_EQ(Zindo::getCurrentLanguage(), Language::German);
    EXPECT_EQ(Settings::language, Language::German);
    EXPECT_EQ(host.helper().store("Brisora").getString("language"), "de");
    EXPECT_EQ(Zindo::getText("HELLO"), "Hallo");
    EXPECT_TRUE(heard.empty()) << "announced inside the call";
    host.app().frame();
    EXPECT_EQ(heard, std::vector<Language>{Language::German});

    const int32_t flushes = host.helper().store("Brisora").flushes;
    Zindo::changeLanguage(Language::German);
    host.app().frame();
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(host.helper().store("Brisora").flushes, flushes);
    EXPECT_EQ(host.log().count("INFO Language: German"), 1);
}

TEST_F(ZindoTest, ServerTextsOfTheCurrentLanguageAreAnnounced) {
    Zindo::changeLanguage(Language::French);
    host.app().frame();
    heard.clear();
    EXPECT_TRUE(Zindo::updateLanguageData(Language::German, {{"hello", "Servus"}}));
    EXPECT_TRUE(Zindo::updateLanguageData(Language::French, {{"hello", "Salut"}}));
    host.app().frame();
    EXPECT_EQ(heard, std::vector<Language>{Language::French});
    EXPECT_TRUE(Zindo::hasLanguageData(Language::German));
    EXPECT_FALSE(Zindo::hasLanguageData(Language::Swedish));
}

TEST_F(ZindoTest, TheGeneralErrorTextEndsWithTheCode) {
    EXPECT_EQ(Zindo::getGeneralErrorText(ErrorCode::AddBuddyFailedToSendRequest), "Something went wrong\n\nCode: 15");
    EXPECT_EQ(Zindo::getText("NOPE", "default"), "default");
    EXPECT_EQ(Zindo::getFormattedText("GREETING", "Ana", 3), "Hi Ana, you have 3 chips");
}

TEST(ZindoFacadeTest, WithoutTextsTheGeneralErrorIsPlain) {
    GameTestBed host{PackagedFiles{}};
    EXPECT_EQ(Zindo::getGeneralErrorText(ErrorCode::None), "General error\n\nCode: 0");
    EXPECT_EQ(Zindo::getGeneralErrorText(ErrorCode::RegisterAccountRequestCancelled), "General error\n\nCode: 35");
}

TEST(ZindoFacadeTest, BeforeInitializeTextsFailAndTheLanguageIsTheSettings) {
    GameTestBed host{PackagedFiles{}};
    Zindo::resetForTests();
    EXPECT_EQ(Zindo::getEventDispatcher(), nullptr);
    EXPECT_THROW(Zindo::getText("HELLO"), doz::utils::IllegalStateException);
    Settings::language = Language::Danish;
    EXPECT_EQ(Zindo::getCurrentLanguage(), Language::Danish);
    Zindo::changeLanguage(Language::German);
    EXPECT_TRUE(host.log().contains("ERRO ChangeLanguage. Not initialized"));
}

TEST(ZindoFacadeTest, PrivateFilesFollowTheApplicationType) {
    using Type = doz::Application::ApplicationType;
    struct Case {
        Type type;
        const char* path;
        doz::Files::FileType fileType;
    };
    for (const Case& c : {Case{Type::iOS, "", doz::Files::FileType::Local},
                          Case{Type::Desktop, ".brisora/", doz::Files::FileType::External},
                          Case{Type::WebGL, "", doz::Files::FileType::Internal},
                          Case{Type::Android, "", doz::Files::FileType::Local}}) {
        doz::backends::headless::HeadlessApplicationConfiguration configuration;
        configuration.type = c.type;
        GameTestBed host(PackagedFiles{}, configuration);
        SCOPED_TRACE(doz::utils::enumName(c.type));
        EXPECT_EQ(Zindo::getStoragePath(), c.path);
        const std::optional<doz::files::FileHandle> file = Zindo::getStorageFileHandle("history.json");
        ASSERT_TRUE(file.has_value());
        EXPECT_EQ(file->type(), c.fileType);
        EXPECT_EQ(file->path(), "history.json");
    }
}

}  // namespace
}  // namespace brisora::global
