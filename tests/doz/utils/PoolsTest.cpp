/*
 * Checks a registry that finds the pool for an object from its class or from the supplier that
 * makes it. get makes a missing pool on first use, and obtain, free and freeAll route objects
 * through the same lookup. Suppliers are matched by kind first; an unknown kind is called once,
 * and the class of that sample selects the pool. The registry is static state shared by the whole
 * program, so the fixture resets it around each test.
 */
#include "doz/utils/Pools.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "doz/utils/Array.h"
#include "doz/utils/DefaultPool.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/Pool.h"
#include "doz/utils/ReflectionPool.h"

namespace doz::utils::pools_test {

struct Token : Poolable {
    int resets = 0;
    void reset() override { resets++; }
};

struct Unpooled {};

struct Shape {
    virtual ~Shape() = default;
};
struct Square : Shape {};
/// Its Shape part does not start at the object's address.
struct Padding {
    virtual ~Padding() = default;
    long long padding[3] = {};
};
struct Triangle : Padding, Shape {};

struct NoDefault {
    explicit NoDefault(int) {}
};

class PoolsTest : public ::testing::Test {
protected:
    // Pools left behind by an earlier test would change which get call makes the pool, and with it
    // the limit and the supplier counts.
    void SetUp() override { Pools::resetForTests(); }
    void TearDown() override { Pools::resetForTests(); }
};

template <typename Message>
void expectMessage(const std::exception& e, Message expected) {
    // Compared as strings, since EXPECT_EQ on two char pointers would compare addresses.
    EXPECT_EQ(std::string(e.what()), std::string(expected));
}

TEST_F(PoolsTest, GetMakesOneDefaultConstructingPoolPerClass) {
    Pool<Token>& pool = Pools::get<Token>();
    EXPECT_NE(dynamic_cast<ReflectionPool<Token>*>(&pool), nullptr);
    EXPECT_EQ(pool.max, 100);
    EXPECT_EQ(pool.freeObjects.capacity(), 4u);
    EXPECT_EQ(&Pools::get<Token>(7), &pool) << "a later max does not make a new pool";
    EXPECT_EQ(pool.max, 100);

    // The limit counts only when the pool is made: 7 was ignored for Token above, but Square has
    // no pool yet.
    EXPECT_EQ(Pools::get<Square>(7).max, 7);
}

TEST_F(PoolsTest, ObtainAndFreeGoThroughTheClassPool) {
    Token* first = Pools::obtain<Token>().release();
    Token* second = Pools::obtain<Token>().release();
    EXPECT_NE(first, second);

    Pools::free(first);
    EXPECT_EQ(first->resets, 1);
    EXPECT_EQ(Pools::get<Token>().getFree(), 1);
    // The freed object comes back, so it went into the class pool and was not deleted.
    EXPECT_EQ(Pools::obtain<Token>().release(), first);
    delete first;
    delete second;
}

TEST_F(PoolsTest, FreeIgnoresClassesWithoutPoolAndRejectsNull) {
    // Lives on the stack, so free must leave it alone; a pool that took it would later delete
    // memory that did not come from new.
    Unpooled unpooled;
    Pools::free(&unpooled);  // not pooled: still the caller's
    Pools::get<Token>();
    // The pool did not make this object, yet it accepts it and owns it from the free call on.
    Token* token = new Token;
    Pools::free(token);
    EXPECT_EQ(token->resets, 1);

    try {
        Pools::free<Token>(nullptr);
        ADD_FAILURE() << "no failure";
    } catch (const IllegalArgumentException& e) {
        expectMessage(e, "object cannot be null.");
    }
}

TEST_F(PoolsTest, FreeThroughABaseTypeReachesThePoolOfTheExactClass) {
    Pool<Triangle>& triangles = Pools::get<Triangle>();
    Pool<Square>& squares = Pools::get<Square>();
    Triangle* triangle = triangles.obtain().release();
    Square* square = squares.obtain().release();
    const Shape* triangleAsShape = triangle;
    // Guards the test itself: with equal addresses, a pool that stored the Shape address
    // unconverted would go unnoticed.
    ASSERT_NE(static_cast<const void*>(triangleAsShape), static_cast<const void*>(triangle));

    Shape* shapes[] = {triangle, square};
    // Each pointer has the static type Shape*, so the pool has to be found from the dynamic type,
    // and the pointer moved back to the start of the whole object.
    for (Shape* shape : shapes) Pools::free(shape);
    EXPECT_EQ(triangles.getFree(), 1);
    EXPECT_EQ(squares.getFree(), 1);
    EXPECT_EQ(triangles.obtain().release(), triangle);
    EXPECT_EQ(squares.obtain().release(), square);
    delete triangle;
    delete square;
}

TEST_F(PoolsTest, FreeAllUsesEachElementsPoolOrTheFirstOneFound) {
    Pool<Square>& squares = Pools::get<Square>();
    Pool<Triangle>& triangles = Pools::get<Triangle>();
    auto* square = new Square;
    auto* triangle = new Triangle;

    // Without the flag each element is looked up on its own, and the null is skipped.
    Pools::freeAll(Array<Shape*>::with(square, nullptr, triangle));
    EXPECT_EQ(squares.getFree(), 1);
    EXPECT_EQ(triangles.getFree(), 1);

    // With one pool for all, only the first element's class is looked up: an unpooled first
    // element is skipped, and the next one's pool takes the rest.
    struct Circle : Shape {};
    auto* circle = new Circle;
    auto* square2 = new Square;
    auto* square3 = new Square;
    Pools::freeAll(Array<Shape*>::with(circle, square2, nullptr, square3), true);
    // One square was free before, and square2 and square3 join it: 1 + 2 = 3. The circle was not
    // taken, so the test still deletes it.
    EXPECT_EQ(squares.getFree(), 3);
    delete circle;

    // A typed pool cannot take an object of another class.
    auto* square4 = new Square;
    auto* triangle2 = new Triangle;
    try {
        Pools::freeAll(Array<Shape*>::with(square4, triangle2), true);
        ADD_FAILURE() << "no failure";
    } catch (const IllegalArgumentException& e) {
        expectMessage(e, "The pool of doz::utils::pools_test::Square cannot be used for doz::utils::pools_test::Triangle.");
    }
    // square4 was given back before triangle2 failed, so the count rose from 3 to 4 and only
    // triangle2 is left to delete. A failure part way does not undo the earlier elements.
    EXPECT_EQ(squares.getFree(), 4);
    delete triangle2;
}

/// Suppliers of one kind: every call returns a lambda of the same type.
DefaultPool<Token>::PoolSupplier countingSupplier(int& calls) {
    // The counter is captured by reference, so it has to outlive the last call of a supplier that
    // a pool keeps.
    return [&calls] {
        calls++;
        return std::make_unique<Token>();
    };
}

TEST_F(PoolsTest, SuppliersOfOneKindShareAPoolWithoutBeingCalledAgain) {
    int firstCalls = 0;
    int secondCalls = 0;
    Pool<Token>& pool = Pools::get<Token>(countingSupplier(firstCalls), 9);
    EXPECT_EQ(firstCalls, 1) << "one sample to learn the class";
    EXPECT_NE(dynamic_cast<DefaultPool<Token>*>(&pool), nullptr);
    EXPECT_EQ(pool.max, 9);
    EXPECT_EQ(pool.freeObjects.capacity(), 4u);

    // The kind is already known, so this supplier is not even sampled.
    EXPECT_EQ(&Pools::get<Token>(countingSupplier(secondCalls)), &pool);
    EXPECT_EQ(secondCalls, 0);
    EXPECT_EQ(&Pools::get<Token>(), &pool) << "registered for its objects' class";

    std::unique_ptr<Token> token(Pools::obtain<Token>(countingSupplier(secondCalls)).release());
    // One call for the sample and one for this object. The supplier passed to obtain only selects
    // the pool.
    EXPECT_EQ(firstCalls, 2) << "the pool's own supplier made it";
    EXPECT_EQ(secondCalls, 0);
}

TEST_F(PoolsTest, ANewKindOfSupplierReusesThePoolOfItsObjectsClass) {
    Pool<Token>& byClass = Pools::get<Token>();
    int calls = 0;
    // This lambda has a type of its own, so it is called once; the sample turns out to be a Token,
    // and the existing pool is returned.
    Pool<Token>& bySupplier = Pools::get<Token>([&] {
        calls++;
        return std::make_unique<Token>();
    });
    EXPECT_EQ(&bySupplier, &byClass);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(byClass.getFree(), 0) << "the sample is not pooled";
}

// Both functions have the same type, so the registry has to tell them apart by the function
// itself.
std::unique_ptr<Shape> makeSquare() { return std::make_unique<Square>(); }
std::unique_ptr<Shape> makeTriangle() { return std::make_unique<Triangle>(); }

TEST_F(PoolsTest, PlainFunctionsAreSuppliersOfTheirOwnKind) {
    Pool<Shape>& squares = Pools::get<Shape>(&makeSquare);
    Pool<Shape>& triangles = Pools::get<Shape>(&makeTriangle);
    EXPECT_NE(&squares, &triangles);
    std::unique_ptr<Shape> triangle(triangles.obtain().release());
    EXPECT_NE(dynamic_cast<Triangle*>(triangle.get()), nullptr);

    // The pool of Shape registered for Square takes squares given back as shapes, not as squares.
    Shape* square = squares.obtain().release();
    Pools::free(square);
    EXPECT_EQ(squares.getFree(), 1);
    try {
        // The exact class leads to a Pool<Shape>, which cannot be returned as a Pool<Square>, so
        // get fails.
        Pools::get<Square>();
        ADD_FAILURE() << "no failure";
    } catch (const IllegalArgumentException& e) {
        expectMessage(e, "The pool of doz::utils::pools_test::Shape cannot be used for doz::utils::pools_test::Square.");
    }
}

TEST_F(PoolsTest, SetReplacesThePoolAndSendsItsSuppliersToLookAgain) {
    int calls = 0;
    Pool<Token>& first = Pools::get<Token>(countingSupplier(calls));
    auto replacement = std::make_shared<DefaultPool<Token>>([] { return std::make_unique<Token>(); }, 2, 5);
    // Replacing the pool also drops the link from the supplier's kind to the old one. The next
    // supplier is sampled anew, which takes `calls` from 1 to 2.
    Pools::set<Token>(replacement);

    EXPECT_EQ(&Pools::get<Token>(), replacement.get());
    EXPECT_EQ(&Pools::get<Token>(countingSupplier(calls)), replacement.get());
    EXPECT_EQ(calls, 2) << "the supplier was sampled again";
    (void)first;
}

TEST_F(PoolsTest, ClassesWithoutDefaultConstructorNeedARegisteredPool) {
    try {
        // The call compiles for a class without a default constructor; the failure comes at run
        // time, when the pool would have to be made.
        Pools::get<NoDefault>();
        ADD_FAILURE() << "no failure";
    } catch (const std::runtime_error& e) {
        expectMessage(e, "Class cannot be created (missing no-arg constructor): doz::utils::pools_test::NoDefault");
    }
    // The supplier passes the argument itself, so obtain no longer needs a default constructor.
    Pools::set<NoDefault>(std::make_shared<DefaultPool<NoDefault>>([] { return std::make_unique<NoDefault>(1); }));
    std::unique_ptr<NoDefault> made(Pools::obtain<NoDefault>().release());
    EXPECT_NE(made, nullptr);
}

TEST_F(PoolsTest, RejectsMissingSuppliersAndMissingSamples) {
    const auto expectNull = [](auto&& call, const char* message) {
        try {
            call();
            ADD_FAILURE() << "no failure";
        } catch (const NullPointerException& e) {
            expectMessage(e, message);
        }
    };
    // An empty supplier is refused before it is called, while the next one fails only once its
    // sample turns out to be null.
    expectNull([] { Pools::get<Token>(DefaultPool<Token>::PoolSupplier()); }, "supplier cannot be null.");
    expectNull([] { Pools::get<Token>([] { return std::unique_ptr<Token>(); }); }, "supplier cannot return null.");
    // Had a failed call registered its supplier, this would be a DefaultPool.
    EXPECT_NE(dynamic_cast<ReflectionPool<Token>*>(&Pools::get<Token>()), nullptr) << "the failures registered nothing";
}

}  // namespace doz::utils::pools_test
