/*
 * Checks how a serialization failure builds its text from a message and trace entries, and how
 * causedBy() searches the exceptions nested inside it. An absent message, an empty one and one
 * with a trace each read differently, and both getMessage() and what() are checked.
 */
#include "doz/utils/SerializationException.h"

#include <gtest/gtest.h>

#include "doz/io/IOException.h"
#include "doz/utils/Exceptions.h"

namespace doz::utils {
namespace {

TEST(SerializationExceptionTest, MessageWithoutTrace) {
    EXPECT_EQ(SerializationException("bad").getMessage(), std::optional<std::string>("bad"));
    EXPECT_STREQ(SerializationException("bad").what(), "bad");
    // getMessage() tells an absent message from an empty one; what() has to return a string and
    // gives an empty one for both.
    EXPECT_EQ(SerializationException().getMessage(), std::nullopt);
    EXPECT_STREQ(SerializationException().what(), "");
}

TEST(SerializationExceptionTest, CauseOnlyHasEmptyMessageNotTheCauses) {
    SerializationException failure(std::make_exception_ptr(std::runtime_error("inner text")));
    EXPECT_EQ(failure.getMessage(), std::optional<std::string>(""));
    failure.addTrace("Record#field");
    // With an empty message the trace starts the text directly, with no line break in front.
    EXPECT_EQ(failure.getMessage(), std::optional<std::string>("Serialization trace:\nRecord#field"));
    EXPECT_STREQ(failure.what(), "Serialization trace:\nRecord#field");
}

TEST(SerializationExceptionTest, TraceEntriesStandNearestFirst) {
    SerializationException failure("Unable to convert value.");
    // Entries are appended in call order. Code that adds one at each level while the exception
    // travels outwards thus lists the innermost place first.
    failure.addTrace("value (Inner)");
    failure.addTrace("inner (Outer)");
    EXPECT_STREQ(failure.what(), "Unable to convert value.\nSerialization trace:\nvalue (Inner)\ninner (Outer)");
}

TEST(SerializationExceptionTest, AbsentMessageWithTraceReadsNull) {
    SerializationException failure;
    failure.addTrace("x");
    // Unlike an empty message, an absent one is written out as the word null once a trace follows
    // it.
    EXPECT_EQ(failure.getMessage(), std::optional<std::string>("null\nSerialization trace:\nx"));
}

TEST(SerializationExceptionTest, NullInfoFailsAndLeavesTraceAsItWas) {
    SerializationException failure("m");
    failure.addTrace("first");
    const char* absent = nullptr;
    try {
        failure.addTrace(absent);
        FAIL() << "expected IllegalArgumentException";
    } catch (const IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "info cannot be null.");
    }
    // The refused entry leaves no blank line behind, and the earlier entry is still there.
    EXPECT_STREQ(failure.what(), "m\nSerialization trace:\nfirst");
}

TEST(SerializationExceptionTest, CausedByFollowsTheChain) {
    const auto io = std::make_exception_ptr(io::IOException("disk"));
    // Builds the chain top, wrapped, disk, each holding the next as its cause.
    const auto middle = std::make_exception_ptr(RarIvedeziZeredoruv("wrapped", io));
    const SerializationException top("top", middle);
    EXPECT_TRUE(top.causedBy<io::IOException>());        // two levels down
    EXPECT_TRUE(top.causedBy<RarIvedeziZeredoruv>());    // one level down
    // Matching follows the rules of a catch clause, so a base class finds the derived exception.
    EXPECT_TRUE(top.causedBy<std::runtime_error>());     // a base type of both
    EXPECT_FALSE(top.causedBy<SerializationException>());  // the failure itself is not its cause
    EXPECT_FALSE(top.causedBy<IllegalArgumentException>());
    // Without a cause there is nothing to search, so even the widest type is not found.
    EXPECT_FALSE(SerializationException("no cause").causedBy<std::exception>());
}

TEST(SerializationExceptionTest, CausedBySeesThroughNestedSerializationFailures) {
    const auto inner = std::make_exception_ptr(SerializationException("inner", std::make_exception_ptr(IllegalStateException("s"))));
    const SerializationException outer("outer", inner);
    // A failure of the same type does count when it is a cause, and the search goes on through it
    // to the exception it wraps.
    EXPECT_TRUE(outer.causedBy<SerializationException>());
    EXPECT_TRUE(outer.causedBy<IllegalStateException>());
}

}  // namespace
}  // namespace doz::utils
