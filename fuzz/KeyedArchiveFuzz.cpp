// Feeds arbitrary bytes to the keyed archive reader, as the social SDK's stand-in reads a stored
// token archive, and makes the writer archive texts taken from the same bytes. The reader refuses
// bad bytes only with ArchiveError; whatever the writer makes, its own reader reads back to the
// same values, and the writer refuses only with ArchiveError.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/objects/KeyedArchive.h"

namespace {

void fuzzKeyedArchiveReader(const std::vector<uint8_t>& bytes) {
    try {
        const platform::objects::KeyedUnarchiver decoder(bytes);
        if (decoder.archivedClassName().size() > platform::objects::KeyedArchiver::MAX_ARCHIVE_BYTES) std::abort();
        (void)decoder.decodeString("text");
        (void)decoder.decodeInt64("expires");
        (void)decoder.decodeBool("limited");
        (void)decoder.decodeStringSet("permissions");
    } catch (const platform::objects::ArchiveError&) {
    }
}

// The first byte splits the rest into a class name and a value; the value's bytes also make a
// set of texts, one per byte. Only what is there is archived (an empty value, no entry; the size
// when the first byte is even), so an archive may be a class name alone.
void fuzzKeyedArchiveWriter(const uint8_t* data, size_t size) {
    if (size == 0) return;
    const size_t split = size == 1 ? 0 : static_cast<size_t>(data[0]) * (size - 1) / 255;
    const std::string className(reinterpret_cast<const char*>(data + 1), split);
    const std::string value(reinterpret_cast<const char*>(data + 1 + split), size - 1 - split);
    std::set<std::string> texts;
    for (const char c : value) texts.insert(std::string(static_cast<size_t>(static_cast<unsigned char>(c)) + 1, c));
    const bool withSize = data[0] % 2 == 0;
    platform::objects::KeyedArchiver coder;
    coder.setArchivedClassName(className);
    if (!value.empty()) {
        coder.encodeString("text", value);
        coder.encodeStringSet("permissions", texts);
    }
    if (withSize) coder.encodeInt64("size", static_cast<int64_t>(size));
    std::vector<uint8_t> archive;
    try {
        archive = coder.encodedData();
    } catch (const platform::objects::ArchiveError&) {
        return;
    }
    // An archive the writer made is one its reader takes, whole.
    const platform::objects::KeyedUnarchiver decoder(archive);
    const auto expectedText = value.empty() ? std::nullopt : std::optional<std::string>(value);
    const auto expectedTexts = value.empty() ? std::nullopt : std::optional<std::set<std::string>>(texts);
    const auto expectedSize = withSize ? std::optional<int64_t>(static_cast<int64_t>(size)) : std::nullopt;
    if (decoder.archivedClassName() != className || decoder.decodeString("text") != expectedText ||
        decoder.decodeInt64("size") != expectedSize || decoder.decodeStringSet("permissions") != expectedTexts) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzKeyedArchiveReader(std::vector<uint8_t>(data, data + size));
    fuzzKeyedArchiveWriter(data, size);
    return 0;
}
