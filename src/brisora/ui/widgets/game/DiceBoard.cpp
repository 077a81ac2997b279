/*
 * Keeps track of which die occupies which holder slot and does the geometry for the table's dice.
 * Only the slot list is state; the layout and placement functions work from their arguments alone.
 * calculatePositions tries random places first and falls back to a regular sweep, testing each
 * candidate against the board area and the dice already placed. Places are fractions of the stage,
 * while die sides stay in stage units, and getRealRect joins the two.
 */
#include "brisora/ui/widgets/game/DiceBoard.h"

#include <algorithm>
#include <cmath>

#include "nubo/core/logger/Log.h"

namespace brisora::ui::widgets::game {

// Each slot holds a die index, or -1 when free. A negative count gives no slots.
DiceBoard::DiceBoard(int32_t diceCount) : heldDieIndices(static_cast<size_t>(std::max(0, diceCount)), -1) {}

void DiceBoard::clearHeldDieIndices() { std::fill(heldDieIndices.begin(), heldDieIndices.end(), -1); }

void DiceBoard::addHeldDieIndex(int32_t index) {
    // Removing first keeps an index from filling two slots. The die then takes the first free
    // slot: adding 5 to {2, -1, 4} gives {2, 5, 4}. With no free slot, a new index is dropped.
    removeHeldDieIndex(index);
    const auto free = std::find(heldDieIndices.begin(), heldDieIndices.end(), -1);
    if (free != heldDieIndices.end()) *free = index;
}

void DiceBoard::removeHeldDieIndex(int32_t index) {
    // The slot becomes free in place, so the other held dice don't move.
    std::replace(heldDieIndices.begin(), heldDieIndices.end(), index, -1);
}

// Expects a real die index, since -1 would match a free slot.
bool DiceBoard::isDieIndexHeld(int32_t index) const {
    return std::find(heldDieIndices.begin(), heldDieIndices.end(), index) != heldDieIndices.end();
}

float DiceBoard::getDiceRotation(float rotation, float t, bool back) {
    if (rotation < 180) return back ? rotation - rotation * t : rotation * t;
    const float turn = rotation - 180;
    return back ? (360 - turn) + turn * t : 360 - turn * t;
}

DiceBoard::HolderColumn DiceBoard::layoutHolders(float top, float rollTop, float tableWidth, int32_t diceCount) {
    HolderColumn column;
    if (diceCount < 1) return column;
    const auto count = static_cast<float>(diceCount);
    column.pitch = (top - rollTop - HOLDERS_OFFSET_TOP - HOLDERS_OFFSET_BOTTOM) / count - (count - 1) * HOLDERS_SPACING;
    column.side = std::min(MAX_HOLDER_SIDE, column.pitch);
    column.x = tableWidth - column.side - HOLDERS_OFFSET_RIGHT;
    for (int32_t k = 0; k < diceCount; ++k) {
        // Slot 0 is the topmost, and each y is the slot's lower edge.
        column.slotY.push_back(top - HOLDERS_OFFSET_TOP - column.side - static_cast<float>(k) * column.pitch);
    }
    return column;
}

DiceBoard::Rectangle DiceBoard::narrowStage(Rectangle stage, float sumOfDieSides) {
    // At most 1.8 times the summed sides, centred in the old stage: a width of 1000 with sides
    // adding up to 400 becomes 720, and x moves right by 140.
    const float width = std::min(stage.width, 1.8f * sumOfDieSides);
    stage.x += (stage.width - width) / 2;
    stage.width = width;
    return stage;
}

DiceBoard::Rectangle DiceBoard::getDiceBoard(const Rectangle& stage) {
    // Leaves out the lowest 30% and the top 5%: in a stage 1000 high the board spans 300 to 950.
    return {stage.x, stage.y + 0.3f * stage.height, stage.width, 0.65f * stage.height};
}

DiceBoard::Rectangle DiceBoard::getRealRect(const Rectangle& fractions, const Rectangle& stage) {
    // Only x and y are scaled; width and height are already in stage units.
    return {stage.x + fractions.x * stage.width, stage.y + fractions.y * stage.height, fractions.width,
            fractions.height};
}

bool DiceBoard::hasCollision(const Rectangle& candidate, const std::vector<Rectangle>& placed, const Rectangle& stage) {
    const Rectangle real = getRealRect(candidate, stage);
    return std::any_of(placed.begin(), placed.end(),
                       [&](const Rectangle& other) { return real.overlaps(getRealRect(other, stage)); });
}

std::optional<std::vector<DiceBoard::Place>> DiceBoard::calculatePositions(const Rectangle& stageIn,
                                                                           std::span<const float> sides,
                                                                           const Random& random) {
    // The origin is set to zero because the results are fractions, which don't depend on where the
    // stage lies.
    const Rectangle stage(0, 0, stageIn.width, stageIn.height);
    const Rectangle board = getDiceBoard(stage);
    const size_t count = sides.size();
    std::vector<Place> places(count);
    if (count == 0) return places;
    const float maxSide = *std::max_element(sides.begin(), sides.end());
    // Written as negated comparisons so that NaN is refused too, before the divisions below.
    if (!(maxSide > 0) || !(stage.height > 0)) return std::nullopt;
    const float columns = std::floor(board.width / maxSide);
    const float rows = std::floor(board.height / maxSide);
    // Quick capacity test in whole cells of the largest die: a board of 500 by 325 with sides of
    // 90 has 5 * 3 = 15 cells.
    if (columns * rows < static_cast<float>(count)) return std::nullopt;

    const auto fits = [&](const Rectangle& candidate, const std::vector<Rectangle>& placed) {
        return board.contains(getRealRect(candidate, stage)) && !hasCollision(candidate, placed, stage);
    };

    std::vector<Rectangle> placed;
    if (random) {
        for (int32_t attempt = 0; attempt < RANDOM_ATTEMPTS; ++attempt) {
            placed.clear();
            bool allPlaced = true;
            for (size_t i = 0; i < count && allPlaced; ++i) {
                // The candidate is tested at one and a half times its side but stored at its true
                // size, which leaves spare room to its right and above it.
                const float candidateSide = 1.5f * sides[i];
                bool found = false;
                for (int32_t draw = 0; draw < RANDOM_DRAWS && !found; ++draw) {
                    const float x = random();
                    const float y = random();
                    if (!fits(Rectangle(x, y, candidateSide, candidateSide), placed)) continue;
                    places[i] = {x, y};
                    placed.emplace_back(x, y, sides[i], sides[i]);
                    found = true;
                }
                // A die that finds no place ends the attempt, and the next one starts again with
                // an empty board.
                allPlaced = found;
            }
            if (allPlaced) return places;
        }
    }

    placed.clear();
    float x = 0.01f;
    // The sweep starts at the top left, with the largest die's upper edge at 94% of the height,
    // just under the board's top at 95%.
    float y = 1 - maxSide / stage.height - 0.06f;
    for (size_t i = 0; i < count; ++i) {
        while (true) {
            const Rectangle candidate(x, y, sides[i], sides[i]);
            const bool accepted = fits(candidate, placed);
            // The cursor moves on even after a hit and isn't reset between dice, so the next die
            // continues from there, left to right and then down.
            x += 0.02f;
            if (x > 1) {
                x = 0.01f;
                y -= 0.02f;
            }
            if (accepted) {
                places[i] = {candidate.x, candidate.y};
                placed.push_back(candidate);
                break;
            }
            // Checked after acceptance, so a die that fits at the last position still counts.
            if (y < 0) {
                nubo::core::logger::Log::e("WTF. Positions not found!!!");
                return std::nullopt;
            }
        }
    }
    return places;
}

}  // namespace brisora::ui::widgets::game
