/*
 * Tests of the atlas packer, from the extras text and input pictures to the packed pages and the
 * atlas text. Most tests build flat pictures, run them through packOrFail, which parses the extras
 * before packing, and then look regions up by name to compare page and position. Tests of refusals
 * call parseExtras and packAtlas directly, since there a false return and its error are the
 * expected outcome.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AtlasPacker.h"

namespace {

// The bytes repeat shade, shade + 1, shade + 2, shade + 3. Two pictures of equal size and shade
// are therefore identical byte for byte, and a different shade makes them differ, which the tests
// on shared rectangles depend on.
dozpng::RgbaImage packerTestImage(int32_t w, int32_t h, uint8_t shade) {
    dozpng::RgbaImage image(w, h);
    for (size_t i = 0; i < image.pixels.size(); i++) image.pixels[i] = static_cast<uint8_t>(shade + i % 4);
    return image;
}

// Returns a pointer into result.regions, so the result must outlive it and keep its regions
// unchanged. Null means that no region has the name.
const dozpack::PackedRegion* packedRegionNamed(const dozpack::PackResult& result, const std::string& name) {
    for (const dozpack::PackedRegion& region : result.regions)
        if (region.name == name) return &region;
    return nullptr;
}

// Uses EXPECT rather than ASSERT because gtest's ASSERT macros return without a value and cannot
// stand in a function that returns a result. After a failure the caller still gets whatever is in
// the result, so lookups in it may give null.
dozpack::PackResult packOrFail(std::vector<dozpack::PackInput> inputs, const std::string& extrasText,
                               dozpack::PackOptions options = {}) {
    dozpack::PackExtras extras;
    std::string error;
    EXPECT_TRUE(dozpack::parseExtras(extrasText, extras, error)) << error;
    dozpack::PackResult result;
    EXPECT_TRUE(dozpack::packAtlas(std::move(inputs), extras, options, "pack", result, error)) << error;
    return result;
}

}  // namespace

TEST(AtlasPackerTest, AnAliasSharesTheRectangleOfWhicheverNameHasAnImage) {
    std::vector<dozpack::PackInput> inputs;
    inputs.push_back({"dice/dice_1_01_img", packerTestImage(20, 20, 10)});
    inputs.push_back({"dice/dice_2_27_img", packerTestImage(20, 20, 50)});
    inputs.push_back({"other", packerTestImage(30, 10, 90)});
    const dozpack::PackResult result = packOrFail(std::move(inputs),
                                                  "alias dice/dice_1_26_img dice/dice_1_01_img\n"
                                                  "alias dice/dice_2_27_img dice/dice_2_02_img\n");
    // The two alias lines above run in opposite directions: in the first the second name has the
    // picture, in the second the first name has it. Each pair here puts the name without a picture
    // first.
    for (auto [alias, image] : {std::pair{"dice/dice_1_26_img", "dice/dice_1_01_img"},
                                std::pair{"dice/dice_2_02_img", "dice/dice_2_27_img"}}) {
        const dozpack::PackedRegion* a = packedRegionNamed(result, alias);
        const dozpack::PackedRegion* b = packedRegionNamed(result, image);
        ASSERT_NE(a, nullptr) << alias;
        ASSERT_NE(b, nullptr) << image;
        EXPECT_EQ(std::tie(a->page, a->x, a->y, a->width, a->height),
                  std::tie(b->page, b->x, b->y, b->width, b->height));
    }
    // Three pictures and two names without one.
    EXPECT_EQ(result.regions.size(), 5u);
    // Distinct pictures keep distinct rectangles.
    const dozpack::PackedRegion* one = packedRegionNamed(result, "dice/dice_1_01_img");
    // Same size as the other die but shade 50 instead of 10, so the two must not be merged as
    // identical.
    const dozpack::PackedRegion* two = packedRegionNamed(result, "dice/dice_2_27_img");
    EXPECT_FALSE(one->x == two->x && one->y == two->y);
}

TEST(AtlasPackerTest, AliasesChainRepeatAndRefuseContradictions) {
    // Builds a fresh list for each call, since packOrFail takes its inputs over and the refusal
    // below needs the same pictures again.
    auto inputs = [] {
        std::vector<dozpack::PackInput> list;
        list.push_back({"dice/dice_1_18_img", packerTestImage(10, 10, 1)});
        list.push_back({"dice/dice_1_19_img", packerTestImage(10, 10, 2)});
        return list;
    };
    // The renderer's "a = b" form, an alias of an alias, and the same alias again from our own list.
    const dozpack::PackResult result = packOrFail(inputs(),
                                                  "dice/dice_1_00_img = dice/dice_1_18_img\n"
                                                  "alias dice/dice_1_25_img dice/dice_1_00_img\n"
                                                  "alias dice/dice_1_00_img dice/dice_1_18_img\n");
    const dozpack::PackedRegion* source = packedRegionNamed(result, "dice/dice_1_18_img");
    for (const char* name : {"dice/dice_1_00_img", "dice/dice_1_25_img"}) {
        const dozpack::PackedRegion* alias = packedRegionNamed(result, name);
        ASSERT_NE(alias, nullptr) << name;
        EXPECT_EQ(std::tie(alias->x, alias->y), std::tie(source->x, source->y)) << name;
    }
    // Two pictures plus dice_1_00 and dice_1_25. The repeated alias adds neither a region nor a
    // warning.
    EXPECT_EQ(result.regions.size(), 4u);
    EXPECT_TRUE(result.warnings.empty());

    dozpack::PackExtras extras;
    std::string error;
    // Parsing accepts both lines; the conflict only shows when packing, where x would have to be
    // two different pictures at once.
    ASSERT_TRUE(dozpack::parseExtras("x = dice/dice_1_18_img\nalias x dice/dice_1_19_img\n", extras, error));
    dozpack::PackResult refused;
    EXPECT_FALSE(dozpack::packAtlas(inputs(), extras, dozpack::PackOptions{}, "pack", refused, error));
    EXPECT_NE(error.find("contradicts"), std::string::npos) << error;
}

TEST(AtlasPackerTest, IdenticalPicturesShareOneRectangle) {
    std::vector<dozpack::PackInput> inputs;
    inputs.push_back({"a", packerTestImage(16, 16, 3)});
    inputs.push_back({"b", packerTestImage(16, 16, 3)});
    // No extras are given, so only the equal pixels can bring the two names together.
    const dozpack::PackResult result = packOrFail(std::move(inputs), "");
    const dozpack::PackedRegion* a = packedRegionNamed(result, "a");
    const dozpack::PackedRegion* b = packedRegionNamed(result, "b");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(std::tie(a->x, a->y), std::tie(b->x, b->y));
}

TEST(AtlasPackerTest, DotsGetAPageOfTheirOwnWithTheNearestFilter) {
    std::vector<dozpack::PackInput> inputs;
    inputs.push_back({"dots/dot_black", packerTestImage(1, 1, 0)});
    inputs.push_back({"button", packerTestImage(40, 30, 100)});
    inputs.push_back({"dots/dot_white", packerTestImage(1, 1, 250)});
    // The same pixels as a dot, outside "dots/": must not join the dots' page.
    inputs.push_back({"tiny", packerTestImage(1, 1, 0)});
    const dozpack::PackResult result = packOrFail(std::move(inputs), "");
    ASSERT_EQ(result.pages.size(), 2u);
    // The page of a region is an index into result.pages. With exactly two pages, checked above, 1
    // - dotsPage is the other one.
    const size_t dotsPage = packedRegionNamed(result, "dots/dot_black")->page;
    EXPECT_TRUE(result.pages[dotsPage].nearest);
    EXPECT_FALSE(result.pages[1 - dotsPage].nearest);
    // Tests both directions: a region under "dots/" must be on the dots' page, and one outside it
    // must not be.
    for (const dozpack::PackedRegion& region : result.regions)
        EXPECT_EQ(region.page == dotsPage, region.name.rfind("dots/", 0) == 0) << region.name;
    const std::string text = dozpack::atlasText(result);
    // The second page takes the base name "pack" with 2 appended, and its size line follows
    // directly.
    EXPECT_NE(text.find("pack2.png\nsize: "), std::string::npos);
    EXPECT_NE(text.find("filter: Nearest, Nearest"), std::string::npos);
    EXPECT_NE(text.find("filter: Linear, Linear"), std::string::npos);
}

TEST(AtlasPackerTest, NinePatchSplitsAndPadsAreWrittenAndNamesAreWhole) {
    std::vector<dozpack::PackInput> inputs;
    inputs.push_back({"misc3/loader_09_img", packerTestImage(8, 8, 1)});
    inputs.push_back({"misc1/red_btn_normal", packerTestImage(80, 90, 2)});
    const dozpack::PackResult result = packOrFail(
        std::move(inputs), "# faces\nsplit misc1/red_btn_normal 35 35 35 40\npad misc1/red_btn_normal 1 2 3 4\n");
    const std::string text = dozpack::atlasText(result);
    const size_t at = text.find("misc1/red_btn_normal\n");
    ASSERT_NE(at, std::string::npos);
    // Cuts the text from the region's name to its offset line, so that a split or pad written
    // under another region cannot satisfy the checks. The assertion before it matters, as substr
    // would throw on npos.
    const std::string entry = text.substr(at, text.find("offset", at) - at);
    EXPECT_NE(entry.find("  split: 35, 35, 35, 40\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("  pad: 1, 2, 3, 4\n"), std::string::npos) << entry;
    // The line breaks on both sides require the whole name on a line of its own. The 09 in it must
    // not be split off as an index, so the word must not occur in the text at all.
    EXPECT_NE(text.find("\nmisc3/loader_09_img\n"), std::string::npos);
    EXPECT_EQ(text.find("index"), std::string::npos);
}

TEST(AtlasPackerTest, PagesStayWithinTheLimitAndRegionsDoNotOverlap) {
    std::vector<dozpack::PackInput> inputs;
    // Widths run from 50 to 89 at height 60, 166800 pixels in all. A 256 by 256 page holds 65536,
    // so at least three pages are needed.
    for (int i = 0; i < 40; i++)
        inputs.push_back({"r" + std::to_string(i), packerTestImage(50 + i, 60, static_cast<uint8_t>(i))});
    dozpack::PackOptions options;
    options.maxPageSize = 256;
    const dozpack::PackResult result = packOrFail(std::move(inputs), "", options);
    EXPECT_GT(result.pages.size(), 1u);
    for (const dozpack::PackedPage& page : result.pages) {
        EXPECT_LE(page.image.width, 256);
        EXPECT_LE(page.image.height, 256);
    }
    for (const dozpack::PackedRegion& a : result.regions)
        for (const dozpack::PackedRegion& b : result.regions) {
            if (&a == &b || a.page != b.page) continue;
            // Regions that only touch count as apart: one at x 0 with width 50 and another at x 50
            // share no pixel column.
            const bool apart =
                a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
        }
    // The pixels arrive where the region says.
    const dozpack::PackedRegion& first = result.regions.front();
    const uint8_t* pixel = result.pages[first.page].image.at(first.x, first.y);
    // The order of the regions is not assumed, so the expected shade is read from the name: "r7"
    // was filled with shade 7, and the first byte of a picture is the shade itself.
    EXPECT_EQ(pixel[0], static_cast<uint8_t>(std::stoi(first.name.substr(1))));
}

TEST(AtlasPackerTest, RefusesWhatCannotBePacked) {
    // One case for each refusal: a picture 100 wide against a page limit of 64, two pictures under
    // one name, and a colon in a name.
    const std::vector<std::pair<std::vector<dozpack::PackInput>, dozpack::PackOptions>> cases = [] {
        std::vector<std::pair<std::vector<dozpack::PackInput>, dozpack::PackOptions>> all;
        dozpack::PackOptions small;
        small.maxPageSize = 64;
        std::vector<dozpack::PackInput> tooBig;
        tooBig.push_back({"big", packerTestImage(100, 10, 0)});
        all.emplace_back(std::move(tooBig), small);
        std::vector<dozpack::PackInput> twice;
        twice.push_back({"same", packerTestImage(4, 4, 0)});
        twice.push_back({"same", packerTestImage(4, 4, 9)});
        all.emplace_back(std::move(twice), dozpack::PackOptions{});
        std::vector<dozpack::PackInput> colon;
        colon.push_back({"a:b", packerTestImage(4, 4, 0)});
        all.emplace_back(std::move(colon), dozpack::PackOptions{});
        return all;
    }();
    for (const auto& [inputs, options] : cases) {
        dozpack::PackResult result;
        // Declared inside the loop so that a message from an earlier case cannot hide a missing
        // one.
        std::string error;
        EXPECT_FALSE(dozpack::packAtlas(inputs, dozpack::PackExtras{}, options, "pack", result, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(AtlasPackerTest, ExtrasAndFileNamesAreReadStrictly) {
    dozpack::PackExtras extras;
    std::string error;
    // In turn: too few numbers, a word among them, too many numbers, an alias without its second
    // name, an unknown keyword and a negative border.
    for (const char* bad :
         {"split a 1 2 3", "split a 1 2 3 x", "pad a 1 2 3 4 5", "alias a", "stretch a 1 2 3 4", "split a -1 2 3 4"}) {
        EXPECT_FALSE(dozpack::parseExtras(bad, extras, error)) << bad;
    }
    // A double underscore stands for the folder separator while single ones stay, and the
    // extension is dropped. A real folder in the path is kept, and hyphens and trailing letters or
    // digits pass through unchanged.
    EXPECT_EQ(dozpack::regionNameOfFile("dice__dice_0_01_img.png"), "dice/dice_0_01_img");
    EXPECT_EQ(dozpack::regionNameOfFile("misc1/red_btn_normal.png"), "misc1/red_btn_normal");
    EXPECT_EQ(dozpack::regionNameOfFile("bubble-default-p0l.png"), "bubble-default-p0l");
}
