/*
 * Builds a folder of packaged files for each test, loads it through the theme manager, and checks
 * which themes survive, their order, and which one becomes current. The tests write pictures and
 * themes.json first, then start the bed, set the stored theme name and call load. Pictures are
 * told apart by their side length alone, so the widths in the assertions name the file that was
 * used. Dropped themes and fallbacks are checked through log lines as well as through the manager.
 */
#include "brisora/global/ThemeManager.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Theme.h"
#include "brisora/global/Zindo.h"
#include "brisora/support/GameGL.h"
#include "brisora/support/GameTestBed.h"
#include "doz/Doz.h"
#include "doz/backends/headless/HeadlessGraphics.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/G2DTestSupport.h"
#include "doz/utils/Exceptions.h"
#include "support/TempFolder.h"

namespace brisora::global {
namespace {

using doz::support::TempFolder;
using gamesettings::Settings;
using testsupport::GameTestBed;

/// A packaged-files folder with a themes file and theme folders made per test; the manager and
/// its textures go before the bed's GL.
class ThemeManagerTest : public ::testing::Test {
protected:
    // The shared logo is 5 wide and the shared dice holder 6, so a fallback to them shows in the
    // width.
    void SetUp() override {
        TempFolder::makeFolder(root / "themes");
        TempFolder::makeFolder(root / "images");
        picture("images/logo.png", 5);
        picture("images/dice_holder.png", 6);
    }
    // The order matters: the manager's textures must be released while the bed's GL still exists.
    void TearDown() override {
        ThemeManager::unInitialize();
        bed.reset();
    }

    /// A square picture of that side.
    void picture(const std::string& path, int32_t side) {
        doz::graphics::g2d::testing::writePng(root / path, side, side, [](int32_t, int32_t) { return -1; });
    }
    /// A theme folder holding the named pictures, each of its own side (2, 3, ...).
    void themeFolder(const std::string& folder, const std::vector<std::string>& files) {
        // For preview, background and logo, in that order, the sides are 2, 3 and 4. Reordering a
        // list of names therefore changes the widths a test must expect.
        TempFolder::makeFolder(root / folder);
        int32_t side = 2;
        for (const std::string& file : files) picture(folder + "/" + file, side++);
    }
    void themesFile(const std::string& json) { TempFolder::writeFile(root / "themes/themes.json", json); }

    // Gives one entry for the themes list. The path is relative to the themes folder, so "a"
    // stands for themes/a.
    static std::string record(const std::string& name, const std::string& path, int32_t sort) {
        return R"({"nkey": "THEME_)" + name + R"(", "name": ")" + name + R"(", "path": ")" + path +
               R"(", "item": "", "sort": )" + std::to_string(sort) + "}";
    }

    // The function returns a value, so it cannot use the ASSERT macros; callers check HasFailure
    // right after it instead. The default size is taller than wide, which means portrait.
    GameTestBed& start(int32_t width = 600, int32_t height = 1000) {
        doz::backends::headless::HeadlessApplicationConfiguration configuration;
        configuration.width = width;
        configuration.height = height;
        bed = std::make_unique<GameTestBed>(root.path(), configuration);
        EXPECT_TRUE(testsupport::useHeadlessGL());
        return *bed;
    }

    // Keeps the manager's own order, so comparing the result checks sorting and filtering at once.
    static std::vector<std::string> names() {
        std::vector<std::string> found;
        for (const auto& theme : ThemeManager::getInstance().getThemes()) found.push_back(theme->getName());
        return found;
    }

    // Declared before the bed, so the folder is removed only after the bed that reads from it is
    // gone.
    TempFolder root;
    std::unique_ptr<GameTestBed> bed;
};

// The sides come out as 2 for the preview, 3 and 4 for the backgrounds, 5 for the logo and 6 for
// the dice holder.
const std::vector<std::string> fullThemeFiles{"preview.png", "background_port.png", "background_land.png", "logo.png",
                                         "dice_holder.png"};

// A and D share sort 1 and stand in the file in that order, after C. The sort must be stable to
// give A, D, B, C.
TEST_F(ThemeManagerTest, ThemesAreSortedByOrderKeepingFileOrderAmongEquals) {
    for (const char* folder : {"c", "a", "b", "d"}) themeFolder(std::string("themes/") + folder, fullThemeFiles);
    // The outer keys and the default name have no quotes, so this also needs the parser to accept
    // that looser form.
    themesFile(R"({default: A, themes: [)" + record("C", "c", 3) + "," + record("A", "a", 1) + "," +
               record("B", "b", 2) + "," + record("D", "d", 1) + "]}");
    start();
    ASSERT_FALSE(HasFailure());
    // B is neither the default nor the first by order, so only the stored name can lead to it.
    Settings::theme = "B";
    ThemeManager::getInstance().load();
    EXPECT_EQ(names(), (std::vector<std::string>{"A", "D", "B", "C"}));
    ASSERT_NE(Zindo::getTheme(), nullptr);
    EXPECT_EQ(Zindo::getTheme()->getName(), "B");
    const auto& first = ThemeManager::getInstance().getThemes().front();
    EXPECT_TRUE(first->isDefault());
    EXPECT_EQ(first->getPath(), "themes/a");
    EXPECT_EQ(first->getNameKey(), "THEME_A");
    EXPECT_EQ(first->toString(), "Theme[name=A,path=themes/a]");
    EXPECT_TRUE(first->getInfo().internal);
    EXPECT_EQ(bed->log().count("INFO Theme: B"), 1);
}

// The default B has the higher sort, which keeps the two fallbacks apart: an unknown name must
// give A and an empty one B.
TEST_F(ThemeManagerTest, AStoredNameThatIsGoneGivesTheFirstThemeByOrderAndNoNameTheDefault) {
    for (const char* folder : {"a", "b"}) themeFolder(std::string("themes/") + folder, fullThemeFiles);
    themesFile(R"({"default": "B", "themes": [)" + record("B", "b", 2) + "," + record("A", "a", 1) + "]}");
    start();
    ASSERT_FALSE(HasFailure());
    Settings::theme = "Gone";
    ThemeManager::getInstance().load();
    EXPECT_EQ(Zindo::getTheme()->getName(), "A") << "the first by sort order, not the default";
    EXPECT_EQ(bed->log().count("ERRO Theme 'Gone' not found!"), 1);
    // No stored name at all: the default theme too, never none.
    Settings::theme.clear();
    ThemeManager::getInstance().load();
    EXPECT_EQ(Zindo::getTheme()->getName(), "B");
    // The log is not cleared between the two loads, so this counts one line over both.
    EXPECT_EQ(bed->log().count("ERRO No themes!"), 1);
}

// The missing name is both the default and the stored one, so each lookup logs its own error
// before A is taken by its sort of 1.
TEST_F(ThemeManagerTest, WithoutTheDefaultThemeTheFirstThemeIsTheFallback) {
    for (const char* folder : {"a", "b"}) themeFolder(std::string("themes/") + folder, fullThemeFiles);
    themesFile(R"({"default": "Blue", "themes": [)" + record("B", "b", 2) + "," + record("A", "a", 1) + "]}");
    start();
    ASSERT_FALSE(HasFailure());
    Settings::theme = "Blue";
    ThemeManager::getInstance().load();
    EXPECT_EQ(Zindo::getTheme()->getName(), "A");
    EXPECT_EQ(bed->log().count("ERRO Default theme not found: Blue"), 1);
    EXPECT_EQ(bed->log().count("ERRO Theme 'Blue' not found!"), 1);
}

TEST_F(ThemeManagerTest, AThemeOfPreviewBackgroundAndLogoOnlyUsesOneBackgroundAndTheDefaultHolder) {
    themeFolder("themes/min", {"preview.png", "background.png", "logo.png"});
    // The spare background.png is 5 wide here. That width would show up if it were preferred to
    // the pictures made for an orientation.
    themeFolder("themes/two", {"preview.png", "background_port.png", "background_land.png", "background.png"});
    themesFile(R"({"default": "Min", "themes": [)" + record("Min", "min", 1) + "," + record("Two", "two", 2) + "]}");
    start(600, 1000);
    ASSERT_FALSE(HasFailure());
    Settings::theme = "Min";
    ThemeManager& manager = ThemeManager::getInstance();
    manager.load();
    const auto minimal = manager.getTheme("Min");
    const auto two = manager.getTheme("Two");
    // The cast holds because the bed runs on the headless backend. It is needed to change the size
    // in the middle of the test.
    auto* graphics = static_cast<doz::backends::headless::HeadlessGraphics*>(doz::Doz::graphics);
    // Both portrait backgrounds are fetched before the size changes, since the choice depends on
    // the orientation at the time of the call.
    const auto portrait = minimal->getBackground();
    const auto twoPortrait = two->getBackground();
    graphics->setSize(1000, 600, 1000, 600);
    EXPECT_EQ(minimal->getBackground(), portrait) << "background.png in both orientations";
    EXPECT_EQ(portrait->getWidth(), 3);
    EXPECT_EQ(twoPortrait->getWidth(), 3) << "background_port.png";
    EXPECT_EQ(two->getBackground()->getWidth(), 4) << "background_land.png";
    // The theme itself reports no holder; falling back to the shared picture is the manager's
    // work.
    EXPECT_EQ(minimal->getDiceHolder(), nullptr);
    // A width of 5 would mean the shared logo was taken instead.
    EXPECT_EQ(manager.getLogo()->getWidth(), 4) << "the theme's own logo";
    const auto holder = manager.getDiceHolder();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->getWidth(), 6) << "images/dice_holder.png";
    EXPECT_EQ(manager.getDiceHolder(), holder) << "loaded once";
    EXPECT_EQ(holder->getMinFilter(), doz::graphics::TextureFilter::Linear);
}

// Each bad theme fails in its own way and sorts before Good, so a wrongly kept one would appear in
// the names. The folder of Missing is never made.
TEST_F(ThemeManagerTest, ThemesWithoutPreviewOrBackgroundOrWithBrokenPicturesAreLeftOut) {
    themeFolder("themes/good", fullThemeFiles);
    themeFolder("themes/nopreview", {"background.png"});
    themeFolder("themes/nobackground", {"preview.png"});
    themeFolder("themes/broken", {"background.png"});
    TempFolder::writeFile(root / "themes/broken/preview.png", "not a picture");
    themesFile(R"({"default": "Good", "themes": [)" + record("NoPreview", "nopreview", 1) + "," +
               record("NoBackground", "nobackground", 2) + "," + record("Broken", "broken", 3) + "," +
               record("Missing", "missing", 4) + "," + record("Good", "good", 5) + "]}");
    start();
    ASSERT_FALSE(HasFailure());
    // The stored name belongs to a theme that gets left out, so the choice must fall on one that
    // was kept.
    Settings::theme = "Broken";
    ThemeManager::getInstance().load();
    EXPECT_EQ(names(), std::vector<std::string>{"Good"});
    EXPECT_EQ(Zindo::getTheme()->getName(), "Good");
    EXPECT_EQ(bed->log().count("WARN No preview: NoPreview"), 1);
    EXPECT_EQ(bed->log().count("WARN No background: NoBackground"), 1);
    // The unreadable file gives two lines: the load error for the picture, and then the same
    // warning as for an absent preview.
    EXPECT_EQ(bed->log().count("WARN No preview: Broken"), 1);
    EXPECT_EQ(bed->log().count("ERRO Theme image could not be loaded: themes/broken/preview.png"), 1);
    EXPECT_EQ(bed->log().count("WARN No preview: Missing"), 1);
}

// Six of the paths are refused from their text alone. The two that go through links look like
// ordinary folder names and are caught only when a picture is about to be opened.
TEST_F(ThemeManagerTest, ThemeFoldersOutsideTheThemesFolderAreNeverOpened) {
    themeFolder("themes/good", fullThemeFiles);
    // This is a complete theme, so nothing but its place can keep it out of the list.
    themeFolder("outside", fullThemeFiles);
    // Must exist so that inner/../../outside really leads to the outside folder on disk.
    themeFolder("themes/inner", fullThemeFiles);
    // A link inside the packaged files that leads out of the themes folder.
    ASSERT_EQ(::symlink((root / "outside").c_str(), (root / "themes/linked").c_str()), 0);
    // A link to a picture outside, inside an ordinary theme folder.
    themeFolder("themes/picturelink", {"background.png"});
    ASSERT_EQ(::symlink((root / "outside/preview.png").c_str(), (root / "themes/picturelink/preview.png").c_str()), 0);
    struct Case {
        const char* name;
        const char* path;
    };
    const std::vector<Case> unsafe{{"Up", "../outside"},      {"Absolute", "/etc"},   {"Deep", "inner/../../outside"},
                                   {"Dots", ".."},            {"Back", "..\\outside"}, {"Here", "."},
                                   {"Linked", "linked"},      {"PictureLink", "picturelink"}};
    // Good gets sort 9 and the others 1, so any of them that was let in would come first.
    std::string json = R"({"default": "Good", "themes": [)" + record("Good", "good", 9);
    for (const Case& c : unsafe) {
        json += "," + std::string(R"({"name": ")") + c.name + R"(", "path": ")" + c.path + R"(", "sort": 1})";
    }
    // Escaped for JSON: the back-slash.
    std::string escaped;
    // The path holds one back-slash, which a JSON string needs doubled. Escaping the whole text
    // works because no other back-slash occurs in it.
    for (char ch : json) escaped += ch == '\\' ? std::string("\\\\") : std::string(1, ch);
    themesFile(escaped + "]}");
    start();
    ASSERT_FALSE(HasFailure());
    Settings::theme = "Up";
    ThemeManager::getInstance().load();
    EXPECT_EQ(names(), std::vector<std::string>{"Good"});
    EXPECT_EQ(Zindo::getTheme()->getName(), "Good");
    for (const char* name : {"Up", "Absolute", "Deep", "Dots", "Back", "Here"}) {
        EXPECT_EQ(bed->log().count(std::string("ERRO Theme '") + name + "' left out."), 1) << name;
    }
    EXPECT_EQ(bed->log().count("ERRO Theme image outside the themes folder: themes/linked/preview.png"), 1);
    EXPECT_EQ(bed->log().count("ERRO Theme image outside the themes folder: themes/picturelink/preview.png"), 1);
}

TEST_F(ThemeManagerTest, AFileWithoutAValidThemeStopsTheStartWithNoThemes) {
    themeFolder("themes/a", fullThemeFiles);
    // The null entry must stay first: it tests a missing file, and themes.json remains on disk
    // once a later round has written it. The cast gives all entries one type, which the braced
    // list needs.
    for (const char* content :
         {static_cast<const char*>(nullptr), "{ not json", "[]", R"({"default": "A", "themes": {"name": "A"}})",
          R"({"default": "A", "themes": [{"name": "A", "path": "a"}]})", R"({"default": "A", "themes": []})"}) {
        if (content != nullptr) themesFile(content);
        start();
        ASSERT_FALSE(HasFailure());
        EXPECT_THROW(ThemeManager::getInstance().load(), doz::utils::IllegalStateException)
            << (content ? content : "no file");
        EXPECT_EQ(bed->log().count("ERRO No themes!"), 1) << (content ? content : "no file");
        EXPECT_EQ(Zindo::getTheme(), nullptr);
        // Done in each round, as in TearDown. Without the reset, the next start would build its
        // bed while the old one was still alive.
        ThemeManager::unInitialize();
        bed.reset();
    }
}

TEST_F(ThemeManagerTest, AThemeBroughtByADataImportIsTakenAndSaved) {
    for (const char* folder : {"blue", "green"}) themeFolder(std::string("themes/") + folder, fullThemeFiles);
    themesFile(R"({"default": "Blue", "themes": [)" + record("Blue", "blue", 1) + "," + record("Green", "green", 2) +
               "]}");
    nubo::wrappers::LinuxPlatformHelper::Configuration helperConfiguration;
    helperConfiguration.version = nubo::core::common::Version(2, 3, 4, 5);
    start();
    ASSERT_FALSE(HasFailure());
    // Must come before load, since the version saved with an imported theme is the one this helper
    // reports.
    bed->installHelper(helperConfiguration);
    Settings::dataJustMigrated = true;
    // Green is not the default theme. That is what sets this import apart from the second half of
    // the test.
    Settings::theme = "Green";
    ThemeManager::getInstance().load();
    EXPECT_EQ(Zindo::getTheme()->getName(), "Green");
    ASSERT_TRUE(Settings::themeChangedVersion.has_value());
    EXPECT_EQ(*Settings::themeChangedVersion, nubo::core::common::Version(2, 3, 4, 5));
    EXPECT_EQ(Settings::theme, "Green");

    // "Blue" after an import is looked up as usual: nothing is stored.
    Settings::themeChangedVersion.reset();
    Settings::theme = "Blue";
    ThemeManager::getInstance().load();
    EXPECT_EQ(Zindo::getTheme()->getName(), "Blue");
    // The value was cleared before this load, so finding it still empty proves that the load
    // stored no version.
    EXPECT_FALSE(Settings::themeChangedVersion.has_value());
}

}  // namespace
}  // namespace brisora::global
