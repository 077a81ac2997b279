/*
 * Builds a leaderboard row from a nine-patch frame and three labels, then scales them to whatever
 * size the row is given. The constructor stores the entry first and fills the labels through the
 * string getters, which read that stored copy. From then on layout() changes only positions and
 * sizes, so showing another entry takes a new row. The template picks both the frame texture and
 * the column split between name and value.
 */
#include "brisora/ui/widgets/profile/LeaderboardWidgetItem.h"

#include <utility>

#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/widgets/profile/PlainLabelText.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/g2d/NinePatch.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/utils/NinePatchDrawable.h"
#include "doz/utils/Align.h"
#include "doz/utils/JavaNumbers.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::widgets::profile {

LeaderboardWidgetItem::LeaderboardWidgetItem(TemplateType templateType,
                                             std::optional<nubo::core::common::LeaderboardEntry> entry)
    : templateType(templateType), leaderboardEntry(std::move(entry)) {
    namespace ui = doz::scenes::scene2d::ui;
    using doz::scenes::scene2d::Touchable;
    using doz::utils::Align;
    const auto& region = templateType == TemplateType::Small ? global::Assets::texLeaderboardPlayerTemplateSmall
                                                             : global::Assets::texLeaderboardPlayerTemplate;
    imgBackground = ui::Image::create(std::make_shared<doz::scenes::scene2d::utils::NinePatchDrawable>(
        std::make_shared<doz::graphics::g2d::NinePatch>(*region, 20, 20, 20, 20)));
    // Children draw in the order they are added, so the frame must go in before the labels or it
    // would cover them.
    addActor(imgBackground);

    auto style = std::make_shared<ui::Label::LabelStyle>(global::Assets::font24, doz::graphics::Color::WHITE);
    lblRank = ui::Label::create(getRankString(), style);
    lblRank->setAlignment(Align::center);
    lblTitle = ui::Label::create("", style);
    // The label is created empty because setPlainLabelText looks at the font in its style to
    // decide whether the name needs escaping.
    setPlainLabelText(*lblTitle, getNameString());
    lblTitle->setAlignment(Align::left | Align::center);
    // A name wider than its column is shortened with an ellipsis instead of running into the
    // value.
    lblTitle->setEllipsis(true);
    lblValue = ui::Label::create(getValueString(), style);
    lblValue->setAlignment(Align::center);
    for (const auto& label : {lblRank, lblTitle, lblValue}) {
        label->setTouchable(Touchable::disabled);
        addActor(label);
    }
}

std::string LeaderboardWidgetItem::getRankString() const {
    if (!leaderboardEntry) return "";
    return std::to_string(leaderboardEntry->playerRank) + ".";
}

std::string LeaderboardWidgetItem::getNameString() const {
    if (!leaderboardEntry) return "";
    // An entry without a name still gives a row, with its rank and value and an empty name.
    return leaderboardEntry->playerName.value_or("");
}

std::string LeaderboardWidgetItem::getValueString() const {
    if (!leaderboardEntry) return "";
    return global::Zindo::getFormattedNumber(doz::utils::d2l(leaderboardEntry->value));
}

void LeaderboardWidgetItem::layout() {
    WidgetGroup::layout();
    nubo::core::logger::Log::v("Layout");
    const float w = getWidth();
    const float h = getHeight();
    // Both factors are 1 at 429 x 51. In a row 858 wide sx is 2, so the rank column runs from 20
    // to 120.
    const float sx = w / 429;
    const float sy = h / 51;
    imgBackground->setBounds(0, 0, w, h);
    const bool small = templateType == TemplateType::Small;
    lblRank->setBounds(10 * sx, 5 * sy, 50 * sx, 40 * sy);
    // In units of the 429 width, the Small name column spans 65 to 287 and its value 304 to 422;
    // Big has 65 to 250 and 258 to 422. The value column ends at 422 in both.
    lblTitle->setBounds(65 * sx, 5 * sy, (small ? 222 : 185) * sx, 40 * sy);
    lblValue->setBounds((small ? 304 : 258) * sx, 5 * sy, (small ? 118 : 164) * sx, 40 * sy);
}

}  // namespace brisora::ui::widgets::profile
