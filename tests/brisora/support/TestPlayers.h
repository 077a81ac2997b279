#pragma once

#include <cstdint>

namespace brisora::testsupport {

// The ids of the two players of the online game tests.
inline constexpr int64_t ADA = 501;
inline constexpr int64_t BO = 502;

}  // namespace brisora::testsupport
