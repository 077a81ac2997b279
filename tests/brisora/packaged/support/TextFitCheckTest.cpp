// The text check of the screenshot tool: each kind of problem is found on a label made to have
// it, a label that fits is not reported, and the views of the main screen have none in any
// language.

#include "brisora/packaged/support/TextFitCheck.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "brisora/enums/Language.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/ui/screens/MainScreen.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/utils/Enums.h"

namespace brisora::testsupport {
namespace {

using doz::scenes::scene2d::ui::Label;

std::shared_ptr<Label> textFitLabel(ScreenTestBed& bed, const std::string& text, float x, float y, float width, float height) {
    auto label = Label::create(text, std::make_shared<Label::LabelStyle>(global::Assets::font24, std::nullopt));
    label->setBounds(x, y, width, height);
    bed.stage().addActor(label);
    return label;
}

TEST(TextFitCheckTest, FindsEachKindOfProblemAndPassesATextThatFits) {
    ScreenTestBed bed;
    ASSERT_TRUE(bed.ready());
    textFitLabel(bed, "Fits", 20, 20, 200, 40)->setName("fits");
    textFitLabel(bed, "A text far too wide for its label", 20, 80, 60, 40)->setName("wide");
    auto shortened = textFitLabel(bed, "A name far too long to show", 20, 140, 60, 40);
    shortened->setName("shortened");
    shortened->setEllipsis(true);
    auto wrapped = textFitLabel(bed, "Many words that wrap into several lines in a narrow box", 20, 200, 120, 30);
    wrapped->setName("wrapped");
    wrapped->setWrap(true);
    textFitLabel(bed, "Past the edge", bed.stage().getWidth() - 40, 400, 200, 40)->setName("edge");
    textFitLabel(bed, "Glyph \xe4\xb8\xad", 20, 500, 300, 40)->setName("glyph");
    auto hidden = textFitLabel(bed, "A hidden text far too wide", 20, 600, 20, 40);
    hidden->setVisible(false);
    bed.frame();

    const auto problems = findTextProblems(bed.stage());
    std::map<std::string, std::string> found;  // label name -> kinds
    for (const auto& problem : problems) {
        const std::string name = problem.where.substr(problem.where.rfind(' ') + 1);
        found[name] += (found[name].empty() ? "" : ", ") + problem.kind;
    }
    EXPECT_EQ(found, (std::map<std::string, std::string>{{"wide", "overflows"},
                                                         {"shortened", "shortened"},
                                                         {"wrapped", "cut"},
                                                         {"edge", "off screen"},
                                                         {"glyph", "missing glyphs"}}))
        << describe(problems);
    for (const auto& problem : problems) {
        if (problem.kind == "missing glyphs") {
            EXPECT_EQ(problem.text, "\xe4\xb8\xad");
        }
    }
}

TEST(TextFitCheckTest, TheMainScreenViewsFitTheirTextsInEveryLanguage) {
    ScreenTestBed bed;
    ASSERT_TRUE(bed.ready());
    ui::screens::MainScreen screen(nullptr);
    bed.setScreen(&screen);
    screen.resize(bed.width(), bed.height());
    bed.framesUntil(200, [&] { return screen.isActivated(); }, 0.05f);
    const auto& views = screen.getViews();
    for (const auto language : doz::utils::enumValues<enums::Language>()) {
        if (!enums::isLanguageSupported(language)) continue;
        global::Zindo::changeLanguage(language);
        for (const auto& view : {views.mainMenu, views.mainUser, views.settings, views.statistics, views.instructions}) {
            if (view == nullptr) continue;
            screen.setActiveView(view, false);
            bed.framesUntil(200, [&] { return !screen.isAnimating(); }, 0.05f);
            bed.frames(2, 0.05f);
            const auto problems = findTextProblems(screen.getStage());
            EXPECT_TRUE(problems.empty()) << enums::toStringISO_639_1(language) << ":\n" << describe(problems);
        }
    }
    global::Zindo::changeLanguage(enums::Language::English);
    bed.setScreen(nullptr);
}

}  // namespace
}  // namespace brisora::testsupport
