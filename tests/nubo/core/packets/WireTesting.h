#pragma once

// Reading wire records from JSON text in tests, and the failure a read raises.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "doz/utils/Base64Coder.h"
#include "doz/utils/Json.h"
#include "doz/utils/JsonReader.h"
#include "nubo/core/packets/PlatformConnectionParser.h"
#include "nubo/core/packets/PlatformObject.h"
#include "nubo/core/packets/WireRecord.h"
#include "nubo/wrappers/PlatformCompressor.h"

namespace nubo::testing {

/// The record of type R read from the JSON text.
template <typename R>
R readRecord(std::string_view text) {
    doz::utils::JsonReader reader;
    const std::unique_ptr<doz::utils::JsonValue> root = reader.parse(text);
    R record;
    doz::utils::Json json;
    record.read(json, *root);
    return record;
}

/// The message of the failure reading the text as R raises; "<read>" when it reads.
template <typename R>
std::string readFailure(std::string_view text) {
    try {
        readRecord<R>(text);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "<read>";
}

/// The "cdata" form of a payload: Base64 of the compressor's length and zlib stream.
inline std::string cdata(std::string_view json) { return doz::utils::Base64Coder::encode(wrappers::PlatformCompressor().compress(json)); }

/// The JSON text of a request of type R as its sender fills it (for tables of cases).
template <typename R>
std::function<std::string()> sent(std::function<void(R&)> fill) {
    return [fill] {
        R request;
        fill(request);
        return request.toJson();
    };
}

/// The platform message the parser makes of the JSON text, as T; null when it gives none or
/// another class.
template <typename T>
std::shared_ptr<T> parseMessage(std::string_view text) {
    const std::unique_ptr<doz::utils::JsonValue> root = doz::utils::JsonReader().parse(text);
    return std::dynamic_pointer_cast<T>(core::packets::PlatformConnectionParser::parse(root.get()));
}

}  // namespace nubo::testing
