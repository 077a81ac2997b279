#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "doz/math/Rectangle.h"
#include "doz/utils/Enums.h"

namespace brisora::ui::widgets::game {

/// The motion state of one die of the table: at rest, flying into the cup (then hidden in it),
/// thrown from the cup onto the board, flying into its holder, or back out of it.
enum class DiceMoveState { NONE, SHAKE, THROW, HOLD, UNHOLD };

/// The geometry of the table's dice that needs no widget: the order in which dice were put into
/// holders, the holder column, resting angles, and the random non-overlapping places of thrown
/// dice on the board beside the score sheet. The random source is injected (a uniform generator
/// over [0, 1)), so places are exact in tests. Render thread only.
class DiceBoard {
public:
    using Rectangle = doz::math::Rectangle;
    /// Uniform over [0, 1).
    using Random = std::function<float()>;

    /// Where a die lies on the board: its lower-left corner as fractions of the stage.
    struct Place {
        float x = 0;
        float y = 0;
    };

    /// The holder column: slot k stands at (x, slotY[k]) with sides `side`.
    struct HolderColumn {
        float pitch = 0;
        float side = 0;
        float x = 0;
        std::vector<float> slotY;
    };

    static constexpr float HOLDERS_SPACING = 0;
    static constexpr float HOLDERS_OFFSET_TOP = 10;
    static constexpr float HOLDERS_OFFSET_BOTTOM = 20;
    static constexpr float HOLDERS_OFFSET_RIGHT = 0;
    /// The largest holder side.
    static constexpr float MAX_HOLDER_SIDE = 140;
    /// Attempts of the random placement, and draws per die in each.
    static constexpr int32_t RANDOM_ATTEMPTS = 10;
    static constexpr int32_t RANDOM_DRAWS = 200;

    /// `diceCount` held-die slots, all empty (-1).
    explicit DiceBoard(int32_t diceCount);

    // Held-die slots: slot k holds the index of the k-th die put into a holder, or -1.

    void clearHeldDieIndices();
    /// Removes the die first, then writes it into the first empty slot; nothing when none is free.
    void addHeldDieIndex(int32_t index);
    void removeHeldDieIndex(int32_t index);
    bool isDieIndexHeld(int32_t index) const;
    const std::vector<int32_t>& getHeldDieIndices() const { return heldDieIndices; }

    /// The shown angle of a die with resting code `rotation` at progress t (0 to 1): codes below
    /// 180 turn by the code, codes of 180 and more turn back by code − 180 (shown as 360 − it).
    /// `back` reverses the turn (into a holder).
    static float getDiceRotation(float rotation, float t, bool back = false);

    /// The holder column of `diceCount` dice between the roll button's top `rollTop` and the
    /// column's upper limit `top`, at the right edge of a table `tableWidth` wide.
    static HolderColumn layoutHolders(float top, float rollTop, float tableWidth, int32_t diceCount);

    /// The free span right of the score sheet narrowed to 1.8 times the sum of the die sides,
    /// keeping it centred.
    static Rectangle narrowStage(Rectangle stage, float sumOfDieSides);
    /// The band of the stage in which dice may land: 30 % to 95 % of its height.
    static Rectangle getDiceBoard(const Rectangle& stage);
    /// A rectangle whose position is in fractions of the stage, in table units (size kept).
    static Rectangle getRealRect(const Rectangle& fractions, const Rectangle& stage);
    static bool hasCollision(const Rectangle& candidate, const std::vector<Rectangle>& placed, const Rectangle& stage);

    /// Free places for dice of the given sides on the stage: random draws first, a scan from the
    /// top left after RANDOM_ATTEMPTS failed attempts. None when the board cannot hold the dice
    /// (the scan's failure logs "WTF. Positions not found!!!").
    static std::optional<std::vector<Place>> calculatePositions(const Rectangle& stage, std::span<const float> sides,
                                                                const Random& random);

private:
    std::vector<int32_t> heldDieIndices;
};

}  // namespace brisora::ui::widgets::game

template <>
struct doz::utils::EnumTraits<brisora::ui::widgets::game::DiceMoveState> {
    static constexpr std::string_view typeName = "GameWidget.DiceMoveState";
    static constexpr std::array<std::string_view, 5> names{"NONE", "SHAKE", "THROW", "HOLD", "UNHOLD"};
};
