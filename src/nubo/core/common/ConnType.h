#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::core::common {

/// The transport of a server endpoint; travels by id. The socket transport opens Tcp and TcpSsl.
enum class ConnType { Tcp, TcpSsl, WebSocket, WebSocketTls, Invalid };

}  // namespace nubo::core::common

template <>
struct doz::utils::EnumTraits<nubo::core::common::ConnType> {
    static constexpr std::string_view typeName = "ConnType";
    static constexpr std::array<std::string_view, 5> names{"Tcp", "TcpSsl", "WebSocket", "WebSocketTls", "Invalid"};
    static constexpr std::array<int32_t, 5> ids{0, 1, 2, 3, 4};
};
