#pragma once

// For fuzz targets whose reader takes a file: one folder per process under TMPDIR, and the
// input written to a file in it before each run.

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace doz::fuzz {

inline void check(bool condition) {
    if (!condition) std::abort();
}

/// The process's folder, made on first use.
inline const std::string& folder() {
    static const std::string path = [] {
        const char* base = getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/dozfuzz.XXXXXX";
        check(mkdtemp(pattern.data()) != nullptr);
        return pattern;
    }();
    return path;
}

/// Writes the bytes to `name` in the folder and returns the file's path.
inline std::string writeInput(const std::string& name, const uint8_t* data, size_t size) {
    const std::string path = folder() + "/" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    check(static_cast<bool>(out));
    return path;
}

/// Whether a path written by a reader lies inside the folder: no ".." component after it.
inline bool insideFolder(const std::string& path) {
    const std::string prefix = folder() + "/";
    if (path.compare(0, prefix.size(), prefix) != 0) return false;
    size_t start = prefix.size();
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace doz::fuzz
