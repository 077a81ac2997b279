#pragma once

// Member names shared within one parse (see JsonName).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "doz/utils/detail/JsonName.h"
#include "doz/utils/detail/SameBytes.h"

namespace doz::utils::detail {

/// The names of one parse: the same name text gives the same shared text. References handed
/// out are counted here and added to the shared count once, when the parse ends (a large bias
/// keeps the shared count above zero meanwhile, so nodes dropped during the parse cannot free it
/// early). The table grows with the distinct names up to a cap; past it, a name takes the place
/// of another.
class JsonNameCache {
public:
    JsonNameCache() = default;
    JsonNameCache(const JsonNameCache&) = delete;
    JsonNameCache& operator=(const JsonNameCache&) = delete;
    ~JsonNameCache() {
        for (Entry& entry : entries) settle(entry);
    }

    /// A reference to the shared text equal to `text`.
    JsonName name(std::string_view text) {
        // Objects of one shape repeat their names in the same order: the name that followed the
        // last one last time is tried first, without hashing.
        if (last < entries.size()) {
            Entry& predicted = entries[entries[last].next];
            if (predicted.shared != nullptr && sameText(predicted.shared->text, text)) {
                last = entries[last].next;
                ++predicted.handedOut;
                return JsonName(predicted.shared);
            }
        }
        return lookUp(text);
    }

private:
    static constexpr int64_t kBias = int64_t{1} << 40;
    static constexpr size_t kFirstSlots = 64;
    static constexpr size_t kMostSlots = 4096;
    static constexpr size_t kProbes = 4;

    struct Entry {
        JsonName::Shared* shared = nullptr;
        uint64_t hash = 0;
        int64_t handedOut = 0;
        /// The slot of the name that came after this one last time.
        uint32_t next = 0;
    };

    static bool sameText(const std::string& stored, std::string_view text) {
        // Names are short: sameBytes compares up to 16 bytes as two overlapping words.
        return stored.size() == text.size() && sameBytes(stored.data(), text.data(), text.size());
    }

    /// Notes the slot that answered as the one after the last, and as the last.
    JsonName answer(size_t slot) {
        if (last < entries.size()) entries[last].next = static_cast<uint32_t>(slot);
        last = static_cast<uint32_t>(slot);
        ++entries[slot].handedOut;
        return JsonName(entries[slot].shared);
    }

    JsonName lookUp(std::string_view text) {
        if (entries.empty()) entries.resize(kFirstSlots);
        const uint64_t hash = hashOf(text);
        const size_t mask = entries.size() - 1;
        size_t slot = static_cast<size_t>(hash) & mask;
        for (size_t probe = 0; probe < kProbes; ++probe, slot = (slot + 1) & mask) {
            Entry& entry = entries[slot];
            if (entry.shared == nullptr) return add(slot, hash, text);
            if (entry.hash == hash && sameText(entry.shared->text, text)) return answer(slot);
        }
        if (entries.size() < kMostSlots) {
            grow();
            return lookUp(text);
        }
        slot = static_cast<size_t>(hash) & mask;
        settle(entries[slot]);
        return add(slot, hash, text);
    }

    /// Eight bytes at a time (a short name in one or two overlapping words), mixed by
    /// multiplication.
    static uint64_t hashOf(std::string_view text) {
        constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
        const char* bytes = text.data();
        size_t left = text.size();
        uint64_t h = left * kMultiplier;
        const auto word = [](const char* at) {
            uint64_t w;
            std::memcpy(&w, at, sizeof w);
            return w;
        };
        for (; left > 8; left -= 8, bytes += 8) h = (h ^ word(bytes)) * kMultiplier;
        if (left == 8) {
            h = (h ^ word(bytes)) * kMultiplier;
        } else if (left >= 4) {
            uint32_t a, b;
            std::memcpy(&a, bytes, sizeof a);
            std::memcpy(&b, bytes + left - 4, sizeof b);
            h = (h ^ (uint64_t{a} << 32 | b)) * kMultiplier;
        } else if (left > 0) {
            const auto byte = [bytes](size_t i) { return uint64_t{static_cast<unsigned char>(bytes[i])}; };
            h = (h ^ (byte(0) << 16 | byte(left / 2) << 8 | byte(left - 1))) * kMultiplier;
        }
        return h ^ (h >> 32);
    }

    JsonName add(size_t slot, uint64_t hash, std::string_view text) {
        Entry& entry = entries[slot];
        entry.shared = new JsonName::Shared(std::string(text), kBias);
        entry.hash = hash;
        entry.handedOut = 0;
        entry.next = 0;
        return answer(slot);
    }

    /// Four times the slots; names that find no place within their probes are settled.
    void grow() {
        std::vector<Entry> old(entries.size() * 4);
        old.swap(entries);
        last = kNone;
        const size_t mask = entries.size() - 1;
        for (Entry& entry : old) {
            if (entry.shared == nullptr) continue;
            size_t slot = static_cast<size_t>(entry.hash) & mask;
            size_t probe = 0;
            while (probe < kProbes && entries[slot].shared != nullptr) ++probe, slot = (slot + 1) & mask;
            if (probe < kProbes) {
                entries[slot] = entry;
                entries[slot].next = 0;
            } else {
                settle(entry);
            }
        }
    }

    static void settle(Entry& entry) {
        if (entry.shared == nullptr) return;
        // The bias comes off and the references handed out go on.
        const int64_t change = entry.handedOut - kBias;
        if (entry.shared->references.fetch_add(change, std::memory_order_acq_rel) + change == 0) delete entry.shared;
        entry = Entry{};
    }

    static constexpr uint32_t kNone = UINT32_MAX;

    std::vector<Entry> entries;
    /// The slot of the name handed out last; kNone before the first and after a growth.
    uint32_t last = kNone;
};

}  // namespace doz::utils::detail
