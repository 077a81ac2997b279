/*
 * Reads the compression named in a message and falls back to `none` rather than failing when the
 * message, the member or a known name is absent.
 */
#include "nubo/core/enums/CompressionType.h"

#include "doz/utils/JsonValue.h"
#include "nubo/core/common/Texts.h"

namespace nubo::core::enums {

CompressionType compressionTypeFromString(std::optional<std::string_view> text) {
    return text && common::equalsIgnoreCase(*text, "zlib") ? CompressionType::zlib : CompressionType::none;
}

CompressionType compressionTypeFromJson(const doz::utils::JsonValue* message) {
    if (!message) return CompressionType::none;
    const doz::utils::JsonValue* compression = message->get("compression");
    if (!compression || !compression->isString()) return CompressionType::none;
    // This local owns the characters that the view passed on the next line points into.
    const std::optional<std::string> text = compression->asString();
    return compressionTypeFromString(text ? std::optional<std::string_view>(*text) : std::nullopt);
}

}  // namespace nubo::core::enums
