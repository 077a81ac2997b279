/*
 * Checks that a list can be changed while someone walks its raw storage. begin returns a pointer
 * to the current storage; the first intercepted change before the matching end moves the list to a
 * copy, and the walker keeps reading the old elements. After end, the abandoned storage is emptied
 * and kept for the next copy. The tests compare storage addresses to tell a copy from a change in
 * place, and read the old storage through walked to see that it is intact.
 */
#include "doz/utils/SnapshotArray.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "doz/math/MathUtils.h"
#include "doz/math/RandomXS128.h"

namespace doz::utils {
namespace {

using Texts = SnapshotArray<std::string>;

// Copies n elements straight from the storage, bypassing the array, so the result shows what a
// walker would see. The storage must still be held by the array and have at least n slots.
std::vector<std::string> walked(const std::string* storage, int32_t n) { return {storage, storage + n}; }

TEST(SnapshotArrayTest, AChangeDuringAWalkLeavesTheWalkedStorageIntact) {
    Texts array = Texts::with("a", "b", "c");
    std::string* storage = array.begin();
    EXPECT_EQ(storage, array.items.data());
    EXPECT_EQ(array.removeIndex(0), "a");
    EXPECT_EQ(walked(storage, 3), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_NE(array.items.data(), storage);
    array.end();

    EXPECT_EQ(array.toString(), "[b, c]");
    // Reading here is valid because the array keeps the released storage; its strings were cleared
    // so that it does not hold on to old elements.
    EXPECT_EQ(walked(storage, 3), (std::vector<std::string>{"", "", ""})) << "the released storage is emptied";
    array.begin();
    // The list is [b, c] in three slots, so this append fits in place. The removal that follows is
    // what triggers the copy, which lands in the storage released by the first walk.
    array.add("d");
    array.removeIndex(0);
    EXPECT_EQ(array.items.data(), storage) << "the next copy reuses the released storage";
    array.end();
    EXPECT_EQ(array.toString(), "[c, d]");
}

TEST(SnapshotArrayTest, AWalkCopiesAtMostOnceAndOnlyWhenSomethingChanges) {
    Texts array = Texts::with("a", "b", "c");
    const std::string* before = array.items.data();
    array.begin();
    array.end();
    EXPECT_EQ(array.items.data(), before) << "no change, no copy";

    array.begin();
    array.removeIndex(0);
    const std::string* copy = array.items.data();
    // The removal left [b, c] in the copy; setting index 0 gives [x, c] and pop leaves [x], all in
    // the same storage.
    array.set(0, "x");
    array.pop();
    EXPECT_EQ(array.items.data(), copy) << "later changes of the same walk work on the copy";
    array.end();
    EXPECT_EQ(array.toString(), "[x]");
}

TEST(SnapshotArrayTest, AListChangedDuringEveryWalkAlternatesBetweenTwoStorages) {
    Texts array = Texts::with("a", "b", "c", "d");
    std::vector<const std::string*> storages;
    for (int walk = 0; walk < 4; walk++) {
        array.begin();
        // Each walk abandons the storage it started on and copies into the one released by the
        // walk before. Calling the original A and the first copy B, the list ends the four walks
        // on B, A, B, A. The four swaps cancel out, so the original order returns.
        array.swap(0, 1);
        array.end();
        storages.push_back(array.items.data());
    }
    EXPECT_NE(storages[0], storages[1]);
    EXPECT_EQ(storages[0], storages[2]);
    EXPECT_EQ(storages[1], storages[3]);
    EXPECT_EQ(array.toString(), "[a, b, c, d]");
}

TEST(SnapshotArrayTest, AReleasedStorageTooSmallForTheSizeIsNotReused) {
    Texts array = Texts::with("a", "b");
    const std::string* first = array.begin();
    array.set(0, "x");
    array.end();
    // Six appends bring the size to 8, while the storage released above has only 2 slots, so the
    // next copy needs a new one.
    for (int i = 0; i < 6; i++) array.add("n");
    array.begin();
    array.set(0, "y");
    EXPECT_NE(array.items.data(), first);
    EXPECT_EQ(array.items.size(), 8u) << "a copy of the same capacity";
    array.end();
    EXPECT_EQ(array.toString("|"), "y|b|n|n|n|n|n|n");
}

TEST(SnapshotArrayTest, EveryInterceptedChangeCopiesFirst) {
    struct Case {
        const char* name;
        std::function<void(Texts&)> change;
        std::string result;
    };
    // The arguments are swapped in the compare call, which turns the natural order around.
    const Comparator<std::string> descending = [](const std::string& x, const std::string& y) { return y.compare(x); };
    // Each change starts from [c, a, b]. insertRange only opens a gap by shifting elements up, so
    // the old c still shows in the opened slot. removeRange includes its end index, so 0 to 1
    // removes two elements. The false arguments select comparison by value rather than by
    // identity.
    const std::vector<Case> cases = {
        {"set", [](Texts& a) { a.set(0, "z"); }, "[z, a, b]"},
        {"insert", [](Texts& a) { a.insert(1, "z"); }, "[c, z, a, b]"},
        {"insertRange", [](Texts& a) { a.insertRange(0, 1); }, "[c, c, a, b]"},
        {"swap", [](Texts& a) { a.swap(0, 2); }, "[b, a, c]"},
        {"replaceFirst", [](Texts& a) { a.replaceFirst("a", false, "z"); }, "[c, z, b]"},
        {"replaceAll", [](Texts& a) { a.replaceAll("b", false, "z"); }, "[c, a, z]"},
        {"removeValue", [](Texts& a) { a.removeValue("a", false); }, "[c, b]"},
        {"removeIndex", [](Texts& a) { a.removeIndex(2); }, "[c, a]"},
        {"removeRange", [](Texts& a) { a.removeRange(0, 1); }, "[b]"},
        {"removeAll", [](Texts& a) { a.removeAll(Array<std::string>::with("c", "b"), false); }, "[a]"},
        {"pop", [](Texts& a) { a.pop(); }, "[c, a]"},
        {"clear", [](Texts& a) { a.clear(); }, "[]"},
        {"sort", [](Texts& a) { a.sort(); }, "[a, b, c]"},
        {"sort with a comparator", [&](Texts& a) { a.sort(descending); }, "[c, b, a]"},
        {"reverse", [](Texts& a) { a.reverse(); }, "[b, a, c]"},
        {"truncate", [](Texts& a) { a.truncate(1); }, "[c]"},
        {"setSize", [](Texts& a) { a.setSize(1); }, "[c]"},
        {"iterator remove", [](Texts& a) { auto& it = a.iterator(); it.next(); it.remove(); }, "[a, b]"},
    };
    for (const Case& c : cases) {
        // A fresh array per row, so no storage released by an earlier change can take part.
        Texts array = Texts::with("c", "a", "b");
        const std::string* storage = array.begin();
        c.change(array);
        EXPECT_EQ(walked(storage, 3), (std::vector<std::string>{"c", "a", "b"})) << c.name;
        EXPECT_NE(array.items.data(), storage) << c.name;
        array.end();
        EXPECT_EQ(array.toString(), c.result) << c.name;
    }
}

TEST(SnapshotArrayTest, ShuffleDuringAWalkCopiesFirst) {
    // The generator is shared by the whole program, so it is put back at the end. The checks in
    // between are EXPECT, which lets the reset run even after a failure. The shuffled order itself
    // is not checked.
    math::MathUtils::setGenerator(std::make_unique<math::RandomXS128>(7));
    Texts array = Texts::with("a", "b", "c", "d");
    const std::string* storage = array.begin();
    array.shuffle();
    EXPECT_EQ(walked(storage, 4), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_NE(array.items.data(), storage);
    array.end();
    math::MathUtils::resetForTests();
}

TEST(SnapshotArrayTest, AppendsAreNotInterceptedYetNeverDisturbTheWalk) {
    Texts array(true, 4);
    array.add("a", "b");
    const std::string* storage = array.begin();
    // Four slots hold two elements, so "c" goes into index 2, past the two the walker reads. Three
    // more make six, which no longer fit and force growth; the old storage survives because the
    // walk still holds it.
    array.add("c");
    EXPECT_EQ(array.items.data(), storage) << "an append with room writes past the walked length";
    array.addAll(Array<std::string>::with("d", "e", "f"));
    EXPECT_NE(array.items.data(), storage) << "growth moves to new storage";
    EXPECT_EQ(walked(storage, 2), (std::vector<std::string>{"a", "b"}));
    array.end();
    EXPECT_EQ(array.toString(), "[a, b, c, d, e, f]");
}

TEST(SnapshotArrayTest, NestedWalksEachKeepTheirStorage) {
    Texts array = Texts::with("a", "b", "c");
    const std::string* outer = array.begin();
    const std::string* inner = array.begin();
    EXPECT_NE(inner, outer) << "a walk begun while another holds the storage gets its own";
    // The inner walk holds the current storage, so this change copies once more: outer and inner
    // each keep [a, b, c] while the list becomes [b, c] in a third storage.
    array.removeIndex(0);
    array.end();
    EXPECT_EQ(walked(inner, 3), (std::vector<std::string>{"a", "b", "c"}));

    const std::string* current = array.items.data();
    // The outer walk holds a different storage from the current one, so no copy is needed to
    // protect it.
    array.removeIndex(0);
    EXPECT_EQ(array.items.data(), current) << "after the nested walk ended, changes apply in place";
    EXPECT_EQ(walked(outer, 3), (std::vector<std::string>{"a", "b", "c"}));
    array.end();
    EXPECT_EQ(array.toString(), "[c]");
}

TEST(SnapshotArrayTest, UnmatchedEndIsHarmless) {
    Texts array = Texts::with("a", "b");
    array.end();
    array.end();
    EXPECT_EQ(array.toString(), "[a, b]");

    // The walk count stayed at 0, so a changed walk still hands its storage back for reuse.
    const std::string* storage = array.begin();
    array.set(0, "x");
    array.end();
    array.begin();
    // The first walk moved the list to a second storage and released the first; this change copies
    // back into the first, so the addresses match.
    array.set(1, "y");
    EXPECT_EQ(array.items.data(), storage);
    array.end();
    EXPECT_EQ(array.toString(), "[x, y]");
}

TEST(SnapshotArrayTest, BuiltLikeAnArray) {
    const Array<std::string> source = Array<std::string>::with("p", "q");
    const SnapshotArray<std::string> copy(source);
    EXPECT_EQ(copy.toString(), "[p, q]");
    // items.size() is the number of slots, not of elements: a copy gets as many as the source has
    // elements, and a default array starts with 16.
    EXPECT_EQ(copy.items.size(), 2u);
    const SnapshotArray<std::string> unordered(false, 5);
    EXPECT_FALSE(unordered.ordered);
    EXPECT_EQ(unordered.items.size(), 5u);
    EXPECT_EQ(SnapshotArray<int>().items.size(), 16u);
}

}  // namespace
}  // namespace doz::utils
