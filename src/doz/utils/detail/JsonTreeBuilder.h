#pragma once

// Builds the tree of one parse: the children of each open container wait side by side in one
// growing list and move to a block of exactly their number when the container closes, so every
// block is cut once, at its final size.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <string_view>
#include <vector>

#include "doz/utils/JsonValue.h"
#include "doz/utils/detail/DecimalToDouble.h"
#include "doz/utils/detail/JsonName.h"

namespace doz::utils::detail {

/// A number text of the plain form -?(0|[1-9][0-9]*)\.[0-9]+ with at most 19 digits: its digits
/// as one integer and how many of them follow the point.
struct FixedDigits {
    uint64_t digits;
    uint16_t fraction;
};

/// The plain form of `text`, if it has it.
std::optional<FixedDigits> fixedDigitsOf(std::string_view text);

/// Whether `text` is the decimal form of `value` (no sign but a minus, no leading zero).
bool isDecimalOf(std::string_view text, int64_t value);

/// The tree of one parse: the reader's callbacks and the in-place build add to it.
class JsonTreeBuilder {
public:
    using ValueType = JsonValue::ValueType;

    JsonTreeBuilder() = default;
    JsonTreeBuilder(const JsonTreeBuilder&) = delete;
    JsonTreeBuilder& operator=(const JsonTreeBuilder&) = delete;
    ~JsonTreeBuilder() {
        clear();
        std::free(slots);
    }

    /// Whether a container is open.
    bool anyOpen() const { return !starts.empty(); }

    // Each new value is named `name` and becomes the next child of the innermost open container,
    // or the document's value when none is open (a value after a complete document is dropped).

    void addString(JsonName&& name, std::string_view text) {
        if (JsonValue* node = place(std::move(name), ValueType::stringValue, JsonValue::Form::inlineText)) {
            if (text.size() <= JsonValue::kInlineText) node->setInlineText(text);
            else node->setHeapText(text);
        }
    }

    /// `value` as read from `text`; `digits` and `places` describe the text when it has the plain
    /// form (see FixedDigits), else `places` is negative.
    void addDouble(JsonName&& name, double value, std::string_view text, uint64_t digits, int32_t places) {
        // Up to 15 digits always come back from the double they read as; more are checked.
        if (places < 0 || (digits >= kFifteenDigits && !roundsTo(value, digits, static_cast<uint32_t>(places)))) {
            return add(std::make_unique<JsonValue>(value, std::string(text)), std::move(name));
        }
        if (JsonValue* node = place(std::move(name), ValueType::doubleValue, JsonValue::Form::fixedDouble)) {
            node->store(value);
            node->setExtra(static_cast<uint16_t>(places));
        }
    }

    /// `decimal`: the text is the value's decimal form.
    void addLong(JsonName&& name, int64_t value, std::string_view text, bool decimal) {
        if (!decimal) return add(std::make_unique<JsonValue>(value, std::string(text)), std::move(name));
        if (JsonValue* node = place(std::move(name), ValueType::longValue, JsonValue::Form::decimalLong)) {
            node->store(value);
        }
    }

    void addBoolean(JsonName&& name, bool value) {
        if (JsonValue* node = place(std::move(name), ValueType::booleanValue, JsonValue::Form::bare)) {
            node->store(int64_t{value ? 1 : 0});
        }
    }

    void addNull(JsonName&& name) { place(std::move(name), ValueType::nullValue, JsonValue::Form::bare); }

    void open(JsonName&& name, ValueType type) {
        if (place(std::move(name), type, JsonValue::Form::container) != nullptr) starts.push_back(count);
    }

    /// Closes the innermost open container: its children move to a block of their own.
    void close();

    /// A node made elsewhere (named already, or with `name` when given).
    void add(std::unique_ptr<JsonValue> node, std::optional<JsonName> name = std::nullopt);
    void open(std::unique_ptr<JsonValue> container);

    /// Hands back the value to return: the container closed last, or the document's scalar; null
    /// when there is none. Everything else built is dropped.
    std::unique_ptr<JsonValue> finish();
    /// Drops everything built.
    void clear() noexcept;

private:
    static constexpr uint64_t kFifteenDigits = 1'000'000'000'000'000;

    /// A new node in the list, or null when it is dropped.
    JsonValue* place(JsonName&& name, ValueType type, JsonValue::Form form) {
        if (starts.empty() && count > 0) return nullptr;
        if (count == capacity) grow();
        const uint32_t index = starts.empty() ? JsonValue::kStandingAlone : count - starts.back();
        JsonValue* node = ::new (static_cast<void*>(slots + count)) JsonValue(type, form, std::move(name), index);
        if (starts.empty() && form != JsonValue::Form::container) result = count;
        ++count;
        return node;
    }
    void grow();

    /// The waiting nodes, outermost first; each open container's children follow it.
    JsonValue* slots = nullptr;
    uint32_t count = 0;
    uint32_t capacity = 0;
    /// Where the children of each open container start, innermost last.
    std::vector<uint32_t> starts;
    /// The slot of the value to hand back; -1 for none.
    int64_t result = -1;
};

}  // namespace doz::utils::detail
