#pragma once

// The member name of a JSON node: absent, or a text shared by every node that was given the same
// name by one parse (and by copies of them). A document repeats a handful of member names many
// thousand times; each node keeps one pointer instead of a string of its own.

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace doz::utils::detail {

class JsonNameCache;
class JsonNameReleases;

/// Reads like std::optional<std::string> (`has_value`, `*`, `->`, `value_or`, comparisons) but
/// holds a counted reference to an immutable shared text. The count is atomic: nodes of one
/// document may end up in trees used, and destroyed, on different threads.
class JsonName {
public:
    JsonName() = default;
    JsonName(std::nullopt_t) {}  // NOLINT(google-explicit-constructor): as std::optional
    JsonName(std::string text) : shared(new Shared(std::move(text))) {}  // NOLINT(google-explicit-constructor)
    JsonName(const char* text) : JsonName(std::string(text)) {}           // NOLINT(google-explicit-constructor)
    JsonName(std::string_view text) : JsonName(std::string(text)) {}      // NOLINT(google-explicit-constructor)
    JsonName(const std::optional<std::string>& text)                      // NOLINT(google-explicit-constructor)
        : shared(text ? new Shared(*text) : nullptr) {}
    JsonName(std::optional<std::string>&& text)  // NOLINT(google-explicit-constructor)
        : shared(text ? new Shared(std::move(*text)) : nullptr) {}
    JsonName(const JsonName& other) noexcept : shared(other.shared) {
        if (shared != nullptr) shared->references.fetch_add(1, std::memory_order_relaxed);
    }
    JsonName(JsonName&& other) noexcept : shared(std::exchange(other.shared, nullptr)) {}
    JsonName& operator=(const JsonName& other) noexcept {
        JsonName(other).swap(*this);
        return *this;
    }
    JsonName& operator=(JsonName&& other) noexcept {
        JsonName(std::move(other)).swap(*this);
        return *this;
    }
    ~JsonName() { release(shared); }

    bool has_value() const { return shared != nullptr; }  // NOLINT(readability-identifier-naming)
    explicit operator bool() const { return shared != nullptr; }
    /// The text; only while a name is present.
    const std::string& operator*() const { return shared->text; }
    const std::string* operator->() const { return &shared->text; }
    /// The text; std::bad_optional_access when absent.
    const std::string& value() const {
        if (shared == nullptr) throw std::bad_optional_access();
        return shared->text;
    }
    std::string value_or(std::string_view absent) const {  // NOLINT(readability-identifier-naming)
        return shared != nullptr ? shared->text : std::string(absent);
    }
    void reset() { JsonName().swap(*this); }
    void emplace(std::string_view text) { JsonName(text).swap(*this); }
    operator std::optional<std::string>() const {  // NOLINT(google-explicit-constructor)
        return shared != nullptr ? std::optional<std::string>(shared->text) : std::nullopt;
    }
    void swap(JsonName& other) noexcept { std::swap(shared, other.shared); }

    friend bool operator==(const JsonName& a, const JsonName& b) {
        if (a.shared == b.shared) return true;
        return a.shared != nullptr && b.shared != nullptr && a.shared->text == b.shared->text;
    }
    friend bool operator==(const JsonName& a, std::string_view b) { return a.shared != nullptr && a.shared->text == b; }
    friend bool operator==(const JsonName& a, const std::string& b) { return a == std::string_view(b); }
    friend bool operator==(const JsonName& a, const char* b) { return a == std::string_view(b); }
    friend bool operator==(const JsonName& a, std::nullopt_t) { return a.shared == nullptr; }
    friend bool operator==(const JsonName& a, const std::optional<std::string>& b) {
        return b ? a == std::string_view(*b) : a.shared == nullptr;
    }

private:
    friend class JsonNameCache;
    friend class JsonNameReleases;

    struct Shared {
        explicit Shared(std::string text, int64_t references = 1) : references(references), text(std::move(text)) {}
        std::atomic<int64_t> references;
        const std::string text;
    };

    explicit JsonName(Shared* adopted) : shared(adopted) {}

    static void release(Shared* shared) {
        if (shared != nullptr && shared->references.fetch_sub(1, std::memory_order_acq_rel) == 1) delete shared;
    }

    Shared* shared = nullptr;
};

}  // namespace doz::utils::detail
