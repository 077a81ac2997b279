#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "doz/scenes/scene2d/ui/WidgetGroup.h"

namespace doz::graphics::g2d {
class TextureRegion;
}
namespace doz::scenes::scene2d::ui {
class Image;
class Label;
}  // namespace doz::scenes::scene2d::ui
namespace doz::scenes::scene2d::utils {
class TextureRegionDrawable;
}

namespace brisora::ui::widgets::lobby {

/// The versus panel a level popup shows while a match is being found: the local player on the left
/// and the opponent on the right, each a rank picture over the name, a large "VS" between them and
/// a state text above. Sized by its owner; no logic, timers or listeners. Made with create().
/// Render thread only.
class MatchingWidget : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    /// The gap on each side of "VS".
    static constexpr float VERSUS_GAP = 6;

    MatchingWidget();
    ~MatchingWidget() override;
    /// The local player from the current user (unknown without one), the opponent unknown.
    static std::shared_ptr<MatchingWidget> create();

    void layout() override;

    /// A rank of -1 shows the unknown-player picture; any other rank outside 0 to 7 rank 0.
    virtual void setLocalPlayerInfo(int32_t rank, const std::string& name);
    virtual void setOnlinePlayerInfo(int32_t rank, const std::string& name);
    /// The already translated state text.
    virtual void setMatchStateText(const std::string& text);

    doz::scenes::scene2d::ui::Label& getMatchStateLabel() const { return *lblMatchState; }
    doz::scenes::scene2d::ui::Label& getVersusLabel() const { return *lblVersus; }
    doz::scenes::scene2d::ui::Image& getPlayerImage(int32_t side) const { return side == 1 ? *imgPlayer1 : *imgPlayer2; }
    doz::scenes::scene2d::ui::Label& getPlayerLabel(int32_t side) const { return side == 1 ? *lblPlayer1 : *lblPlayer2; }

    /// The rank picture of a rank: rank 0's for any rank outside the pictures.
    static std::shared_ptr<doz::graphics::g2d::TextureRegion> getPlayerRankTextureRegion(int32_t rank);

private:
    void build();
    static void setPlayerInfo(doz::scenes::scene2d::ui::Image& image, doz::scenes::scene2d::ui::Label& label,
                              int32_t rank, const std::string& name);

    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblMatchState, lblVersus, lblPlayer1, lblPlayer2;
    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgPlayer1, imgPlayer2;
};

}  // namespace brisora::ui::widgets::lobby
