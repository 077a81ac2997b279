/*
 * Carries a host and a list of ports back to the caller; both optionals are empty on a new object
 * and are filled from the body under status OK, so check them before use.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "nubo/core/common/ServiceAddress.h"
#include "nubo/core/packets/GeneralResponse.h"

namespace nubo::core::general {

/// The address of a platform service.
class ServiceAddressResponse : public packets::GeneralResponse {
public:
    ServiceAddressResponse() : GeneralResponse(enums::GeneralRequestType::ServiceAddress) {}

    std::optional<std::string> host;
    std::optional<std::vector<common::ServiceAddress>> ports;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::general
