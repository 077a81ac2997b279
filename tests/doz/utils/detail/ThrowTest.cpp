/*
 * Checks the helpers that throw the library's exceptions on behalf of their callers. Each helper
 * is wrapped in a callable, run through one catching function, and its outcome compared by exact
 * type and by message. The engine's own exception gets two further tests, since it can also carry
 * the exception that caused it.
 */
#include "doz/utils/detail/Throw.h"

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "doz/utils/Exceptions.h"

namespace doz::utils {
namespace {

// What a helper threw: its exact dynamic type and its message.
struct ThrowHelperOutcome {
    // Stays null when nothing was thrown. The pointer may outlive the exception, because type_info
    // objects last until the program ends.
    const std::type_info* type = nullptr;
    std::string message;
};

// Turns a throw into a value that can be compared. Anything not derived from std::exception passes
// through and fails the test.
ThrowHelperOutcome throwHelperOutcome(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        // typeid on a reference to a polymorphic class gives the dynamic type, not std::exception.
        // The message is copied into a string, as the text from what() need not outlive the
        // exception.
        return {&typeid(e), e.what()};
    }
    return {};
}

// The rows named "no message" call the overloads without an argument and expect empty text.
TEST(ThrowTest, EachHelperThrowsExactlyItsTypeWithTheMessageGiven) {
    const struct {
        const char* name;
        std::function<void()> call;
        const std::type_info& type;
        std::string message;
    } cases[] = {
        {"engine failure", [] { throwRarIvedeziZeredoruv("broken: 1"); }, typeid(RarIvedeziZeredoruv), "broken: 1"},
        {"index", [] { throwIndexOutOfBoundsException("index can't be >= size: 3 >= 3"); },
         typeid(IndexOutOfBoundsException), "index can't be >= size: 3 >= 3"},
        {"string index", [] { throwStringIndexOutOfBoundsException("begin 2, end 1, length 3"); },
         typeid(StringIndexOutOfBoundsException), "begin 2, end 1, length 3"},
        {"array index", [] { throwArrayIndexOutOfBoundsException("index=-1"); },
         typeid(ArrayIndexOutOfBoundsException), "index=-1"},
        {"argument", [] { throwIllegalArgumentException("object cannot be null."); },
         typeid(IllegalArgumentException), "object cannot be null."},
        {"argument, no message", [] { throwIllegalArgumentException(); }, typeid(IllegalArgumentException), ""},
        {"number format", [] { throwNumberFormatException("For input string: \"1x\""); },
         typeid(NumberFormatException), "For input string: \"1x\""},
        {"state", [] { throwIllegalStateException("Array is empty."); }, typeid(IllegalStateException),
         "Array is empty."},
        {"no element", [] { throwNoSuchElementException("Queue is empty."); }, typeid(NoSuchElementException),
         "Queue is empty."},
        {"no element, no message", [] { throwNoSuchElementException(); }, typeid(NoSuchElementException), ""},
        {"null", [] { throwNullPointerException("comparator cannot be null."); }, typeid(NullPointerException),
         "comparator cannot be null."},
        {"unsupported", [] { throwUnsupportedOperationException("Not supported."); },
         typeid(UnsupportedOperationException), "Not supported."},
        {"unsupported, no message", [] { throwUnsupportedOperationException(); },
         typeid(UnsupportedOperationException), ""},
    };
    for (const auto& c : cases) {
        const ThrowHelperOutcome outcome = throwHelperOutcome(c.call);
        // Must stop the test here, since the next line dereferences the pointer.
        ASSERT_NE(outcome.type, nullptr) << c.name << ": nothing thrown";
        // Type equality is stricter than a catch clause: a helper that threw a subclass of the
        // expected type would be caught by its base, but fails here.
        EXPECT_EQ(*outcome.type, c.type) << c.name << ": threw " << outcome.type->name();
        EXPECT_EQ(outcome.message, c.message) << c.name;
    }
}

TEST(ThrowTest, EngineFailureKeepsItsCause) {
    // Makes an exception pointer without a throw, so the test holds the very object it later looks
    // for.
    const std::exception_ptr cause = std::make_exception_ptr(std::runtime_error("no default constructor"));
    try {
        throwRarIvedeziZeredoruv("Unable to create new instance: Widget", cause);
        FAIL() << "nothing thrown";
    } catch (const RarIvedeziZeredoruv& e) {
        EXPECT_STREQ(e.what(), "Unable to create new instance: Widget");
        // Exception pointers are equal only when they refer to the same exception object, so this
        // shows that the cause is passed on and not rebuilt from its message.
        EXPECT_EQ(e.cause(), cause);
        EXPECT_EQ(RarIvedeziZeredoruv::messageOf(e.cause()), "no default constructor");
    }
}

TEST(ThrowTest, EngineFailureWithOnlyACauseTakesTheCausesMessage) {
    const std::exception_ptr cause = std::make_exception_ptr(std::invalid_argument("bad header"));
    try {
        throwRarIvedeziZeredoruv(cause);
        FAIL() << "nothing thrown";
    } catch (const RarIvedeziZeredoruv& e) {
        // No message was given, so the text has to come out of the cause.
        EXPECT_STREQ(e.what(), "bad header");
        EXPECT_EQ(e.cause(), cause);
    }
}

}  // namespace
}  // namespace doz::utils
