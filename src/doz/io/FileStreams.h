#pragma once

#include <cstdint>
#include <string>

#include "doz/io/InputStream.h"
#include "doz/io/OutputStream.h"

namespace doz::io {

/// Reads a file of the file system. Opening a missing or unreadable file raises IOException. The
/// open never waits: a pipe that no one writes to reads as ended.
class FileInputStream : public InputStream {
public:
    explicit FileInputStream(const std::string& path);
    ~FileInputStream() override;
    FileInputStream(const FileInputStream&) = delete;
    FileInputStream& operator=(const FileInputStream&) = delete;

    using InputStream::read;
    int32_t read(std::span<uint8_t> buffer, int32_t offset, int32_t count) override;
    int32_t available() override;
    int64_t skip(int64_t count) override;
    void close() override;

private:
    int fd = -1;
};

/// Writes a file of the file system, created when missing (mode 0644 less the umask), truncated
/// unless `append`. Every write failure (a full disk included) raises IOException.
class FileOutputStream : public OutputStream {
public:
    explicit FileOutputStream(const std::string& path, bool append = false);
    ~FileOutputStream() override;
    FileOutputStream(const FileOutputStream&) = delete;
    FileOutputStream& operator=(const FileOutputStream&) = delete;

    using OutputStream::write;
    void write(std::span<const uint8_t> buffer, int32_t offset, int32_t count) override;
    /// Flushes to the device (fsync), so a rename after close publishes complete content.
    void flush() override;
    void close() override;

private:
    int fd = -1;
};

/// Replaces a file whole or not at all: writes go to a new temporary file in the same folder, and
/// close() flushes it to the device and renames it over `path`. A failure anywhere (a full disk,
/// a missing folder) raises IOException and leaves the old file as it was; a stream destroyed
/// without close() discards its temporary file. The temporary file (".name.XXXXXX.atomic") is
/// locked while it is written; opening a stream first removes the temporaries of writers that
/// died in that folder (unlocked, this user's, untouched for ten minutes).
class AtomicFileOutputStream : public OutputStream {
public:
    explicit AtomicFileOutputStream(const std::string& path);
    ~AtomicFileOutputStream() override;
    AtomicFileOutputStream(const AtomicFileOutputStream&) = delete;
    AtomicFileOutputStream& operator=(const AtomicFileOutputStream&) = delete;

    using OutputStream::write;
    void write(std::span<const uint8_t> buffer, int32_t offset, int32_t count) override;
    void close() override;

private:
    std::string path;
    std::string temporaryPath;
    int fd = -1;
    bool closed = false;
};

}  // namespace doz::io
