#pragma once

#include <optional>
#include <vector>

namespace nubo::core::packets {

/// The elements of a record's list that may be absent: an absent list has none. For callers
/// that only walk the list; the record itself keeps absent apart from empty, so that an absent
/// list is written back as null, never as [].
template <typename T>
const std::vector<T>& elementsOf(const std::optional<std::vector<T>>& list) {
    static const std::vector<T> none;
    return list ? *list : none;
}

}  // namespace nubo::core::packets
