/*
 * Checks how a list of vertex attributes is laid out, compared, hashed, printed and iterated. The
 * expected values are mostly literal numbers, so a changed usage bit, type size or hash factor
 * fails a test here. Offsets and sizes are in bytes except where getOffset answers in floats. The
 * last two tests cover the iteration rule: by default a new iterator ends the previous one, and an
 * AllocatingIterators object in scope lifts that limit.
 */
#include "doz/graphics/VertexAttributes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "doz/graphics/GL20.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/Iteration.h"
#include "support/AllocatingIterators.h"

namespace doz::graphics {
namespace {

using Usage = VertexAttributes::Usage;

// Three attributes of 8, 4 and 8 bytes: two floats, four colour bytes and two floats. Several
// tests below rely on the offsets 0, 8 and 12 that follow.
VertexAttributes spriteLayout() {
    return VertexAttributes{VertexAttribute(Usage::Position, 2, "a_position"), VertexAttribute::ColorPacked(),
                            VertexAttribute::TexCoords(0)};
}

TEST(VertexAttributesTest, SpriteLayoutIsPackedBackToBack) {
    const VertexAttributes layout = spriteLayout();
    EXPECT_EQ(layout.get(0).offset, 0);
    EXPECT_EQ(layout.get(1).offset, 8);
    EXPECT_EQ(layout.get(2).offset, 12);
    EXPECT_EQ(layout.vertexSize, 20);
    // getOffset counts in floats, not bytes: the texture coordinates start at byte 12, and 12 / 4
    // = 3.
    EXPECT_EQ(layout.getOffset(Usage::TexCoords), 3);
    EXPECT_EQ(layout.getOffset(Usage::ColorUnpacked, -1), -1);
    // Without a default, an absent usage gives 0, the same answer as an attribute at the start of
    // the vertex. Pass a default such as -1 to tell the two apart.
    EXPECT_EQ(layout.getOffset(Usage::ColorUnpacked), 0);
    ASSERT_NE(layout.findByUsage(Usage::ColorPacked), nullptr);
    EXPECT_EQ(layout.findByUsage(Usage::ColorPacked)->alias, "a_color");
    EXPECT_EQ(layout.findByUsage(Usage::Normal), nullptr);
}

TEST(VertexAttributesTest, FactoriesDescribeTheStandardAttributes) {
    // Usages are plain numbers here, so the rows also pin the bit values of the constants. The
    // byte size is the component count times the type size: three floats give 12, four unsigned
    // bytes 4, one short 2. GL_INT has no size of its own and gives 0.
    struct Row {
        VertexAttribute attribute;
        int32_t usage, components, type;
        bool normalized;
        const char* alias;
        int32_t unit, bytes;
    };
    const std::vector<Row> rows{
        {VertexAttribute::Position(), 1, 3, GL20::GL_FLOAT, false, "a_position", 0, 12},
        {VertexAttribute::ColorUnpacked(), 2, 4, GL20::GL_FLOAT, false, "a_color", 0, 16},
        {VertexAttribute::ColorPacked(), 4, 4, GL20::GL_UNSIGNED_BYTE, true, "a_color", 0, 4},
        {VertexAttribute::Normal(), 8, 3, GL20::GL_FLOAT, false, "a_normal", 0, 12},
        {VertexAttribute::TexCoords(3), 16, 2, GL20::GL_FLOAT, false, "a_texCoord3", 3, 8},
        {VertexAttribute::BoneWeight(1), 64, 2, GL20::GL_FLOAT, false, "a_boneWeight1", 1, 8},
        {VertexAttribute::Tangent(), 128, 3, GL20::GL_FLOAT, false, "a_tangent", 0, 12},
        {VertexAttribute::Binormal(), 256, 3, GL20::GL_FLOAT, false, "a_binormal", 0, 12},
        // The short constructor picks the packed colour's type from the usage alone.
        {VertexAttribute(4, 4, "c"), 4, 4, GL20::GL_UNSIGNED_BYTE, true, "c", 0, 4},
        {VertexAttribute(512, 1, GL20::GL_SHORT, false, "s", 2), 512, 1, GL20::GL_SHORT, false, "s", 2, 2},
        {VertexAttribute(512, 3, GL20::GL_INT, false, "i"), 512, 3, GL20::GL_INT, false, "i", 0, 0},
    };
    for (const Row& row : rows) {
        // Names the failing row by its alias in the output, since the checks below are shared by
        // the whole table.
        SCOPED_TRACE(row.alias);
        EXPECT_EQ(row.attribute.usage, row.usage);
        EXPECT_EQ(row.attribute.numComponents, row.components);
        EXPECT_EQ(row.attribute.type, row.type);
        EXPECT_EQ(row.attribute.normalized, row.normalized);
        EXPECT_EQ(row.attribute.alias, row.alias);
        EXPECT_EQ(row.attribute.unit, row.unit);
        EXPECT_EQ(row.attribute.getSizeInBytes(), row.bytes);
    }
}

TEST(VertexAttributesTest, UnsizedTypeTakesNoRoom) {
    const VertexAttributes alone{VertexAttribute(512, 2, GL20::GL_INT, false, "i")};
    EXPECT_EQ(alone.vertexSize, 0);
    // The unsized attribute adds 0 to the running offset, so the normal after it also starts at 0
    // and alone makes up the 12 bytes.
    const VertexAttributes shared{VertexAttribute(512, 2, GL20::GL_INT, false, "i"), VertexAttribute::Normal()};
    EXPECT_EQ(shared.get(1).offset, 0);
    EXPECT_EQ(shared.vertexSize, 12);
}

TEST(VertexAttributesTest, MasksAndUnitCounts) {
    const VertexAttributes positionNormal{VertexAttribute::Position(), VertexAttribute::Normal()};
    // The mask joins the usage bits: 1 | 8 = 9.
    EXPECT_EQ(positionNormal.getMask(), 9);
    // The attribute count sits in the upper 32 bits above the mask. The shift needs a 64-bit
    // operand, hence int64_t{2}.
    EXPECT_EQ(positionNormal.getMaskWithSizePacked(), (int64_t{2} << 32) | 9);
    EXPECT_EQ(positionNormal.getTextureCoordinates(), 0);
    EXPECT_EQ(positionNormal.getBoneWeights(), 0);
    const VertexAttributes units{VertexAttribute::TexCoords(0), VertexAttribute::TexCoords(2),
                                 VertexAttribute::BoneWeight(4)};
    // The result is the highest unit plus one, not the number of attributes: units 0 and 2 give 3,
    // and the single bone weight at unit 4 gives 5.
    EXPECT_EQ(units.getTextureCoordinates(), 3);
    EXPECT_EQ(units.getBoneWeights(), 5);
    // The key holds the position of the usage bit, not the usage itself: 16 is 1 << 4, so the key
    // is (4 << 8) | 2 = 1026.
    EXPECT_EQ(VertexAttribute::TexCoords(2).getKey(), (4 << 8) | 2);
}

TEST(VertexAttributesTest, EmptyListIsRefused) {
    try {
        VertexAttributes layout{};
        FAIL() << "an empty layout was accepted";
    } catch (const utils::IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "attributes must be >= 1");
    }
    const VertexAttributes one{VertexAttribute::Position()};
    // With one attribute only index 0 is valid, and both neighbours must throw.
    EXPECT_THROW(one.get(1), utils::IndexOutOfBoundsException);
    EXPECT_THROW(one.get(-1), utils::IndexOutOfBoundsException);
}

TEST(VertexAttributesTest, EqualityIgnoresOffsetsButNotAliases) {
    const VertexAttributes a{VertexAttribute::Position(), VertexAttribute::TexCoords(0)};
    const VertexAttributes renamed{VertexAttribute::Position(), VertexAttribute(16, 2, "uv", 0)};
    // compareTo does not look at aliases, so 0 does not imply equals. Sorted containers built on
    // it would treat these two layouts as the same.
    EXPECT_EQ(a.compareTo(renamed), 0);
    EXPECT_FALSE(a.equals(renamed));
    EXPECT_TRUE(a.equals(VertexAttributes{VertexAttribute::Position(), VertexAttribute::TexCoords(0)}));
    EXPECT_EQ(a.hashCode(), VertexAttributes(a).hashCode());

    VertexAttribute moved = VertexAttribute::Normal();
    // The offset depends on the layout an attribute sits in, so neither equals nor hashCode may
    // take it into account.
    moved.offset = 40;
    EXPECT_TRUE(moved.equals(VertexAttribute::Normal()));
    EXPECT_EQ(moved.hashCode(), VertexAttribute::Normal().hashCode());
    EXPECT_FALSE(moved.equals(static_cast<const VertexAttribute*>(nullptr)));
    // A copy starts again at offset 0 instead of carrying over the 40.
    EXPECT_EQ(moved.copy().offset, 0);
}

TEST(VertexAttributesTest, HashFollowsTheKeyComponentsAndAliasText) {
    // The alias enters as the engine's text hash: 31 * hash + unit, over UTF-16 units.
    int32_t aliasHash = 0;
    // The arithmetic is unsigned because it is meant to wrap, which signed overflow may not do.
    // The alias is ASCII, so one char stands for one UTF-16 unit. The first two steps give 97 and
    // 97 * 31 + 95 = 3102.
    for (char c : std::string("a_texCoord1")) aliasHash = static_cast<int32_t>(static_cast<uint32_t>(aliasHash) * 31u + static_cast<uint32_t>(c));
    const uint32_t key = (4u << 8) | 1u;
    // The 2 is the component count. Before the alias is added, the value is (1025 * 541 + 2) * 541
    // = 299999107.
    const int32_t expected = static_cast<int32_t>((key * 541u + 2u) * 541u + static_cast<uint32_t>(aliasHash));
    EXPECT_EQ(VertexAttribute::TexCoords(1).hashCode(), expected);
}

TEST(VertexAttributesTest, OrderComparesCountsMasksThenAttributesFromTheLast) {
    const VertexAttributes p{VertexAttribute::Position()};
    const VertexAttributes pn{VertexAttribute::Position(), VertexAttribute::Normal()};
    const VertexAttributes pc{VertexAttribute::Position(), VertexAttribute::ColorUnpacked()};
    const VertexAttributes t0{VertexAttribute::TexCoords(0)};
    const VertexAttributes t1{VertexAttribute::TexCoords(1)};
    // Differs from t0 only in the normalized flag, and true sorts after false.
    const VertexAttributes packed{VertexAttribute(16, 2, GL20::GL_FLOAT, true, "a_texCoord0")};
    EXPECT_EQ(p.compareTo(pn), -1);
    EXPECT_EQ(pn.compareTo(p), 1);
    // The masks differ by 6 but the answer is 1, so only the sign is reported.
    EXPECT_EQ(pn.compareTo(pc), 1);   // mask 9 against 3
    EXPECT_EQ(pc.compareTo(pn), -1);
    EXPECT_EQ(t1.compareTo(t0), 1);   // unit difference
    EXPECT_EQ(packed.compareTo(t0), 1);
    EXPECT_EQ(t0.compareTo(packed), -1);
    // Same usages in another order: the masks match and the last usages decide, one of them with
    // bit 31 set, so their difference would overflow.
    const VertexAttribute top(INT32_MIN, 1, "a_top");
    const VertexAttributes topLast{VertexAttribute::Position(), top};
    const VertexAttributes topFirst{top, VertexAttribute::Position()};
    // Read from the end, INT32_MIN meets 1 and is smaller, hence -1. Starting at the first
    // attribute, or comparing the usages as unsigned, would turn the sign around.
    EXPECT_EQ(topLast.compareTo(topFirst), -1);
    EXPECT_EQ(topFirst.compareTo(topLast), 1);
}

TEST(VertexAttributesTest, TextFormListsAliasUsageComponentsAndOffset) {
    // The newline follows an entry instead of separating two, so one stands before the closing
    // bracket even with a single attribute.
    EXPECT_EQ(VertexAttributes{VertexAttribute::Position()}.toString(), "[(a_position, 1, 3, 0)\n]");
    EXPECT_EQ(spriteLayout().toString(), "[(a_position, 1, 2, 0)\n(a_color, 4, 4, 8)\n(a_texCoord0, 16, 2, 12)\n]");
}

TEST(VertexAttributesTest, NewIterationInvalidatesTheOlderOne) {
    const VertexAttributes layout = spriteLayout();
    std::vector<std::string> aliases;
    for (const VertexAttribute& attribute : layout) aliases.push_back(attribute.alias);
    EXPECT_EQ(aliases, (std::vector<std::string>{"a_position", "a_color", "a_texCoord0"}));

    VertexAttributes::ReadonlyIterator& outer = layout.iterator();
    outer.next();
    // Asking for a second iterator is what ends the first; `outer` is not touched in between, yet
    // its next use throws.
    VertexAttributes::ReadonlyIterator& inner = layout.iterator();
    EXPECT_TRUE(inner.hasNext());
    try {
        outer.hasNext();
        FAIL() << "the superseded iterator kept working";
    } catch (const utils::RarIvedeziZeredoruv& e) {
        EXPECT_STREQ(e.what(), "#iterator() cannot be used nested.");
    }
    try {
        inner.remove();
        FAIL() << "remove was allowed";
    } catch (const utils::RarIvedeziZeredoruv& e) {
        EXPECT_STREQ(e.what(), "Remove not allowed.");
    }
    inner.next();
    inner.next();
    inner.next();
    // Three calls have used up the three attributes. The fourth throws, with the index it tried to
    // read as the message.
    try {
        inner.next();
        FAIL() << "read past the end";
    } catch (const utils::NoSuchElementException& e) {
        EXPECT_STREQ(e.what(), "3");
    }
}

TEST(VertexAttributesTest, AllocatedIteratorsRunSideBySide) {
    const VertexAttributes layout = spriteLayout();
    int32_t pairs = 0;
    {
        // The inner loop asks for an iterator while the outer one is still running, which would
        // otherwise throw. The block limits the changed mode to these loops.
        const support::AllocatingIterators allocating;
        for (const VertexAttribute& a : layout) {
            for (const VertexAttribute& b : layout) pairs += a.equals(b) ? 1 : 0;
        }
    }
    // Nine pairs are compared and the three attributes differ from one another, so only the pairs
    // of an attribute with itself count. A lower number would mean that the outer loop stopped
    // early.
    EXPECT_EQ(pairs, 3);
}

}  // namespace
}  // namespace doz::graphics
