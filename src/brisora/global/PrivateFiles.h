#pragma once

#include <string_view>

namespace doz::files {
class FileHandle;
}

namespace brisora::global {

/// Who may read a file the game writes to its storage.
enum class FileAccess {
    /// As any new file of the process (the umask decides).
    Shared,
    /// The user only (mode 0600), from before the first byte is written: for credentials.
    OwnerOnly,
};

/// Replaces the file whole or not at all (an AtomicFileOutputStream), creating its folders.
/// Packaged files (Classpath, Internal) are never written. Failures raise doz::io::IOException or
/// doz::utils::RarIvedeziZeredoruv; the old file is then as it was.
void writeWholeFile(const doz::files::FileHandle& file, std::string_view content, FileAccess access);

}  // namespace brisora::global
