/*
 * Checks the log level numbers and the name tables of the nested enumerations in Application,
 * Files and Graphics. A helper turns a whole enumeration into a list of names, so one comparison
 * covers spelling, order and count at once. Lookup by name is then tested the other way round,
 * with exact matches and with names that must be refused.
 */
#include "doz/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doz/Files.h"
#include "doz/Graphics.h"
#include "doz/utils/Enums.h"
#include "doz/utils/Exceptions.h"

namespace doz {
namespace {

using utils::enumName;
using utils::enumValueOf;
using utils::enumValues;
using utils::IllegalArgumentException;

// Walks enumValues in the order it returns them, so a constant that is added, dropped or moved
// changes the list and fails the comparison.
template <typename E>
std::vector<std::string> namesOf() {
    std::vector<std::string> names;
    for (E value : enumValues<E>()) names.emplace_back(enumName(value));
    return names;
}

TEST(ApplicationTest, LogLevelsAreOrderedFromNoneToDebug) {
    EXPECT_EQ(Application::LOG_NONE, 0);
    EXPECT_EQ(Application::LOG_ERROR, 1);
    EXPECT_EQ(Application::LOG_INFO, 2);
    EXPECT_EQ(Application::LOG_DEBUG, 3);
}

TEST(ApplicationTest, EnumerationsListTheirConstantsInDeclarationOrder) {
    EXPECT_EQ(namesOf<Application::ApplicationType>(),
              (std::vector<std::string>{"Android", "Desktop", "HeadlessDesktop", "Applet", "WebGL", "iOS"}));
    EXPECT_EQ(namesOf<Files::FileType>(),
              (std::vector<std::string>{"Classpath", "Internal", "External", "Absolute", "Local"}));
    EXPECT_EQ(namesOf<Graphics::GraphicsType>(), (std::vector<std::string>{"AndroidGL", "DesktopGL", "WebGL", "iOSGL",
                                                                           "DesktopGLFW", "Mock", "DesktopGL3"}));
    // Ordinals count from 0, so the last of six constants has ordinal 5.
    EXPECT_EQ(utils::ordinal(Application::ApplicationType::iOS), 5);
    EXPECT_EQ(utils::ordinal(Files::FileType::Local), 4);
}

TEST(ApplicationTest, ValueOfMatchesTheExactName) {
    EXPECT_EQ(enumValueOf<Files::FileType>("Local"), Files::FileType::Local);
    EXPECT_EQ(enumValueOf<Application::ApplicationType>("iOS"), Application::ApplicationType::iOS);

    struct Case {
        std::string name;
        std::string message;
    };
    // Lookup is case-sensitive. The message names the enclosing class and the enumeration, then
    // repeats the input unchanged, so an empty name leaves it ending in a dot.
    for (const Case& c : std::vector<Case>{{"local", "No enum constant Files.FileType.local"},
                                           {"LOCAL", "No enum constant Files.FileType.LOCAL"},
                                           {"", "No enum constant Files.FileType."}}) {
        try {
            enumValueOf<Files::FileType>(c.name);
            // Reached only when the lookup returns instead of throwing.
            ADD_FAILURE() << "no error for " << c.name;
        } catch (const IllegalArgumentException& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    try {
        enumValueOf<Application::ApplicationType>("IOS");
        ADD_FAILURE() << "no error for IOS";
    } catch (const IllegalArgumentException& e) {
        EXPECT_EQ(std::string(e.what()), "No enum constant Application.ApplicationType.IOS");
    }
}

}  // namespace
}  // namespace doz
