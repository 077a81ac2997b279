#pragma once

#include <memory>

#include "doz/Net.h"
#include "doz/utils/Disposable.h"

namespace doz::net {

class Socket;
struct SocketHints;

/// A listening TCP socket. dispose() closes it.
class ServerSocket : public utils::Disposable {
public:
    virtual Net::Protocol getProtocol() = 0;
    /// Waits for a client and returns its connection with `hints` applied (null: none); the
    /// caller owns it.
    virtual std::unique_ptr<Socket> accept(const SocketHints* hints) = 0;
};

}  // namespace doz::net
