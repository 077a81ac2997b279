#pragma once

#include <signal.h>
#include <sys/resource.h>

#include <stdexcept>

namespace doz::support {

/// As on a full disk while it lives: no file of the process may grow past `bytes`, and a write
/// past it fails (EFBIG) instead of ending the process. Everything is put back when it goes.
class FullDisk {
public:
    explicit FullDisk(rlim_t bytes) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        if (::sigaction(SIGXFSZ, &ignore, &previousAction) != 0 || ::getrlimit(RLIMIT_FSIZE, &previousLimit) != 0) {
            throw std::runtime_error("cannot limit the file size");
        }
        const rlimit small{bytes, previousLimit.rlim_max};
        if (::setrlimit(RLIMIT_FSIZE, &small) != 0) {
            ::sigaction(SIGXFSZ, &previousAction, nullptr);
            throw std::runtime_error("cannot limit the file size");
        }
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &previousLimit);
        ::sigaction(SIGXFSZ, &previousAction, nullptr);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    struct sigaction previousAction {};
    rlimit previousLimit{};
};

}  // namespace doz::support
