/*
 * Checks an object pool that makes objects on demand, takes them back with free and hands them out
 * again, the last freed first. `Item` and `ItemPool` record resets, creations, discards and
 * deletions, so a test can follow one object by its address. An object leaves the pool in an
 * owning handle; after release() the test owns the raw pointer until it frees or deletes it. The
 * last tests cover two pools that differ in how they make objects, one through a supplier and one
 * through the default constructor.
 */
#include "doz/utils/Pool.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "doz/utils/Array.h"
#include "doz/utils/DefaultPool.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/ReflectionPool.h"

namespace doz::utils::pool_test {

/// Counts its resets and reports its deletion.
struct Item : Poolable {
    int resets = 0;
    // Null means no report. A list set here has to outlive the item, since the destructor writes
    // to it.
    std::vector<const Item*>* deleted = nullptr;
    void reset() override { resets++; }
    ~Item() override {
        if (deleted) deleted->push_back(this);
    }
};

/// A pool that records what it creates and discards.
class ItemPool : public Pool<Item> {
public:
    using Pool::Pool;
    // Free objects report to `deleted`, so they go before it does.
    ~ItemPool() override { freeObjects.clear(); }

    int created = 0;
    // Addresses for comparison only: the objects behind them are deleted by the base discard.
    std::vector<const Item*> discarded;
    std::vector<const Item*> deleted;

    std::unique_ptr<Item> newObject() override {
        created++;
        auto item = std::make_unique<Item>();
        // The item reports to this pool even after release(), so a test must delete its released
        // items while the pool still exists.
        item->deleted = &deleted;
        return item;
    }

protected:
    void discard(Item* object) override {
        // Recorded first, because the base call deletes the object.
        discarded.push_back(object);
        Pool::discard(object);
    }
};

TEST(PoolTest, ConstructorsSetCapacityAndLimit) {
    struct Case {
        std::unique_ptr<ItemPool> pool;
        size_t capacity;
        int32_t max;
    };
    Case cases[] = {
        {std::make_unique<ItemPool>(), 16, INT32_MAX},
        {std::make_unique<ItemPool>(5), 5, INT32_MAX},
        {std::make_unique<ItemPool>(5, 7), 5, 7},
    };
    for (const Case& c : cases) {
        // The capacity only reserves storage. No object is made up front, as the free count of 0
        // shows.
        EXPECT_EQ(c.pool->freeObjects.capacity(), c.capacity);
        EXPECT_EQ(c.pool->max, c.max);
        EXPECT_EQ(c.pool->peak, 0);
        EXPECT_EQ(c.pool->getFree(), 0);
    }
    try {
        ItemPool negative(-1);
        ADD_FAILURE() << "no failure";
    } catch (const IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "-1");
    }
}

TEST(PoolTest, ObtainCreatesWhenEmptyAndReusesTheLastFreedObject) {
    ItemPool pool;
    // release() takes the object out of the handle; without it the temporary handle would give the
    // object back at the end of this statement.
    Item* a = pool.obtain().release();
    Item* b = pool.obtain().release();
    EXPECT_EQ(pool.created, 2);
    EXPECT_NE(a, b);

    pool.free(a);
    pool.free(b);
    EXPECT_EQ(a->resets, 1);
    EXPECT_EQ(b->resets, 1);
    EXPECT_EQ(pool.getFree(), 2);
    EXPECT_EQ(pool.peak, 2);

    EXPECT_EQ(pool.obtain().release(), b);
    EXPECT_EQ(pool.obtain().release(), a);
    EXPECT_EQ(pool.created, 2);
    EXPECT_EQ(pool.getFree(), 0);
    // The peak is the largest free count so far, so it does not fall when the pool is emptied.
    EXPECT_EQ(pool.peak, 2);
    // Both objects are out of the pool again, so the test has to delete them.
    delete a;
    delete b;
}

TEST(PoolTest, AnObtainedHandleFreesBackUnlessReleased) {
    ItemPool pool;
    const Item* kept = nullptr;
    {
        const ItemPool::Obtained item = pool.obtain();
        kept = item.get();
        EXPECT_EQ(pool.getFree(), 0);
    }
    EXPECT_EQ(pool.getFree(), 1) << "the handle gave the object back when it went";
    EXPECT_EQ(pool.freeObjects.back().get(), kept);
    EXPECT_EQ(pool.freeObjects.back()->resets, 1);

    Item* released = pool.obtain().release();
    EXPECT_EQ(released, kept);
    EXPECT_EQ(pool.getFree(), 0) << "a released object stays with the caller";
    pool.free(released);
    EXPECT_EQ(pool.getFree(), 1);
    EXPECT_TRUE(pool.deleted.empty());
}

TEST(PoolTest, FullPoolDiscardsAndDeletesWhatItCannotKeep) {
    ItemPool pool(16, 2);
    Item* items[] = {pool.obtain().release(), pool.obtain().release(), pool.obtain().release()};
    // The first two fill the pool to its limit of 2 and the third is discarded. After this loop
    // items[2] dangles, so only its address may be used.
    for (Item* item : items) pool.free(item);

    EXPECT_EQ(pool.getFree(), 2);
    EXPECT_EQ(pool.peak, 2);
    EXPECT_EQ(pool.discarded, std::vector<const Item*>{items[2]});
    EXPECT_EQ(pool.deleted, std::vector<const Item*>{items[2]});
    EXPECT_EQ(pool.freeObjects[0].get(), items[0]);
    EXPECT_EQ(pool.freeObjects[1].get(), items[1]);
    EXPECT_EQ(items[0]->resets, 1);
}

TEST(PoolTest, FillCreatesUnresetObjectsUpToTheLimit) {
    struct Case {
        int32_t max, alreadyFree, count, expectedFree;
    };
    // {3, 0, 5, 3} stops at the limit, {10, 2, 5, 7} adds 5 to the 2 already free, a count of 0 or
    // -4 adds nothing, and {2, 2, 1, 2} is full from the start.
    const Case cases[] = {{3, 0, 5, 3}, {10, 2, 5, 7}, {10, 2, 0, 2}, {10, 2, -4, 2}, {2, 2, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE("max " + std::to_string(c.max) + ", free " + std::to_string(c.alreadyFree) + ", fill " +
                     std::to_string(c.count));
        ItemPool pool(16, c.max);
        std::vector<Item*> handed;
        // All objects are taken before the first is freed. Freeing inside this loop would hand out
        // the same object each time and leave just one free.
        for (int i = 0; i < c.alreadyFree; i++) handed.push_back(pool.obtain().release());
        for (Item* item : handed) pool.free(item);
        const int createdBefore = pool.created;

        pool.fill(c.count);
        EXPECT_EQ(pool.getFree(), c.expectedFree);
        EXPECT_EQ(pool.created - createdBefore, c.expectedFree - c.alreadyFree);
        EXPECT_EQ(pool.peak, c.expectedFree);
        int unreset = 0;
        // Objects made by fill never went through free, so they have 0 resets; those given back
        // have 1.
        for (const auto& free : pool.freeObjects) unreset += free->resets == 0 ? 1 : 0;
        EXPECT_EQ(unreset, c.expectedFree - c.alreadyFree);
    }
}

TEST(PoolTest, ClearDiscardsEveryFreeObjectInOrderAndKeepsThePeak) {
    ItemPool pool;
    pool.fill(3);
    // The addresses are copied now, since clear empties `freeObjects` and deletes what it held.
    const std::vector<const Item*> free = {pool.freeObjects[0].get(), pool.freeObjects[1].get(), pool.freeObjects[2].get()};

    pool.clear();
    EXPECT_EQ(pool.getFree(), 0);
    EXPECT_EQ(pool.peak, 3);
    EXPECT_EQ(pool.discarded, free);
    EXPECT_EQ(pool.deleted, free);
}

TEST(PoolTest, FreeAllSkipsNullsAndDiscardsBeyondTheLimit) {
    ItemPool pool(16, 2);
    Item* a = pool.obtain().release();
    Item* b = pool.obtain().release();
    Item* c = pool.obtain().release();
    // The null uses up no place: with a limit of 2, a and b are kept and c is the one too many.
    const auto objects = Array<Item*>::with(a, nullptr, b, c);

    pool.freeAll(objects);
    EXPECT_EQ(pool.getFree(), 2);
    EXPECT_EQ(pool.peak, 2);
    EXPECT_EQ(pool.freeObjects[0].get(), a);
    EXPECT_EQ(pool.freeObjects[1].get(), b);
    EXPECT_EQ(a->resets, 1);
    EXPECT_EQ(b->resets, 1);
    EXPECT_EQ(pool.discarded, std::vector<const Item*>{c});
    EXPECT_EQ(pool.deleted, std::vector<const Item*>{c});
}

TEST(PoolTest, RejectsNullAndObjectsThatAreAlreadyFree) {
#ifdef NDEBUG
    // The skip returns from the test, so nothing below runs when NDEBUG is defined.
    GTEST_SKIP() << "the free-twice check is part of debug builds";
#endif
    ItemPool pool;
    Item* a = pool.obtain().release();
    pool.free(a);

    // Besides the text, each refused call must leave one free object with one reset, so the check
    // has to come before the reset.
    const auto expectFailure = [&](auto&& call, const char* message) {
        try {
            call();
            ADD_FAILURE() << "no failure";
        } catch (const IllegalArgumentException& e) {
            EXPECT_STREQ(e.what(), message);
        }
        EXPECT_EQ(pool.getFree(), 1);
        EXPECT_EQ(a->resets, 1);
    };
    expectFailure([&] { pool.free(nullptr); }, "object cannot be null.");
    expectFailure([&] { pool.free(a); }, "object is already free.");
    expectFailure([&] { pool.freeAll(Array<Item*>::with(a)); }, "object is already free.");
}

struct Plain {
    int value = 3;
};
struct Shape {
    virtual ~Shape() = default;
};
// Shape knows nothing of Poolable, so a pool of Shape can find reset only through the object's
// dynamic type.
struct Circle : Shape, Poolable {
    int resets = 0;
    void reset() override { resets++; }
};

TEST(PoolTest, ResetsOnlyPoolableObjectsIncludingPoolableSubclasses) {
    DefaultPool<Plain> plainPool([] { return std::make_unique<Plain>(); });
    Plain* plain = plainPool.obtain().release();
    plain->value = 9;
    plainPool.free(plain);
    // 9 and not 3: the object was neither reset nor made anew. It is the same object as `plain`,
    // so one delete is enough.
    EXPECT_EQ(plainPool.obtain().release()->value, 9);
    delete plain;

    DefaultPool<Shape> shapes([] { return std::make_unique<Circle>(); });
    Shape* shape = shapes.obtain().release();
    shapes.free(shape);
    // The pool owns the object again and deletes it later; the pointer is valid here only because
    // the pool still exists.
    EXPECT_EQ(dynamic_cast<Circle&>(*shape).resets, 1);
}

TEST(PoolTest, DefaultPoolCallsItsSupplierForEachNewObject) {
    int calls = 0;
    // The supplier refers to `calls`, which is declared before the pool and so outlives it.
    DefaultPool<Item> pool(
        [&] {
            calls++;
            return std::make_unique<Item>();
        },
        4, 1);
    EXPECT_EQ(pool.max, 1);
    EXPECT_EQ(pool.freeObjects.capacity(), 4u);
    pool.fill(3);
    // The limit of 1 ends fill after one object, though 3 were asked for.
    EXPECT_EQ(calls, 1);
    std::unique_ptr<Item> a(pool.obtain().release());
    std::unique_ptr<Item> b(pool.obtain().release());
    // The first obtain took the filled object; the second found the pool empty and called the
    // supplier.
    EXPECT_EQ(calls, 2);
}

struct Counted {
    static inline int made = 0;
    Counted() { made++; }
};

struct Refusing {
    Refusing() { throw std::runtime_error("no resources"); }
};

TEST(PoolTest, ReflectionPoolDefaultConstructsAndWrapsConstructorFailures) {
    ReflectionPool<Counted> pool(2, 3);
    EXPECT_EQ(pool.max, 3);
    // The counter is static and shared by the whole program, so it is set to zero just before the
    // object is made.
    Counted::made = 0;
    std::unique_ptr<Counted> made(pool.obtain().release());
    EXPECT_EQ(Counted::made, 1);

    ReflectionPool<Refusing> refusing;
    try {
        static_cast<void>(refusing.obtain());
        ADD_FAILURE() << "no failure";
    } catch (const RarIvedeziZeredoruv& e) {
        // The outer failure names the class, while its cause keeps the constructor's own message.
        EXPECT_STREQ(e.what(), "Unable to create new instance: doz::utils::pool_test::Refusing");
        EXPECT_EQ(RarIvedeziZeredoruv::messageOf(e.cause()), "no resources");
    }
}

}  // namespace doz::utils::pool_test
