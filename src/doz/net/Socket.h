#pragma once

#include <string>

#include "doz/utils/Disposable.h"

namespace doz::io {
class InputStream;
class OutputStream;
}  // namespace doz::io

namespace doz::net {

/// A connected TCP socket. One thread may read while one other writes. dispose() closes it.
class Socket : public utils::Disposable {
public:
    virtual bool isConnected() = 0;
    /// The socket's input stream, owned by the socket and valid until it is destroyed.
    virtual io::InputStream& getInputStream() = 0;
    /// The socket's output stream, owned by the socket and valid until it is destroyed.
    virtual io::OutputStream& getOutputStream() = 0;
    /// The remote endpoint as "host:port" ("[v6 address]:port" for IPv6).
    virtual std::string getRemoteAddress() = 0;
};

}  // namespace doz::net
