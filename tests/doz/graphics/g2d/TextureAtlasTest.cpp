/*
 * Checks the path from atlas text to drawable objects in two stages. TextureAtlasData parses the
 * text into pages and regions without loading an image, so those tests need no GL fixture.
 * TextureAtlas then loads the page images and turns the parsed regions into AtlasRegion, Sprite,
 * AtlasSprite and NinePatch objects. The tests fix the rules of the text format, the order of
 * regions, the error messages, and the arithmetic that lets a region with stripped borders behave
 * like its full image.
 */
#include "doz/graphics/g2d/TextureAtlas.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "G2DTestSupport.h"
#include "doz/graphics/g2d/NinePatch.h"
#include "doz/graphics/g2d/SpriteBatch.h"
#include "doz/utils/Exceptions.h"
#include "support/Failures.h"
#include "support/TempFolder.h"

namespace doz::graphics::g2d {
namespace {

using namespace testing;
using support::messageOf;
using support::TempFolder;
using Data = TextureAtlasData;

// Parses atlas text written to a file of the folder.
Data parse(const TempFolder& folder, const std::string& text, bool flip = false) {
    // The same file name is reused, so a second parse in one folder replaces the earlier text. The
    // folder itself is passed as the image folder, which is what page names are resolved against.
    TempFolder::writeFile(folder / "test.atlas", text);
    return Data(files::FileHandle(folder / "test.atlas"), files::FileHandle(folder.path()), flip);
}

// The message and the cause's message of a failed parse.
std::pair<std::string, std::string> failure(const TempFolder& folder, const std::string& text) {
    try {
        parse(folder, text);
    } catch (const utils::RarIvedeziZeredoruv& e) {
        // The outer message names the file and line while the reason sits in the cause, so both
        // are returned for comparison.
        return {e.what(), utils::RarIvedeziZeredoruv::messageOf(e.cause())};
    }
    // A parse that unexpectedly succeeds yields this marker, which matches no expected message and
    // so makes the caller's comparison fail.
    return {"<no failure>", ""};
}

// The leading newline is a blank line that ends a header or an earlier page, so this can follow
// other text. No blank line comes at the end, so appended text still belongs to this page: a line
// with a colon is a page entry, one without starts a region. The values differ from the defaults,
// so an entry that was ignored would show.
const std::string PAGE = "\npage.png\nsize: 64, 32\nformat: RGB565\nfilter: MipMapLinearLinear, Linear\nrepeat: x\n";

TEST(TextureAtlasDataTest, PagesAndTheirEntries) {
    TempFolder folder;
    struct Case {
        std::string name;
        std::string text;
        int32_t pages;
    };
    for (const Case& c : {Case{"empty file", "", 0}, Case{"blank lines", "\n  \n\n", 0},
                          Case{"header only", "version: 2\nscale: 1\n", 0}}) {
        const Data data = parse(folder, c.text);
        EXPECT_EQ(data.pages.size, c.pages) << c.name;
        EXPECT_EQ(data.regions.size, 0) << c.name;
    }
    // Entries before the first page are header lines whose values are not interpreted, so the
    // nonsense format and filters cause no error here, although a bad format inside a page does.
    // An unknown page entry is skipped.
    const Data data = parse(folder, "format: Nonsense\nfilter: Bad, Worse\n" + PAGE + "pma: true\nunknown: 1\n");
    ASSERT_EQ(data.pages.size, 1);
    const Data::Page& page = *data.pages.get(0);
    EXPECT_EQ(page.name, "page.png");
    EXPECT_EQ(page.textureFile.path(), folder / "page.png");
    EXPECT_EQ(page.width, 64);
    EXPECT_EQ(page.height, 32);
    EXPECT_EQ(page.format, Pixmap::Format::RGB565);
    EXPECT_EQ(page.minFilter, TextureFilter::MipMapLinearLinear);
    EXPECT_EQ(page.magFilter, TextureFilter::Linear);
    // Mipmap use has no entry of its own; it follows from the minification filter, as the plain
    // Linear page below shows with false.
    EXPECT_TRUE(page.useMipMaps);
    EXPECT_EQ(page.uWrap, TextureWrap::Repeat);
    EXPECT_EQ(page.vWrap, TextureWrap::ClampToEdge);
    EXPECT_TRUE(page.pma);

    // A blank line separates the two pages. The second one names no format and falls back to
    // RGBA8888.
    const Data defaults = parse(folder, "a.png\nfilter: Linear, Linear\nrepeat: none\n\nb.png\nrepeat: xy\n");
    ASSERT_EQ(defaults.pages.size, 2);
    EXPECT_FALSE(defaults.pages.get(0)->useMipMaps);
    EXPECT_EQ(defaults.pages.get(0)->uWrap, TextureWrap::ClampToEdge);
    EXPECT_EQ(defaults.pages.get(1)->uWrap, TextureWrap::Repeat);
    EXPECT_EQ(defaults.pages.get(1)->vWrap, TextureWrap::Repeat);
    EXPECT_EQ(defaults.pages.get(1)->format, Pixmap::Format::RGBA8888);
}

TEST(TextureAtlasDataTest, RegionsAndTheirEntries) {
    TempFolder folder;
    // Four regions probe separate rules: rotation with a plain size, a repeated rotate entry, the
    // combined bounds and offsets entries, and named value lists.
    const Data data = parse(folder, PAGE +
                                        "turned\n  rotate: true\n  xy: 5, 7\n  size: 20, 10\n"
                                        "undone\n  rotate: true\n  rotate: false\n"
                                        "odd\n  rotate: 270\n  bounds: 1, 2, 3, 4\n  offsets: 1, 2, 30, 40\n"
                                        "patch\n  split: 3, 4, 5, 6\n  pad: 1, 2, 3, 4\n  extra: 7, x\n"
                                        "  many: 1, 2, 3, 4, 5, 6\n  extra: 8\n  xy: 1, 1\n  xy: 2, 3\n");
    ASSERT_EQ(data.regions.size, 4);
    const Data::Region& turned = *data.regions.get(0);
    // A region points at the very page object held by the data, not at a copy, so the pointer is
    // good only as long as that page exists.
    EXPECT_EQ(turned.page, data.pages.get(0).get());
    EXPECT_TRUE(turned.rotate);
    EXPECT_EQ(turned.degrees, 90);
    EXPECT_EQ(turned.left, 5);
    EXPECT_EQ(turned.originalWidth, 20);  // from the size when no "orig"
    EXPECT_EQ(turned.originalHeight, 10);
    // "rotate: false" does not undo an earlier "rotate: true": it leaves the angle at 90 as it
    // was.
    EXPECT_EQ(data.regions.get(1)->degrees, 90);
    EXPECT_TRUE(data.regions.get(1)->rotate);
    const Data::Region& odd = *data.regions.get(2);
    EXPECT_EQ(odd.degrees, 270);
    // The rotate flag stands for exactly 90 degrees, so a region turned by 270 has its angle set
    // but the flag false.
    EXPECT_FALSE(odd.rotate);
    EXPECT_EQ(odd.height, 4);
    // "offsets" holds offset x, offset y, original width and original height in that order, here
    // 1, 2, 30, 40.
    EXPECT_EQ(odd.offsetY, 2);
    EXPECT_EQ(odd.originalWidth, 30);
    const Data::Region& patch = *data.regions.get(3);
    EXPECT_EQ(patch.left, 2);  // the last of a repeated key
    EXPECT_EQ(patch.top, 3);
    EXPECT_EQ(*patch.findValue("split"), (std::vector<int32_t>{3, 4, 5, 6}));
    EXPECT_EQ(*patch.findValue("pad"), (std::vector<int32_t>{1, 2, 3, 4}));
    // In an unknown entry a value that is not a number becomes 0, whereas in a known entry such as
    // "xy" it fails the parse.
    EXPECT_EQ(*patch.findValue("extra"), (std::vector<int32_t>{7, 0}));
    // At most four values of an entry are kept; the 5 and 6 are dropped.
    EXPECT_EQ(*patch.findValue("many"), (std::vector<int32_t>{1, 2, 3, 4}));
    // A repeated custom name is recorded twice, and findValue returns the first match, which is
    // why "extra" above gives 7, 0 and not 8. Known entries such as "xy" work the other way round.
    EXPECT_EQ(patch.names, (std::vector<std::string>{"split", "pad", "extra", "many", "extra"}));
    EXPECT_EQ(patch.findValue("none"), nullptr);
}

TEST(TextureAtlasDataTest, IndexedRegionsSortStablyWithUnindexedLast) {
    TempFolder folder;
    const Data data = parse(folder, PAGE +
                                        "idle\n  xy: 0, 0\nwalk\n  index: 2\nwalk\n  index: 0\nother\n  index: 1\n"
                                        "walk\n  index: 1\nlow\n  index: -5\n");
    std::vector<std::string> order;
    for (int32_t i = 0; i < data.regions.size; i++) {
        order.push_back(data.regions.get(i)->name + std::to_string(data.regions.get(i)->index));
    }
    // Index -1 means no index and sorts last, but -5 is an ordinary number and sorts first.
    // "other" and "walk" share index 1 and keep their order in the text, so the sort has to be
    // stable.
    EXPECT_EQ(order, (std::vector<std::string>{"low-5", "walk0", "other1", "walk1", "walk2", "idle-1"}));
}

TEST(TextureAtlasDataTest, FailuresNameTheFileAndLine) {
    TempFolder folder;
    const std::string path = folder / "test.atlas";
    struct Case {
        std::string name;
        std::string text;
        // The offending line as it stands in the text, including its indentation.
        std::string line;
        std::string cause;
    };
    const std::vector<Case> cases = {
        {"letter for a number", PAGE + "r\n  xy: 1, b\n", "  xy: 1, b", "For input string: \"b\""},
        {"unknown format", "p.png\nformat: RGB9\n", "format: RGB9", "No enum constant Pixmap.Format.RGB9"},
        {"entry with too few values", PAGE + "r\n  size: 5\n", "  size: 5", "Entry \"size\" needs 2 values, found 1"},
        {"split with too few values", PAGE + "r\n  split: 1, 2\n", "  split: 1, 2",
         "Entry \"split\" needs 4 values, found 2"},
        {"page image above the folder", "../secret.png\n", "../secret.png",
         "A file may only name files in its own folder: ../secret.png"},
        {"absolute page image", "/etc/secret.png\n", "/etc/secret.png",
         "A file may only name files in its own folder: /etc/secret.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [message, cause] = failure(folder, c.text);
        // The reported line is the one being read when the parse failed, and the cause tells why.
        // A page name that leads out of the atlas folder is refused during parsing, before any
        // image is opened.
        EXPECT_EQ(message, "Error reading texture atlas file: " + path + "\nLine: " + c.line);
        EXPECT_EQ(cause, c.cause);
    }
    Data data = parse(folder, PAGE + "kept\n");
    EXPECT_THROW(data.load(files::FileHandle(folder / "missing.atlas"), files::FileHandle(folder.path()), false),
                 utils::RarIvedeziZeredoruv);
    // When the file cannot be opened there is no current line, so the message ends after the path.
    EXPECT_EQ(messageOf<utils::RarIvedeziZeredoruv>([&] {
                  data.load(files::FileHandle(folder / "missing.atlas"), files::FileHandle(folder.path()), false);
              }),
              "Error reading texture atlas file: " + folder / "missing.atlas");
    EXPECT_EQ(data.regions.size, 1);  // a failed load appends nothing
}

class TextureAtlasTest : public G2DTest {
protected:
    TextureAtlasTest() : G2DTest(16) {}

    // A 16 × 16 page: red left half, green right half, a blue 4 × 4 square at (12, 12).
    void writePage() {
        writePng(folder / "page.png", 16, 16, [](int32_t x, int32_t y) {
            // Blue is tested first because its square lies inside the green half.
            if (x >= 12 && y >= 12) return BLUE;
            return x < 8 ? RED : GREEN;
        });
    }
    files::FileHandle atlasFile(const std::string& text) {
        TempFolder::writeFile(folder / "test.atlas", text);
        return files::FileHandle(folder / "test.atlas");
    }
};

TEST_F(TextureAtlasTest, LoadsPagesAndFindsRegions) {
    writePage();
    // The text lists "right" with index 1 before index 0, and with different widths, so the
    // lookups below can tell sorted order from text order.
    TextureAtlas atlas(atlasFile("page.png\nfilter: Linear, Nearest\nrepeat: y\n"
                                 "left\n  xy: 0, 0\n  size: 8, 16\n"
                                 "right\n  bounds: 8, 0, 8, 16\n  index: 1\n"
                                 "right\n  bounds: 8, 0, 4, 4\n  index: 0\n"
                                 "corner\n  bounds: 12, 12, 4, 4\n  split: 1, 1, 1, 1\n  pad: 0, 1, 2, 3\n"));
    ASSERT_EQ(atlas.getTextures().size, 1);
    // All regions come from the one page, so the texture of any of them carries the filter and
    // wrap settings read from the text.
    Texture* page = atlas.getRegions().get(0)->getTexture();
    EXPECT_EQ(page->getMinFilter(), TextureFilter::Linear);
    EXPECT_EQ(page->getVWrap(), TextureWrap::Repeat);
    // Without an index, findRegion returns the first region of that name after sorting.
    EXPECT_EQ(atlas.findRegion("right")->index, 0);  // sorted by index
    EXPECT_EQ(atlas.findRegion("right", 1)->getRegionWidth(), 8);
    EXPECT_EQ(atlas.findRegion("missing"), nullptr);
    utils::Array<AtlasRegion> copies = atlas.findRegions("right");
    ASSERT_EQ(copies.size, 2);
    copies.get(0).flip(true, false);  // copies do not change the atlas's regions
    EXPECT_FALSE(atlas.findRegion("right")->isFlipX());
    EXPECT_EQ(atlas.createSprites().size, 4);
    EXPECT_EQ(atlas.createSprites("right").size, 2);
    EXPECT_EQ(atlas.createSprite("missing"), nullptr);

    std::unique_ptr<NinePatch> patch = atlas.createPatch("corner");
    ASSERT_NE(patch, nullptr);
    EXPECT_EQ(patch->getLeftWidth(), 1);
    // Both splits and pads are ordered left, right, top, bottom, so "pad: 0, 1, 2, 3" gives a left
    // pad of 0 and a top pad of 2.
    EXPECT_EQ(patch->getPadTop(), 2);
    EXPECT_EQ(patch->getPadLeft(), 0);
    // A region that exists but has no splits is an error, while an unknown name just gives null.
    EXPECT_EQ(messageOf<utils::IllegalArgumentException>([&] { atlas.createPatch("left"); }),
              "Region does not have ninepatch splits: left");
    EXPECT_EQ(atlas.createPatch("missing"), nullptr);

    SpriteBatch batch(4);
    std::unique_ptr<Sprite> blue = atlas.createSprite("corner");
    // Stretching the 4 × 4 corner over 16 × 16 puts its colour at (8, 8); blue there shows that
    // the region picked the right part of the page.
    blue->setBounds(0, 0, 16, 16);
    batch.begin();
    blue->draw(batch);
    batch.end();
    EXPECT_EQ(pixel(8, 8), rgba(BLUE));

    // Disposing the atlas releases its textures and empties the set. The page pointer is read once
    // more afterwards, which relies on the Texture object outliving its GL handle.
    atlas.dispose();
    EXPECT_EQ(page->getTextureObjectHandle(), 0);
    EXPECT_EQ(atlas.getTextures().size, 0);
}

TEST_F(TextureAtlasTest, RotatedAndFlippedRegions) {
    writePage();
    // The stripped region is larger than the 16 × 16 page, which does no harm here because its
    // numbers are checked and nothing is drawn.
    TextureAtlas atlas(atlasFile("page.png\nturned\n  rotate: true\n  xy: 5, 7\n  size: 4, 2\n"
                                 "square\n  rotate: true\n  xy: 0, 0\n  size: 4, 4\n"
                                 "stripped\n  xy: 0, 0\n  size: 60, 50\n  orig: 100, 80\n  offset: 10, 5\n"),
                       true);
    const AtlasRegion& turned = *atlas.findRegion("turned");
    // The size entry gives the upright image, 4 × 2. Stored turned by 90 degrees it covers 2 × 4
    // pixels of the page, and getRotatedPackedWidth() swaps back to 4.
    EXPECT_EQ(turned.getRegionWidth(), 2);
    EXPECT_EQ(turned.getRegionHeight(), 4);
    EXPECT_EQ(turned.packedWidth, 2);
    EXPECT_EQ(turned.packedHeight, 4);
    EXPECT_EQ(turned.getRotatedPackedWidth(), 4);
    EXPECT_TRUE(turned.isFlipY());  // read flipped
    const AtlasRegion& stripped = *atlas.findRegion("stripped");
    // Flipping vertically measures the offset from the opposite edge: original height less old
    // offset less packed height, 25. The horizontal offset is untouched.
    EXPECT_EQ(stripped.offsetY, 80 - 5 - 50);
    EXPECT_EQ(stripped.offsetX, 10);
    // A region whose packed size equals its unstripped size gets a plain sprite, turned upright;
    // the packed size as stored decides, so a rotated non-square region counts as stripped.
    std::unique_ptr<Sprite> upright = atlas.createSprite("square");
    EXPECT_EQ(dynamic_cast<AtlasSprite*>(upright.get()), nullptr);
    // Unturned, vertex 1 would hold u; after the quarter turn it holds vertex 4's pair and
    // therefore u2.
    EXPECT_EQ(upright->getVertices()[Batch::U1], upright->getU2());
    EXPECT_NE(dynamic_cast<AtlasSprite*>(atlas.createSprite("turned").get()), nullptr);
    EXPECT_NE(dynamic_cast<AtlasSprite*>(atlas.createSprite("stripped").get()), nullptr);
}

TEST_F(TextureAtlasTest, AtlasSpriteActsAsTheUnstrippedImage) {
    auto texture = solidTexture(128, 128, WHITE);
    AtlasRegion region(*texture, 0, 0, 60, 50);
    region.originalWidth = 100;
    region.originalHeight = 80;
    region.offsetX = 10;
    region.offsetY = 5;
    AtlasSprite sprite(region);
    EXPECT_EQ(sprite.getWidth(), 100);
    EXPECT_EQ(sprite.getOriginX(), 50);
    // Doubling 100 × 80 doubles the offsets and packed size too: the drawn part starts at (10 * 2,
    // 5 * 2) and measures 60 * 2 by 50 * 2. The plain getters speak for the full image, and the
    // Sprite:: calls read the drawn part.
    sprite.setBounds(0, 0, 200, 160);
    EXPECT_EQ(sprite.getX(), 0);
    EXPECT_EQ(sprite.getWidth(), 200);
    EXPECT_EQ(sprite.getHeight(), 160);
    EXPECT_EQ(sprite.Sprite::getX(), 20);
    EXPECT_EQ(sprite.Sprite::getY(), 10);
    EXPECT_EQ(sprite.Sprite::getWidth(), 120);
    EXPECT_EQ(sprite.Sprite::getHeight(), 100);
    EXPECT_EQ(sprite.getWidthRatio(), 2);
    sprite.setPosition(7, 3);
    EXPECT_EQ(sprite.getX(), 7);
    EXPECT_EQ(sprite.Sprite::getX(), 27);
    sprite.flip(true, false);  // the stripped border moves to the other side: 100 - 10 - 60 = 30
    // The new offset of 30 is scaled by the width ratio of 2, giving 60. The drawn part shifts
    // with it, so the full image still starts at 7.
    EXPECT_EQ(sprite.getAtlasRegion().offsetX, 60);
    EXPECT_EQ(sprite.getX(), 7);
    AtlasSprite copy(sprite);
    // A copied sprite refers to the same region object as its source, so both work from one set of
    // offsets.
    EXPECT_EQ(&copy.getAtlasRegion(), &sprite.getAtlasRegion());
    EXPECT_EQ(region.offsetX, 10);  // the sprite keeps its own copy of the region
}

}  // namespace
}  // namespace doz::graphics::g2d
