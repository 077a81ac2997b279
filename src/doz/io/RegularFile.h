#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace doz::io {

/// What reading a small regular file gave: its bytes, or why there are none.
struct RegularFileContents {
    enum class Outcome { Read, Missing, TooLarge, Unreadable };
    Outcome outcome = Outcome::Unreadable;
    std::vector<uint8_t> data;
    /// Unless Read, the reason in plain words, to follow the file's name in a message: "does not
    /// exist", "is a directory", "is a pipe", "is a device", "is a socket", "is larger than 64 KiB"
    /// or "cannot be read: " and the system's reason.
    std::string problem;
};

/// Reads the regular file at `path` (links followed) whole, when it holds at most `maxBytes`.
/// Anything else is refused without waiting on it or reading it: a pipe with no writer, a device
/// that never ends, a directory. A file whose size is above `maxBytes` is refused before a byte is
/// read, and one that grows past it while it is read is refused there; a read error (an I/O
/// error) is Unreadable. Any thread; nothing is thrown.
RegularFileContents readRegularFile(const std::string& path, int64_t maxBytes);

/// Moves what stands at `path` (a link itself, never what it names) to the first free name of
/// `path` + ".corrupt", ".corrupt.1", ".corrupt.2", ..., so that a store that cannot read its
/// file starts anew and loses nothing: the name it took, or nullopt when it cannot be moved
/// (`problem`, when given, then says why in plain words). Nothing already there is replaced.
std::optional<std::string> keepAside(const std::string& path, std::string* problem = nullptr);

/// "64 KiB", "1 MiB", "300 bytes": a size limit as a message shows it.
std::string sizeText(int64_t bytes);

}  // namespace doz::io
