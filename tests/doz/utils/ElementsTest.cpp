/*
 * Pins the rules by which containers compare, hash, print and order their elements, the enum
 * lookups built on EnumTraits, and the reuse of iterators. Small types with chosen abilities stand
 * for the kinds of element: Point has equality, hash and text, Ordered has only compareTo, Opaque
 * has none of them, and Suit carries names and ids. The capability checks are concepts and must
 * agree with what the element functions can do. The iteration part builds its own container,
 * Counted, to show when a nested loop over one object fails.
 */
#include "doz/utils/Elements.h"
#include "doz/utils/Enums.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/Iteration.h"
#include "support/AllocatingIterators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace doz::utils {
namespace {

enum class Suit { Hearts, Spades };

struct Point {
    int x = 0;
    bool equals(const Point& o) const { return x == o.x; }
    int32_t hashCode() const { return x * 7; }
    std::string toString() const { return "P" + std::to_string(x); }
};

struct Opaque {};

}  // namespace

// The specialization has to stand in doz::utils itself, which is why the unnamed namespace is
// closed before it and opened again after it. The ids 10 and 20 differ from the ordinals 0 and 1,
// so a lookup that mixed the two up would fail.
template <>
struct EnumTraits<Suit> {
    static constexpr std::string_view typeName = "Suit";
    static constexpr std::array<std::string_view, 2> names{"Hearts", "Spades"};
    static constexpr std::array<int32_t, 2> ids{10, 20};
};

namespace {

TEST(ElementsTest, PointersUseThePointeeValueWhenItHasOneElseIdentity) {
    auto a = std::make_shared<Point>(Point{1});
    auto b = std::make_shared<Point>(Point{1});
    EXPECT_TRUE(elementEquals(a, b));
    // The last argument asks for identity: a and b hold equal points at different addresses, so
    // they match by value but not here.
    EXPECT_FALSE(elementMatches(a, b, true));
    EXPECT_EQ(elementHash(a), 7);
    EXPECT_EQ(elementText(a), "P1");

    auto o1 = std::make_shared<Opaque>();
    auto o2 = std::make_shared<Opaque>();
    EXPECT_FALSE(elementEquals(o1, o2));
    EXPECT_TRUE(elementEquals(o1, o1));

    std::shared_ptr<Point> none;
    EXPECT_TRUE(isNull(none));
    EXPECT_EQ(elementText(none), "null");
    EXPECT_EQ(elementHash(none), 0);
    // A null on one side must give false without calling equals through it.
    EXPECT_FALSE(elementMatches(none, a, false));
}

TEST(ElementsTest, ValuesFollowTheNumberAndTextRules) {
    EXPECT_EQ(elementText(2.5f), "2.5");
    EXPECT_EQ(elementText(true), "true");
    EXPECT_EQ(elementText(std::string("x")), "x");
    EXPECT_EQ(elementText(Suit::Spades), "Spades");
    // The text hash is h * 31 + byte, starting from 0: 104, 3325, 103183, 3198781, 99162322.
    EXPECT_EQ(elementHash(std::string("hello")), 99162322);
    // 4294967296 is 2^32, whose low half is 0. Folding the high half in gives 1 ^ 0 = 1, where
    // plain truncation would give 0.
    EXPECT_EQ(elementHash(int64_t{4294967296}), 1);
    // Equality and ordering of floating values differ from == and <: NaN equals itself and sorts
    // above 1, and -0.0 is a separate value just below 0.0.
    EXPECT_TRUE(elementEquals(NAN, NAN));
    EXPECT_FALSE(elementEquals(0.0f, -0.0f));
    EXPECT_LT(compareElements(-0.0f, 0.0f), 0);
    EXPECT_GT(compareElements(float(NAN), 1.0f), 0);
    EXPECT_EQ(compareElements(3, 3), 0);
}

TEST(ElementsTest, TextsDifferingInAnyOneByteAreUnequalAtEverySize) {
    // Short texts compare as words that overlap; a byte the words missed would pass as equal.
    for (size_t size = 0; size <= 24; ++size) {
        std::string text;
        for (size_t i = 0; i < size; ++i) text += static_cast<char>('a' + i);
        EXPECT_TRUE(elementEquals(text, std::string(text))) << size;
        for (size_t at = 0; at < size; ++at) {
            std::string other = text;
            // The texts use only the letters a to x, so '#' differs from whatever byte it
            // replaces.
            other[at] = '#';
            EXPECT_FALSE(elementEquals(text, other)) << "size " << size << ", byte " << at;
        }
    }
}

struct Ordered {
    int rank = 0;
    int compareTo(const Ordered& other) const { return rank - other.rank; }
};

TEST(ElementsTest, CapabilitiesFollowTheElementRules) {
    // Printable: what appendElement can write; a pointer always prints (its pointee or address).
    EXPECT_TRUE(Printable<Point>);
    EXPECT_TRUE(Printable<std::optional<Suit>>);
    EXPECT_TRUE(Printable<std::shared_ptr<Opaque>>);
    EXPECT_FALSE(Printable<Opaque>);
    // An optional can do what its content can, so wrapping Opaque adds no ability.
    EXPECT_FALSE(Printable<std::optional<Opaque>>);
    // Equatable: what elementMatches can compare; pointers fall back to identity.
    EXPECT_TRUE(Equatable<Point>);
    EXPECT_TRUE(Equatable<std::optional<double>>);
    EXPECT_TRUE(Equatable<Opaque*>);
    EXPECT_FALSE(Equatable<Opaque>);
    EXPECT_FALSE(Equatable<std::optional<Opaque>>);
    // NaturallyOrdered: compareTo or <, looked up through pointers.
    EXPECT_TRUE(NaturallyOrdered<Ordered>);
    EXPECT_TRUE(NaturallyOrdered<std::shared_ptr<Ordered>>);
    EXPECT_TRUE(NaturallyOrdered<std::string>);
    EXPECT_FALSE(NaturallyOrdered<Point>);
    // Identity serves as a fallback for equality but not for order: a pointer to a type without an
    // order has none either, although addresses could be compared.
    EXPECT_FALSE(NaturallyOrdered<Opaque*>);
}

TEST(ElementsTest, SequenceTextJoinsTheElementTexts) {
    const std::vector<float> values{1.0f, 2.5f, -0.0f};
    const auto at = [&values](int32_t i) { return values[static_cast<size_t>(i)]; };
    EXPECT_EQ(sequenceText(3, at), "[1.0, 2.5, -0.0]");
    EXPECT_EQ(sequenceText(0, at), "[]");
    // The count decides how many elements are asked for, so the third value is left out here.
    EXPECT_EQ(joinedText(2, "|", at), "1.0|2.5");
    EXPECT_EQ(joinedText(0, "|", at), "");
}

TEST(EnumsTest, NamesOrdinalsAndWireIds) {
    EXPECT_EQ(enumValues<Suit>(), (std::vector<Suit>{Suit::Hearts, Suit::Spades}));
    EXPECT_EQ(enumValueOf<Suit>("Spades"), Suit::Spades);
    try {
        // Names match by exact case, and the failure quotes the text as it was given.
        enumValueOf<Suit>("spades");
        FAIL() << "lower case accepted";
    } catch (const IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "No enum constant Suit.spades");
    }
    EXPECT_EQ(ordinal(Suit::Spades), 1);
    EXPECT_EQ(enumId(Suit::Spades), 20);
    EXPECT_EQ(enumFromId<Suit>(10), Suit::Hearts);
    EXPECT_FALSE(enumFromId<Suit>(30).has_value());
}

TEST(EnumsTest, IdLookupsThatFailOrReadText) {
    EXPECT_EQ(enumOfId<Suit>(20), Suit::Spades);
    try {
        // enumOfId throws with the bare id as its message, where enumFromId answers an unknown id
        // with an empty optional.
        enumOfId<Suit>(-7);
        FAIL() << "unknown id accepted";
    } catch (const IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "-7");
    }
    struct Case {
        std::string_view text;
        std::optional<Suit> expected;
    };
    // Only the plain decimal spelling of an id matches. A leading zero, a space or a fraction
    // gives no value, even where a number parser would read 10.
    for (const Case& c : {Case{"10", Suit::Hearts}, Case{"20", Suit::Spades}, Case{"010", std::nullopt},
                          Case{" 10", std::nullopt}, Case{"10.0", std::nullopt}, Case{"", std::nullopt}}) {
        EXPECT_EQ(enumFromIdText<Suit>(c.text), c.expected) << "text \"" << c.text << "\"";
    }
}

// A minimal iterator under the reuse rule, to pin the rule itself.
struct CountingIterator : SelfIterable<CountingIterator> {
    const std::vector<int>* source;
    int index = 0;
    bool valid = true;
    explicit CountingIterator(const std::vector<int>* s) : source(s) {}
    void reset() { index = 0; }
    // Both hasNext() and next() check valid, so an outer loop whose iterator was taken over fails
    // on its next step instead of carrying on. next() has no bounds check and relies on hasNext()
    // having returned true.
    bool hasNext() {
        if (!valid) throwNestedIteration();
        return index < int(source->size());
    }
    int next() {
        if (!valid) throwNestedIteration();
        return (*source)[index++];
    }
};

struct Counted {
    std::vector<int> values{1, 2, 3};
    IteratorPair<CountingIterator> iterators;
    // The iterators keep the address of values, so they are usable only while this object stays
    // where it is.
    CountingIterator& iterator() {
        return iterators.obtain([this] { return std::make_unique<CountingIterator>(&values); });
    }
    IterationCursor<CountingIterator> begin() { return IterationCursor<CountingIterator>(iterator()); }
    IterationEnd end() { return {}; }
};

TEST(IterationTest, NestedLoopsFailTheOuterLoopAndSequentialLoopsWork) {
    Counted c;
    int sum = 0;
    for (int v : c) sum += v;
    for (int v : c) sum += v;
    EXPECT_EQ(sum, 12);

    // The inner loop runs to its end for v = 1. The failure comes when the outer loop resumes with
    // an iterator that is no longer valid.
    EXPECT_THROW(
        {
            for (int v : c) {
                for (int w : c) sum += v + w;
            }
        },
        RarIvedeziZeredoruv);

    int pairs = 0;
    {
        // While this object lives, the same nesting completes: 3 outer times 3 inner steps, each
        // with a positive sum, make 9. Its block ends the effect before later code runs.
        const support::AllocatingIterators allocating;
        for (int v : c) {
            for (int w : c) pairs += (v + w) > 0;
        }
    }
    EXPECT_EQ(pairs, 9);
}

}  // namespace
}  // namespace doz::utils
