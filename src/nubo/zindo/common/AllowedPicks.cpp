/*
 * Converts between the map of columns and a nested JSON array whose positions are order ids.
 * Reading first seeds the map with the known orders, then fills their lists while walking the
 * array; writing places each list at its id. The codec at the end offers both directions as plain
 * functions over an untyped member pointer.
 */
#include "nubo/zindo/common/AllowedPicks.h"

#include <string>

#include "doz/utils/Json.h"
#include "doz/utils/detail/Throw.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/packets/WireKeys.h"

namespace nubo::zindo::common {

using doz::utils::enumId;
using doz::utils::enumName;
using doz::utils::enumOfId;
using doz::utils::throwIllegalArgumentException;
using doz::utils::Json;
using doz::utils::JsonValue;
using enums::ScoringSequenceOrder;
using nubo::core::logger::Log;

AllowedPicks::AllowedPicks(const JsonValue* value) {
    // Indexing the map inserts an empty list, so a short or absent array still leaves each order
    // present.
    for (ScoringSequenceOrder order : doz::utils::enumValues<ScoringSequenceOrder>()) allowedPicksMap[order];
    if (value == nullptr) return;
    if (!value->isArray()) throwIllegalArgumentException();
    int32_t position = 0;
    for (const JsonValue* column = value->child(); column != nullptr; column = column->next(), ++position) {
        if (!column->isArray()) throwIllegalArgumentException("SSO ID: " + std::to_string(position));
        std::vector<std::optional<int32_t>>& entries = allowedPicksMap[enumOfId<ScoringSequenceOrder>(position)];
        for (const JsonValue* entry = column->child(); entry != nullptr; entry = entry->next()) {
            if (entry->isNull()) {
                // The empty entry holds the field's place, so later ones keep their index: [5,
                // null, 12] becomes 5, nullopt, 12.
                entries.emplace_back();
            } else if (entry->isLong()) {
                entries.emplace_back(entry->asInt());
            } else {
                Log::i("Invalid type: " + std::string(enumName(entry->type())));
                throwIllegalArgumentException("Invalid type");
            }
        }
    }
}

void AllowedPicks::writeJsonValue(Json& json) const {
    std::vector<std::vector<std::optional<int32_t>>> columns;
    for (const auto& [order, entries] : allowedPicksMap) {
        const auto position = static_cast<size_t>(enumId(order));
        // Growing on demand fills gaps: a map holding just id 2 gives three columns, the first two
        // empty.
        if (columns.size() <= position) columns.resize(position + 1);
        columns[position] = entries;
    }
    json.writeValue(columns);
}

namespace {

using core::packets::wire::as;

// The new value is fully built before the assignment, so a parse error leaves the member
// unchanged.
void readPicks(Json&, const JsonValue& value, void* member) { as<AllowedPicks>(member) = AllowedPicks(&value); }
void writePicks(Json& json, const void* member) { as<AllowedPicks>(member).writeJsonValue(json); }
void clearPicks(void* member) { as<AllowedPicks>(member) = AllowedPicks(nullptr); }
// Answers no even for an empty map; it fills two slots of the codec.
bool noPicks(const void*) { return false; }

}  // namespace

constinit const core::packets::WireCodec AllowedPicks::wireCodec{&readPicks, &writePicks, &clearPicks, &noPicks, &noPicks,
                                                                 core::packets::WireCodec::Absent::IsNone};

}  // namespace nubo::zindo::common
