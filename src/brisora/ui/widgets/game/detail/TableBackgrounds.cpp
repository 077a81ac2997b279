/*
 * Makes the table's background drawables from regions in Assets, a new drawable on each call.
 */
#include "brisora/ui/widgets/game/detail/TableBackgrounds.h"

#include "brisora/global/Assets.h"
#include "doz/graphics/g2d/NinePatch.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/scenes/scene2d/utils/NinePatchDrawable.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"

namespace brisora::ui::widgets::game::detail {

std::shared_ptr<doz::scenes::scene2d::utils::Drawable> createBlackBand() {
    return std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(global::Assets::texBlackDot);
}

// Assets must be loaded first, because the region is dereferenced here. The borders keep the
// rounded corners at their own size while the middle stretches.
std::shared_ptr<doz::scenes::scene2d::utils::Drawable> createBlackCard() {
    auto patch = std::make_shared<doz::graphics::g2d::NinePatch>(*global::Assets::texRoundedRectBlack, 10, 10, 10, 10);
    return std::make_shared<doz::scenes::scene2d::utils::NinePatchDrawable>(std::move(patch));
}

}  // namespace brisora::ui::widgets::game::detail
