// The text check of the screenshot tool: each kind of problem (a text too big for its label, off
// the screen, without glyphs, with a word broken, hidden under a picture, over a picture's motif
// or edge, over another text) is found on a label made to have it, a label that reads well is not
// reported, and the views of the main screen have none in any language.

#include "brisora/packaged/support/TextFitCheck.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "brisora/enums/Language.h"
#include "brisora/enums/PlayerType.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/ui/screens/MainScreen.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/utils/Enums.h"

namespace brisora::testsupport {
namespace {

using doz::scenes::scene2d::ui::Image;
using doz::scenes::scene2d::ui::Label;

std::shared_ptr<Label> textFitLabel(ScreenTestBed& bed, const std::string& text, float x, float y, float width, float height) {
    auto label = Label::create(text, std::make_shared<Label::LabelStyle>(global::Assets::font24, std::nullopt));
    label->setBounds(x, y, width, height);
    bed.stage().addActor(label);
    return label;
}

/// Label name -> the kinds of its problems, in the order found.
std::map<std::string, std::string> kindsByLabel(const std::vector<TextProblem>& problems) {
    std::map<std::string, std::string> found;
    for (const auto& problem : problems) {
        const std::string name = problem.where.substr(problem.where.rfind(' ') + 1);
        found[name] += (found[name].empty() ? "" : ", ") + problem.kind;
    }
    return found;
}

TEST(TextFitCheckTest, FindsEachKindOfProblemAndPassesATextThatFits) {
    ScreenTestBed bed;
    ASSERT_TRUE(bed.ready());
    textFitLabel(bed, "Fits", 20, 20, 200, 40)->setName("fits");
    textFitLabel(bed, "A text far too wide for its label", 20, 80, 60, 40)->setName("wide");
    auto shortened = textFitLabel(bed, "A name far too long to show", 20, 140, 60, 40);
    shortened->setName("shortened");
    shortened->setEllipsis(true);
    auto wrapped = textFitLabel(bed, "Many words that wrap into several lines in a narrow box", 20, 760, 120, 30);
    wrapped->setName("wrapped");
    wrapped->setWrap(true);
    textFitLabel(bed, "Past the edge", bed.stage().getWidth() - 40, 400, 200, 40)->setName("edge");
    textFitLabel(bed, "Glyph \xe4\xb8\xad", 20, 500, 300, 40)->setName("glyph");
    auto hidden = textFitLabel(bed, "A hidden text far too wide", 20, 600, 20, 40);
    hidden->setVisible(false);
    bed.frame();

    const auto problems = findTextProblems(bed.stage());
    EXPECT_EQ(kindsByLabel(problems), (std::map<std::string, std::string>{{"wide", "overflows"},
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

std::shared_ptr<Image> textFitPicture(ScreenTestBed& bed, const std::shared_ptr<Image>& image, float x, float y, float width,
                                      float height) {
    image->setBounds(x, y, width, height);
    bed.stage().addActor(image);
    return image;
}

TEST(TextFitCheckTest, FindsTextsRunningIntoPicturesAndOtherTexts) {
    ScreenTestBed bed;
    ASSERT_TRUE(bed.ready());
    using global::Assets;
    // A text on a plain face, and a text with its shadow: both read well.
    textFitPicture(bed, Image::create(Assets::texSwitchOption), 20, 20, 300, 80);
    textFitLabel(bed, "Plain", 60, 30, 200, 60)->setName("plain");
    textFitLabel(bed, "Shadowed", 20, 900, 300, 40)->setName("shadow");
    textFitLabel(bed, "Shadowed", 21, 901, 300, 40)->setName("shadow");
    // A face drawn over a text.
    textFitLabel(bed, "Hidden", 20, 130, 200, 40)->setName("covered");
    textFitPicture(bed, Image::create(Assets::texSwitchOption), 10, 120, 220, 60);
    // A text over the icon a button's picture carries at its left.
    textFitPicture(bed, Image::create(*Assets::texMainButtonOffline), 20, 220, 400, 109);
    textFitLabel(bed, "Over the icon", 30, 250, 360, 50)->setName("icon");
    // A text running off a plate onto the screen's ground.
    textFitPicture(bed, Image::create(Assets::texSwitchOption), 20, 360, 110, 60);
    textFitLabel(bed, "Across the edge", 30, 370, 300, 40)->setName("edge");
    // Two texts over each other.
    textFitLabel(bed, "One text", 20, 460, 300, 40)->setName("first");
    textFitLabel(bed, "Another text", 40, 465, 300, 40)->setName("second");
    // A word wider than its wrapping label.
    auto broken = textFitLabel(bed, "Confidentiality settings", 20, 540, 120, 90);
    broken->setName("broken");
    broken->setWrap(true);
    bed.frame();

    const auto problems = findTextProblems(bed.stage());
    EXPECT_EQ(kindsByLabel(problems), (std::map<std::string, std::string>{{"covered", "covered"},
                                                         {"icon", "over picture"},
                                                         {"edge", "over picture"},
                                                         {"first", "overlaps"},
                                                         {"broken", "word broken"}}))
        << describe(problems);
    for (const auto& problem : problems) {
        if (problem.kind == "overlaps") {
            EXPECT_NE(problem.other.find("Another text"), std::string::npos) << problem.other;
        } else if (problem.kind == "word broken") {
            EXPECT_EQ(problem.text, "Confidentiality");
        } else if (problem.kind == "covered") {
            EXPECT_NE(problem.other.find("Image"), std::string::npos) << problem.other;
        }
    }
}

TEST(TextFitCheckTest, TheMainScreenViewsFitTheirTextsInEveryLanguage) {
    ScreenTestBed bed;
    ASSERT_TRUE(bed.ready());
    const auto screen = bed.showMainScreen();
    const auto& views = screen->getViews();
    // The training set-up with all four seats, a person and the three computer strengths.
    auto& training = gamesettings::Settings::training;
    if (training == nullptr) training = std::make_shared<gamesettings::Settings::TrainingSettings>();
    const auto kept = *training;
    training->numberOfPlayers = 4;
    training->playerTypes = {enums::PlayerType::LocalHuman, enums::PlayerType::LocalBotEasy, enums::PlayerType::LocalBotMedium,
                             enums::PlayerType::LocalBotHard};
    for (const auto language : doz::utils::enumValues<enums::Language>()) {
        if (!enums::isLanguageSupported(language)) continue;
        global::Zindo::changeLanguage(language);
        for (const auto& view :
             {views.mainMenu, views.mainUser, views.training, views.settings, views.statistics, views.instructions}) {
            if (view == nullptr) continue;
            screen->setActiveView(view, false);
            bed.framesUntil(200, [&] { return !screen->isAnimating(); }, 0.05f);
            bed.frames(2, 0.05f);
            const auto problems = findTextProblems(screen->getStage());
            EXPECT_TRUE(problems.empty()) << enums::toStringISO_639_1(language) << ":\n" << describe(problems);
        }
    }
    global::Zindo::changeLanguage(enums::Language::English);
    *training = kept;
    bed.setScreen(nullptr);
}

}  // namespace
}  // namespace brisora::testsupport
