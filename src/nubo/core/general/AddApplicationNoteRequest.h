#pragma once

#include <optional>
#include <string>

#include "nubo/core/packets/GeneralRequest.h"

namespace nubo::core::general {

/// An application note for the platform's records (the game sends one per stored exception log).
class AddApplicationNoteRequest : public packets::GeneralRequest {
public:
    /// The kind of note ("exception") and its content.
    class Note : public packets::WireRecord {
    public:
        std::optional<std::string> type;
        std::optional<std::string> data;

        static const packets::WireSchema wireSchema;
        const packets::WireSchema& schema() const override { return wireSchema; }
    };

    AddApplicationNoteRequest() : GeneralRequest(enums::GeneralRequestType::AddApplicationNote) {}

    std::optional<Note> note;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::general
