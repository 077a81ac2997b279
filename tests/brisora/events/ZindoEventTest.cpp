/*
 * Checks the text each kind of event gives of itself: plain events print their tag, while the
 * theme and language events print their own name and the value they carry. The listeners in the
 * dispatcher tests record this same text.
 */
#include "brisora/events/ZindoEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "brisora/events/LanguageChangeEvent.h"
#include "brisora/events/PlainEvents.h"
#include "brisora/events/ThemeChangeEvent.h"
#include "brisora/global/Theme.h"

namespace brisora::events {
namespace {

TEST(ZindoEventTest, TheTextFormIsTheTagSaveForTheThemeAndTheLanguage) {
    global::ThemeInfo info;
    info.name = "Blue";
    info.path = "themes/blue";
    const auto blue = std::make_shared<global::Theme>(info);
    // The tag is not always the class name, as HistoryChanged shows, and a theme event without a
    // theme prints the word null instead of failing.
    const std::pair<std::string, std::string> cases[] = {
        {UserChangeEvent().toString(), "ZindoEvent[type=UserChange]"},
        {HistoryChangeEvent().toString(), "ZindoEvent[type=HistoryChanged]"},
        {ThemeChangeEvent(blue).toString(), "ThemeChangeEvent[theme=Theme[name=Blue,path=themes/blue]]"},
        {ThemeChangeEvent(nullptr).toString(), "ThemeChangeEvent[theme=null]"},
        {LanguageChangeEvent(enums::Language::French).toString(), "LanguageChangeEvent[language=Fran\u00E7ais]"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
    // Through the base, as the dispatcher's listeners log it.
    const std::unique_ptr<ZindoEvent> event = std::make_unique<ThemeChangeEvent>(blue);
    // The call must reach the derived version through the base pointer.
    EXPECT_EQ(event->toString(), "ThemeChangeEvent[theme=Theme[name=Blue,path=themes/blue]]");
}

}  // namespace
}  // namespace brisora::events
