#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "nubo/zindo/enums/ScoringSequenceOrder.h"

namespace doz::utils {
class Json;
class JsonValue;
}  // namespace doz::utils
namespace nubo::core::packets {
struct WireCodec;
}

namespace nubo::zindo::common {

/// What the current player may pick now: for each scoring-sequence order (column), one entry per
/// field of that column in sheet order, holding the score the field would get, or nullopt when
/// the field may not be picked.
///
/// JSON form: an array of arrays, the array at position i holding the entries of the order whose
/// id is i; columns a game lacks are written as empty arrays so the positions stay right.
class AllowedPicks {
public:
    using Map = std::map<enums::ScoringSequenceOrder, std::vector<std::optional<int32_t>>>;

    AllowedPicks() = default;
    explicit AllowedPicks(Map map) : allowedPicksMap(std::move(map)) {}
    /// Reads the JSON form: an absent value gives the three orders with empty lists. A value that
    /// is not an array is an invalid-argument error without message; an element that is not an
    /// array fails with "SSO ID: " + its position; a fourth element fails as no order has id 3;
    /// an entry that is neither an integer nor null is logged "Invalid type: " + its JSON kind and
    /// fails with "Invalid type".
    explicit AllowedPicks(const doz::utils::JsonValue* value);

    /// The map itself; callers read and change it in place.
    Map& getAllowedPicksMap() { return allowedPicksMap; }
    const Map& getAllowedPicksMap() const { return allowedPicksMap; }

    /// Writes the JSON form as the mapper's next value (after a member name, or as an element).
    void writeJsonValue(doz::utils::Json& json) const;

    /// How a record's key carries allowed picks: the JSON form, read by the constructor above; an
    /// absent or null value reads as the three orders with empty lists.
    static const core::packets::WireCodec wireCodec;

private:
    Map allowedPicksMap;
};

}  // namespace nubo::zindo::common
