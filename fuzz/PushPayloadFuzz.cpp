// Feeds arbitrary bytes to the reader of a remote push's payload, as the launcher reads the
// payload that opened the game: read as JSON, then turned into a typed push or none. No input may
// escape as anything but the JSON reader's own refusal.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string_view>

#include "doz/utils/JsonReader.h"
#include "doz/utils/JsonValue.h"
#include "nubo/core/notifications/PushNotification.h"
#include "nubo/core/notifications/PushPayload.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::unique_ptr<doz::utils::JsonValue> payload;
    try {
        payload = doz::utils::JsonReader().parse(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const std::exception&) {
        return 0;  // the platform hands over only payloads it could read
    }
    (void)nubo::core::notifications::readPushPayload(payload.get());
    return 0;
}
