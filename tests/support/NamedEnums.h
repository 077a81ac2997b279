#pragma once

// The one check that an enumeration carries its names as the project's enumerations do: its
// constants in declaration order, each written as its name and found by it, and an unknown name
// refused with the enumeration's own name in the message.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doz/utils/Elements.h"
#include "doz/utils/Enums.h"
#include "doz/utils/Exceptions.h"
#include "support/Failures.h"

namespace doz::support {

template <typename E>
void expectNamedEnum(const std::vector<std::string>& names, const std::string& typeName) {
    SCOPED_TRACE(typeName);
    const std::vector<E> values = doz::utils::enumValues<E>();
    ASSERT_EQ(values.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(doz::utils::ordinal(values[i]), static_cast<int32_t>(i)) << names[i];
        EXPECT_EQ(doz::utils::enumName(values[i]), names[i]);
        EXPECT_EQ(doz::utils::elementText(values[i]), names[i]) << "the text form is the name";
        EXPECT_EQ(doz::utils::enumValueOf<E>(names[i]), values[i]);
    }
    // A name in other letters is no constant.
    const std::string unknown = "x" + names.front();
    EXPECT_EQ(messageOf<doz::utils::IllegalArgumentException>([&] { (void)doz::utils::enumValueOf<E>(unknown); }),
              "No enum constant " + typeName + "." + unknown);
}

}  // namespace doz::support
