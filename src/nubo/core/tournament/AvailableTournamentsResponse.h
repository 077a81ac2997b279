#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "doz/utils/Enums.h"
#include "nubo/core/packets/KnockoutResponse.h"

namespace nubo::core::tournament {

/// The knockout tournaments on offer; under status OK only.
class AvailableTournamentsResponse : public packets::KnockoutResponse {
public:
    /// One tournament; its three times are required and travel as whole seconds since 1970.
    class Tournament : public packets::WireRecord {
    public:
        std::optional<std::string> id;
        std::optional<std::string> name;
        /// Milliseconds since 1970.
        int64_t scheduledFor = 0;
        /// Milliseconds since 1970: registration opens.
        int64_t regOpenTime = 0;
        /// Milliseconds since 1970: registration closes.
        int64_t regCloseTime = 0;

        static const packets::WireSchema wireSchema;
        const packets::WireSchema& schema() const override { return wireSchema; }
    };

    /// One tournament configuration.
    class TournamentConfig : public packets::WireRecord {
    public:
        /// The kind of a tournament configuration (wire ids 0 to 2).
        enum class TournamentType { Unknown, H2H, Knockout };

        std::optional<std::string> id;
        TournamentType type = TournamentType::Unknown;
        std::optional<std::string> name;
        int32_t entryFee = 0;
        std::optional<std::vector<Tournament>> tournaments;

        static const packets::WireSchema wireSchema;
        const packets::WireSchema& schema() const override { return wireSchema; }
    };

    AvailableTournamentsResponse() : KnockoutResponse(enums::KnockoutRequestType::Available) {}

    std::optional<std::vector<TournamentConfig>> tournamentConfigs;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::tournament

template <>
struct doz::utils::EnumTraits<nubo::core::tournament::AvailableTournamentsResponse::TournamentConfig::TournamentType> {
    static constexpr std::string_view typeName = "AvailableTournamentsResponse.TournamentConfig.TournamentType";
    static constexpr std::array<std::string_view, 3> names{"Unknown", "H2H", "Knockout"};
    static constexpr std::array<int32_t, 3> ids{0, 1, 2};
};
