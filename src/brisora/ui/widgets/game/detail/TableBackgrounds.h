#pragma once

#include <memory>

namespace doz::scenes::scene2d::utils {
class Drawable;
}

namespace brisora::ui::widgets::game::detail {

/// The portrait background of the table's toasts and panels: the black dot stretched, a plain
/// black band.
std::shared_ptr<doz::scenes::scene2d::utils::Drawable> createBlackBand();
/// The landscape background: the rounded black rectangle as a nine-patch with borders of 10, a
/// black card with rounded corners.
std::shared_ptr<doz::scenes::scene2d::utils::Drawable> createBlackCard();

}  // namespace brisora::ui::widgets::game::detail
