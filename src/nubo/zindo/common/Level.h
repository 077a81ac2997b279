#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "nubo/core/packets/WireRecord.h"
#include "nubo/zindo/enums/ZindoVariation.h"

namespace nubo::zindo::common {

/// One bet level: the stakes it offers and the win/loss multipliers.
class Level : public core::packets::WireRecord {
public:
    /// A stake in chips ("n" on the wire).
    class Bet : public core::packets::WireRecord {
    public:
        int32_t id = 0;
        int32_t value = 0;

        static const core::packets::WireSchema wireSchema;
        const core::packets::WireSchema& schema() const override { return wireSchema; }
        /// "Bet[id=1,value=100]".
        std::string toString() const;

        static void describe(doz::utils::reflect::TypeBuilder<Bet>& t) {
            t.name("com.korvane.nubo.zindo.common.Level$Bet").member();
        }
    };

    /// The condition of a multiplier: a variant (its id under "mod") and a score ("scr").
    class Conditions : public core::packets::WireRecord {
    public:
        // Declared, so that an optional of it is constructible before Level is complete.
        Conditions() {}

        enums::ZindoVariation variation = enums::ZindoVariation::American;
        int32_t score = 0;

        static const core::packets::WireSchema wireSchema;
        const core::packets::WireSchema& schema() const override { return wireSchema; }
        /// "Conditions[variation=Maxi,score=250]".
        std::string toString() const;

        static void describe(doz::utils::reflect::TypeBuilder<Conditions>& t) {
            t.name("com.korvane.nubo.zindo.common.Level$Conditions").member();
        }
    };

    /// Factors applied to a win ("w") and a loss ("l"), with their condition ("c").
    class Multiplier : public core::packets::WireRecord {
    public:
        int32_t id = 0;
        double win = 0;
        double loss = 0;
        std::optional<Conditions> conditions;

        static const core::packets::WireSchema wireSchema;
        const core::packets::WireSchema& schema() const override { return wireSchema; }
        /// "Multiplier[id=2,win=1.5,loss=2.0,Conditions[...]]", "null" for absent conditions.
        std::string toString() const;

        static void describe(doz::utils::reflect::TypeBuilder<Multiplier>& t) {
            t.name("com.korvane.nubo.zindo.common.Level$Multiplier").member();
        }
    };

    int32_t id = 0;
    std::optional<std::vector<Bet>> bets;
    std::optional<std::vector<Multiplier>> multipliers;

    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }

    static void describe(doz::utils::reflect::TypeBuilder<Level>& t) { t.name("com.korvane.nubo.zindo.common.Level"); }
};

}  // namespace nubo::zindo::common
