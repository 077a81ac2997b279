// Feeds arbitrary bytes to the reader of the game history file, as the game reads
// "history.json" at its start. No input may escape as anything but the reader's own failure; a
// history it reads must write back to text that reads as the same history.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "brisora/History.h"
#include "doz/utils/SerializationException.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    brisora::History history;
    try {
        history = brisora::History::parse(text);
    } catch (const doz::utils::SerializationException&) {
        return 0;
    }
    const std::string written = history.toJson();
    brisora::History::Reading reading;
    const brisora::History again = brisora::History::parse(written, &reading);
    if (reading.skippedEntries != 0 || again.toJson() != written) std::abort();
    return 0;
}
