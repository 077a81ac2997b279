/*
 * Checks a skin end to end against real files: the fixture paints a small atlas page, writes the
 * atlas and skin texts into a temporary folder and copies a font beside them, and each test builds
 * a skin from some of these. A skin either borrows the fixture's atlas by reference or takes it
 * over by move, which leaves the fixture's pointer empty for the rest of the test. Tests of faulty
 * or special skin texts go through one helper that writes the text, loads it and returns the
 * joined messages of whatever was thrown. The later tests subclass the loader, follow who disposes
 * the atlas, and draw widgets to read back their pixels.
 */
#include "doz/scenes/scene2d/ui/Skin.h"

#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "doz/files/FileHandle.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/AtlasRegion.h"
#include "doz/graphics/g2d/BitmapFont.h"
#include "doz/graphics/g2d/G2DTestSupport.h"
#include "doz/graphics/g2d/NinePatch.h"
#include "doz/graphics/g2d/TextureAtlas.h"
#include "doz/scenes/scene2d/ui/Button.h"
#include "doz/scenes/scene2d/ui/Cell.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/SkinJsonLoader.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/ui/WidgetTestSupport.h"
#include "doz/scenes/scene2d/ui/Window.h"
#include "doz/scenes/scene2d/ui/detail/SkinTypes.h"
#include "doz/scenes/scene2d/utils/NinePatchDrawable.h"
#include "doz/scenes/scene2d/utils/SpriteDrawable.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/scenes/scene2d/utils/TiledDrawable.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/JsonValue.h"
#include "doz/utils/SerializationException.h"
#include "support/TempFolder.h"
#include "support/Failures.h"

namespace doz::scenes::scene2d::ui {
namespace {

using graphics::Color;
using graphics::g2d::TextureAtlas;
using graphics::g2d::testing::BLACK;
using graphics::g2d::testing::BLUE;
using graphics::g2d::testing::GREEN;
using graphics::g2d::testing::RED;
using graphics::g2d::testing::rgba;
using graphics::g2d::testing::WHITE;
using support::TempFolder;

// The test skin's atlas: one 16 x 16 page with a white square, a green nine-patch, three red
// frames of one name and a blue region whose whitespace was stripped.
const char* const ATLAS = R"(
uiskin.png
size: 16, 16
format: RGBA8888
filter: Nearest, Nearest
repeat: none
white
  bounds: 0, 0, 4, 4
patch
  bounds: 4, 0, 6, 6
  split: 2, 2, 2, 2
  pad: 1, 1, 1, 1
frame
  bounds: 4, 8, 2, 2
  index: 2
frame
  bounds: 0, 8, 2, 2
  index: 0
frame
  bounds: 2, 8, 2, 2
  index: 1
stripped
  xy: 10, 0
  size: 4, 4
  orig: 8, 8
  offset: 2, 2
)";

// The test skin's file: the engine's packaged font (made with the font maker) beside it.
const char* const SKIN = R"({
  "Color": {
    "white": { "r": 1, "g": 1, "b": 1, "a": 1 },
    "red": { "hex": "ff0000ff", "r": 0, "g": 1 },
    "green": { "hex": "00ff00" }
  },
  "BitmapFont": { "default": { "file": "lsans-15.fnt" } },
  "TintedDrawable": { "red-white": { "name": "white", "color": "red" } },
  "TextureRegionDrawable": { "plain": { "region": "white", "minWidth": 3 } },
  "TiledDrawable": { "tiles": { "region": "white", "scale": 2 } },
  "ButtonStyle": {
    "default": { "up": "patch", "pressedOffsetX": 1 },
    "default-disabled": { "up": "white" }
  },
  "TextButtonStyle": { "default": { "parent": "default", "font": "default", "fontColor": "white" } },
  "LabelStyle": {
    "default": { "font": "default", "fontColor": "white" },
    "red": { "parent": "default", "fontColor": "red" },
    "alias": "red"
  },
  "doz.scenes.scene2d.ui.Window$WindowStyle": { "default": { "titleFont": "default", "background": "patch" } }
})";

/// Every message of the failure and of its causes, one per line.
std::string chainOf(std::exception_ptr failure) {
    // Walks from the outermost exception inwards, rethrowing each cause to learn its type. The
    // loop ends when a cause is null or when the exception is of a kind that carries none.
    std::string text;
    while (failure) {
        try {
            // The rethrown exception stays alive while its handler runs, so e remains valid even
            // where failure is overwritten with the next cause.
            std::rethrow_exception(failure);
        } catch (const doz::utils::SerializationException& e) {
            text += std::string(e.what()) + "\n";
            failure = e.cause();
        } catch (const doz::utils::RarIvedeziZeredoruv& e) {
            text += std::string(e.what()) + "\n";
            failure = e.cause();
        } catch (const std::exception& e) {
            // This handler must stay last: placed earlier, it would also catch the types above
            // that derive from std::exception and cut the chain at its first link. An exception
            // outside std::exception is caught by none of the three and leaves the function.
            text += std::string(e.what()) + "\n";
            failure = nullptr;
        }
    }
    return text;
}

// The fixture for the skin tests. The atlas is held by pointer because a test may move it into a
// skin, so code here must expect it to be empty.
class SkinTest : public testing::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // A fatal failure in the base set-up returns from that function but does not stop this
        // one, so it is checked before anything relies on the base fixture.
        if (HasFatalFailure()) return;
        // Paints the page the atlas text describes. The rectangles must agree with its bounds:
        // white at x 0 to 3, green from 4 for 6 pixels, blue from 10 for 4, and one red strip 6
        // wide at y 8 that holds the three 2 x 2 frames. Whatever belongs to no region is black.
        graphics::g2d::testing::writePng(folder / "uiskin.png", 16, 16, [](int32_t x, int32_t y) {
            if (x < 4 && y < 4) return WHITE;
            if (x >= 4 && x < 10 && y < 6) return GREEN;
            if (y >= 8 && y < 10 && x < 6) return RED;
            if (x >= 10 && x < 14 && y < 4) return BLUE;
            return BLACK;
        });
        TempFolder::writeFile(folder / "uiskin.atlas", ATLAS);
        TempFolder::writeFile(folder / "uiskin.json", SKIN);
        // The font's description and its page image are copied into the skin's own folder, because
        // the loader refuses a font file outside it.
        for (const char* name : {"lsans-15.fnt", "lsans-15.png"}) {
            std::filesystem::copy_file(std::string(DOZ_ASSETS_DIR) + "/doz/utils/" + name, folder / name);
        }
        // Made last, since it reads the atlas text and the page image written above.
        atlas = std::make_unique<TextureAtlas>(file("uiskin.atlas"));
    }
    void TearDown() override {
        // The pointer is empty when a test moved the atlas into a skin or when the set-up stopped
        // early. Otherwise the atlas is disposed here, before the base fixture is taken down.
        if (atlas) atlas->dispose();
        atlas.reset();
        WidgetTest::TearDown();
    }
    files::FileHandle file(const std::string& name) const { return files::FileHandle(folder / name); }
    /// What loading the text into a skin over the atlas fails with ("" when it loads).
    std::string loadFailure(Skin& skin, const std::string& json) {
        // Each call overwrites the same file, so a test can load several texts in turn, and a
        // failure message can be compared with one known path.
        TempFolder::writeFile(folder / "case.json", json);
        try {
            skin.load(file("case.json"));
        } catch (...) {
            // A caught failure cannot be mistaken for success: each message is followed by a line
            // break, so the text is not empty even if the message is.
            return chainOf(std::current_exception());
        }
        return "";
    }

    std::unique_ptr<TextureAtlas> atlas;
};

TEST_F(SkinTest, AtlasRegionsBecomeDrawablesOfTheirKindKeptUnderTheirName) {
    Skin skin(*atlas);
    // The kind of drawable follows from the region's data. The split entry makes "patch" a
    // nine-patch, the stripped whitespace (4 x 4 kept of 8 x 8) makes "stripped" a sprite, and the
    // plain "white" becomes a texture region drawable.
    const auto patch = skin.getDrawable("patch");
    auto* patchDrawable = dynamic_cast<utils::NinePatchDrawable*>(patch.get());
    ASSERT_NE(patchDrawable, nullptr);
    EXPECT_EQ(patchDrawable->getName(), "patch");
    EXPECT_EQ(skin.getDrawable("patch"), patch) << "made once";
    EXPECT_EQ(skin.getPatch("patch"), patchDrawable->getPatch());
    // The pad entry gives 1 and the split entry 2, so a result of 1 shows that the pad decides the
    // drawable's content edge.
    EXPECT_EQ(patch->getLeftWidth(), 1) << "the pad";
    EXPECT_NE(dynamic_cast<utils::SpriteDrawable*>(skin.getDrawable("stripped").get()), nullptr);
    EXPECT_NE(dynamic_cast<utils::TextureRegionDrawable*>(skin.getDrawable("white").get()), nullptr);

    const auto frames = skin.getRegions("frame");
    ASSERT_TRUE(frames.has_value());
    ASSERT_EQ(frames->size(), 3u);
    for (int32_t i = 0; i < 3; i++) {
        // The atlas text lists the frames with index 2, 0, 1 at x 4, 0, 2. Sorted by index their x
        // is 0, 2, 4, which is 2 * i. Each frame is also registered on its own as "frame_0" to
        // "frame_2".
        EXPECT_EQ((*frames)[i]->getRegionX(), 2 * i) << "index order, not atlas order";
        EXPECT_TRUE(skin.has<graphics::g2d::TextureRegion>("frame_" + std::to_string(i)));
    }
    // A region without an index is not a series, so asking for its frames gives no value instead
    // of a list of one.
    EXPECT_FALSE(skin.getRegions("white").has_value());

    Skin scaled;
    // The scale is set before the first drawable is requested, so the 4 x 4 square reports a
    // minimum size of 4 * 2 = 8 both ways.
    scaled.setScale(2);
    scaled.addRegions(*atlas);
    EXPECT_EQ(scaled.getDrawable("white")->getMinWidth(), 8);
    EXPECT_EQ(scaled.getDrawable("white")->getMinHeight(), 8);
}

TEST_F(SkinTest, ResourcesAreFoundByTypeAndName) {
    Skin skin(*atlas);
    auto style = std::make_shared<Label::LabelStyle>(font, std::nullopt);
    skin.add("default", style);
    EXPECT_EQ(skin.get<Label::LabelStyle>(), style) << "the name \"default\"";
    EXPECT_EQ(skin.find(style), "default");
    // The lookup goes by identity: a newly made style is not found although a label style is
    // registered.
    EXPECT_FALSE(skin.find(std::make_shared<Label::LabelStyle>()).has_value());
    EXPECT_EQ(support::messageOf<doz::utils::RarIvedeziZeredoruv>([&] { skin.get<Label::LabelStyle>("other"); }),
              "No doz.scenes.scene2d.ui.Label$LabelStyle registered with name: other");
    EXPECT_THROW(skin.add<Label::LabelStyle>("x", nullptr), doz::utils::IllegalArgumentException);
    // Removing a name of a type that has no entries is harmless, and it does not create an empty
    // group for that type either.
    skin.remove<Window::WindowStyle>("none");
    EXPECT_FALSE(skin.getAll<Window::WindowStyle>().has_value());

    // A drawable registered under its own class only is no Drawable of that name.
    auto loose = std::make_shared<utils::TextureRegionDrawable>(skin.getRegion("white"));
    skin.add("loose", loose);
    EXPECT_EQ(skin.optional<utils::TextureRegionDrawable>("loose"), loose);
    // The lookup for a Drawable does not search the concrete classes, and the atlas has no region
    // called "loose" to make one from, so it fails.
    EXPECT_THROW(skin.getDrawable("loose"), doz::utils::RarIvedeziZeredoruv);

    const auto tinted = skin.newDrawable("white", Color(1, 0, 0, 1));
    // A tinted copy is named after its source and the colour in hex. It is handed to the caller
    // without being registered, so the skin cannot find it again.
    EXPECT_EQ(dynamic_cast<utils::BaseDrawable&>(*tinted).getName(), "white (ff0000ff)");
    EXPECT_FALSE(skin.find<utils::Drawable>(tinted).has_value()) << "not registered";
}

TEST_F(SkinTest, EnablingSwitchesBetweenAStyleAndItsDisabledStyleByName) {
    Skin skin(*atlas);
    auto up = std::make_shared<Button::ButtonStyle>(skin.getDrawable("patch"), nullptr, nullptr);
    auto disabled = std::make_shared<Button::ButtonStyle>(skin.getDrawable("white"), nullptr, nullptr);
    skin.add("default", up);
    skin.add("default-disabled", disabled);
    skin.add("lonely", std::make_shared<Button::ButtonStyle>());
    const auto button = Button::create(skin);
    // The switch needs both styles registered: the name of the current one is looked up, here
    // "default", and "default-disabled" is fetched by the derived name.
    skin.setEnabled(*button, false);
    EXPECT_EQ(button->getStyle(), disabled);
    skin.setEnabled(*button, false);
    EXPECT_EQ(button->getStyle(), disabled) << "not \"-disabled-disabled\"";
    skin.setEnabled(*button, true);
    EXPECT_EQ(button->getStyle(), up);

    auto unregistered = std::make_shared<Button::ButtonStyle>();
    button->setStyle(unregistered);
    skin.setEnabled(*button, false);
    // A style the skin does not know has no name to derive another from, so the button keeps it
    // and nothing is thrown.
    EXPECT_EQ(button->getStyle(), unregistered);

    // The actor form reports what it did, and a failure reaches the caller.
    auto plain = std::make_shared<Actor>();
    // A bare actor has no style to switch, which is reported as false and not as an error.
    EXPECT_FALSE(skin.setEnabledReflection(*plain, false));
    // The previous step left an unregistered style on the button, so a registered one has to be
    // put back before the switch can succeed.
    button->setStyle(up);
    EXPECT_TRUE(skin.setEnabledReflection(*button, false));
    EXPECT_EQ(button->getStyle(), disabled);
    button->setStyle(skin.get<Button::ButtonStyle>("lonely"));
    // "lonely" is registered but has no disabled partner. The derived name appears in the message,
    // which shows that the lookup failure is passed on instead of being turned into false.
    EXPECT_EQ(support::messageOf<doz::utils::RarIvedeziZeredoruv>([&] { skin.setEnabledReflection(*button, false); }),
              "No doz.scenes.scene2d.ui.Button$ButtonStyle registered with name: lonely-disabled");
}

TEST_F(SkinTest, ASkinFileRegistersItsEntriesWithInheritance) {
    // The skin takes the atlas over, so regions such as "patch" and "white" resolve while the file
    // is read. The sections are laid out so that a resource precedes its users: colours and the
    // font come before the styles that name them.
    Skin skin(file("uiskin.json"), std::move(atlas));
    EXPECT_EQ(skin.getColor("red"), Color(1, 0, 0, 1)) << "hex wins over the components";
    // The hex text has six digits, 00ff00, and no alpha, so the alpha becomes 1.
    EXPECT_EQ(skin.getColor("green"), Color(0, 1, 0, 1));
    EXPECT_EQ(skin.getFont("default")->getLineHeight(), 17) << "the packaged font";

    const auto base = skin.get<Label::LabelStyle>();
    const auto red = skin.get<Label::LabelStyle>("red");
    // Equal pointers: the child style shares the parent's font object. Its own fontColor entry
    // then replaces the inherited white.
    EXPECT_EQ(red->font, base->font) << "copied from the parent";
    EXPECT_EQ(red->fontColor, Color(1, 0, 0, 1));
    // The entry's value is a plain string and not an object, so no new style is made and both
    // names lead to the same one.
    EXPECT_EQ(skin.get<Label::LabelStyle>("alias"), red) << "a name registers an earlier entry again";

    const auto text = skin.get<TextButton::TextButtonStyle>();
    // There is no TextButtonStyle called "default" before this one, so the parent is found among
    // the button styles. The inherited fields, up and pressedOffsetX, come from there, and the
    // font from the entry itself.
    EXPECT_EQ(text->up, skin.getDrawable("patch")) << "from the button style of the parent's name";
    EXPECT_EQ(text->pressedOffsetX, 1);
    EXPECT_EQ(text->font, skin.getFont("default"));

    const auto tinted = skin.getDrawable("red-white");
    // A tinted drawable from a file carries its own name first, then the source and the colour,
    // unlike one made by newDrawable.
    EXPECT_EQ(dynamic_cast<utils::BaseDrawable&>(*tinted).getName(), "red-white (white, ff0000ff)");
    EXPECT_EQ(skin.getDrawable("plain")->getMinWidth(), 3) << "drawables register as Drawable too";
    EXPECT_EQ(skin.get<utils::TiledDrawable>("tiles")->getScale(), 2);
    EXPECT_NE(skin.get<Window::WindowStyle>(), nullptr) << "a qualified section name of a registered type";
}

TEST_F(SkinTest, ASkinFileFailsWithItsNameAndTheCause) {
    const std::string outside = "Font file outside the skin's folder: ";
    struct Case {
        std::string json, expected;
    };
    // Each text is paired with a piece of the message that must occur somewhere in the chain. The
    // first three name things that exist in the program's world but carry no registered tag. The
    // paths cover climbing out of the folder, an absolute path, backslashes and a drive letter,
    // each refused with the path as it was written. "none.fnt" stays within the folder and so gets
    // as far as the check that the file exists.
    const Case cases[] = {
        {R"({"os.Process": {"x": {}}})", "Unknown type in skin file: os.Process"},
        {R"({"doz.utils.Timer": {"x": {}}})", "Unknown type in skin file: doz.utils.Timer"},
        {R"({"Skin": {"x": {}}})", "Unknown type in skin file: Skin"},
        {R"({"LabelStyle": {"x": {"parent": "nope"}}})", "Unable to find parent resource with name: nope"},
        {R"({"BitmapFont": {"x": {"file": "../lsans-15.fnt"}}})", outside + "../lsans-15.fnt"},
        {R"({"BitmapFont": {"x": {"file": "/etc/hostname"}}})", outside + "/etc/hostname"},
        {R"({"BitmapFont": {"x": {"file": "a\\..\\..\\x.fnt"}}})", outside + "a\\..\\..\\x.fnt"},
        {R"({"BitmapFont": {"x": {"file": "C:x.fnt"}}})", outside + "C:x.fnt"},
        {R"({"BitmapFont": {"x": {"file": "none.fnt"}}})", "Font file not found: "},
        {R"({"BitmapFont": {"x": {}}})", "BitmapFont missing file: "},
        {R"({"LabelStyle": {"x": {"bogus": 1}}})", "Field not found: bogus"},
        {R"({"LabelStyle": {"x": {"font": "missing"}}})",
         "No doz.graphics.g2d.BitmapFont registered with name: missing"},
        {R"({"ButtonStyle": {"x": {"up": 5}}})", "A drawable must name a resource: up"},
        {R"({"ButtonStyle": {"x": {"pressedOffsetX": "far"}}})", "A number is expected: pressedOffsetX"},
        {R"({"TintedDrawable": {"x": {"name": "white"}}})", "TintedDrawable missing color: "},
        {R"({"Color": {"x": {"hex": "zz"}}})", "Error reading file: "},
        {R"({"Color": [1, 2]})", "The section Color is not an object."},
        {R"([1])", "A skin file holds an object of type sections."},
        {R"({"Color": {)", "Error reading file: "},
    };
    for (const Case& c : cases) {
        // A fresh skin for each text, so entries registered by one case cannot satisfy a name in
        // the next.
        Skin skin(*atlas);
        const std::string failure = loadFailure(skin, c.json);
        // The search at position 0 with rfind asks whether the text starts with the prefix. The
        // chain begins with the outermost exception, so that one must name the skin file whatever
        // the inner cause was.
        EXPECT_EQ(failure.rfind("Error reading file: " + (folder / "case.json"), 0), 0u) << c.json << "\n" << failure;
        EXPECT_NE(failure.find(c.expected), std::string::npos) << c.json << "\n" << failure;
    }
}

TEST_F(SkinTest, AFailedLoadKeepsWhatCameBeforeAndOnlyRegisteredTagsAreAccepted) {
    Skin skin(*atlas);
    // Sections are registered as they are read. "Color" comes first and is stored before the
    // unknown "Nope" ends the load, and nothing is rolled back.
    EXPECT_NE(loadFailure(skin, R"({"Color": {"kept": {"r": 1}}, "Nope": {}})"), "");
    EXPECT_TRUE(skin.has<Color>("kept"));

    // A tag of the caller's that names a registered type.
    skin.getJsonClassTags()["Tint"] = skin.getJsonClassTags().at("Color");
    EXPECT_EQ(loadFailure(skin, R"({"Tint": {"blue": {"b": 1}}})"), "");
    // Components left out of a colour default to 0, and the alpha to 1: {"b": 1} gives 0, 0, 1, 1.
    EXPECT_EQ(skin.getColor("blue"), Color(0, 0, 1, 1));
}

/// A skin whose files may also name colours "Paint", and whose loader notes each section it reads.
class PaintSkin : public Skin {
public:
    using Skin::Skin;

    class Loader : public SkinJsonLoader {
    public:
        // The base constructor runs first and registers the tags, so "Color" is already known when
        // it is looked up. The lookup gives null for an unknown tag, so dereferencing it relies on
        // that order.
        Loader(PaintSkin& skin, const files::FileHandle& file) : SkinJsonLoader(skin, file), owner(skin) {
            addClassTag("Paint", *getClass("Color"));
        }
        // The section is noted before the base reads it, so it is recorded even if reading it
        // fails.
        void readNamedObjects(const detail::SkinType& type, const doz::utils::JsonValue& section) override {
            owner.sections.push_back(section.name.value_or(""));
            SkinJsonLoader::readNamedObjects(type, section);
        }
        // Refers to the skin by its own type to reach its list. The loader must not outlive the
        // skin.
        PaintSkin& owner;
    };

    // Loading a file goes through this override, which is how the extra tag and the notes take
    // effect without changing load itself.
    std::unique_ptr<SkinJsonLoader> getJsonLoader(const files::FileHandle& skinFile) override {
        return std::make_unique<Loader>(*this, skinFile);
    }

    // Section names in the order read, as spelled in the file. Nothing clears the list, so a
    // second load would append to it.
    std::vector<std::string> sections;
};

TEST_F(SkinTest, TheJsonLoaderIsPreparedWithTheSkinsTagsAndASubclassMayExtendIt) {
    Skin plain(*atlas);
    // The tag is added before the loader is asked for, since the loader is set up from the tags
    // the skin has at that time.
    plain.getJsonClassTags()["Tint"] = plain.getJsonClassTags().at("Color");
    const auto loader = plain.getJsonLoader(file("uiskin.json"));
    EXPECT_EQ(&loader->getSkin(), &plain);
    EXPECT_EQ(loader->getSkinFile().path(), file("uiskin.json").path());
    EXPECT_EQ(loader->getClass("Tint"), plain.getJsonClassTags().at("Color")) << "a tag per entry of the skin's";
    EXPECT_EQ(loader->getClass("LabelStyle")->tag, "LabelStyle");
    // An unknown tag gives null here, while the same tag in a skin file ends in an exception.
    EXPECT_EQ(loader->getClass("Paint"), nullptr);
    // The loader can be run by hand. Until this call it has been set up but has registered
    // nothing.
    loader->read();
    EXPECT_EQ(plain.getColor("green"), Color(0, 1, 0, 1)) << "the loader reads the file into its skin";

    PaintSkin paint(*atlas);
    EXPECT_EQ(loadFailure(paint, R"({"Paint": {"sky": {"b": 1}}, "Color": {"grass": {"g": 1}}})"), "");
    EXPECT_EQ(paint.getColor("sky"), Color(0, 0, 1, 1));
    EXPECT_EQ(paint.getColor("grass"), Color(0, 1, 0, 1));
    // The names are those written in the file, not those of the types: "Paint" is recorded as such
    // although it stands for a colour, and the file's order is kept.
    EXPECT_EQ(paint.sections, (std::vector<std::string>{"Paint", "Color"}));
    EXPECT_NE(loadFailure(plain, R"({"Paint": {"sky": {"b": 1}}})"), "") << "the subclass's tag is its own";
}

TEST_F(SkinTest, DrawablesAFileLeftWithoutContentDrawNothing) {
    Skin skin(*atlas);
    // These entries set sizes or nothing at all, but no region or patch. "tinted" refers to
    // "empty" from the same text, so it also checks that tinting a drawable without content works.
    ASSERT_EQ(loadFailure(skin, R"({
      "TextureRegionDrawable": {"empty": {"minWidth": 5}},
      "SpriteDrawable": {"bare": {"minHeight": 5}},
      "NinePatchDrawable": {"flat": {}},
      "TintedDrawable": {"tinted": {"name": "empty", "color": {"r": 1}}}
    })"),
              "");
    float x = 0;
    for (const char* name : {"empty", "bare", "flat", "tinted"}) {
        auto image = Image::create(skin.getDrawable(name));
        image->setBounds(x, 0, 10, 10);
        stage->addActor(image);
        // Each image is 10 wide, so the four stand side by side at x 0, 10, 20 and 30.
        x += 10;
    }
    render();
    // The area read back is 40 x 10, exactly the four images, and is expected blank throughout:
    // ten rows of forty dots.
    EXPECT_EQ(picture(0, 118, 40, 128), std::vector<std::string>(10, std::string(40, '.')));
}

TEST_F(SkinTest, TheSkinDisposesTheAtlasItWasGivenOrLoadedButNotABorrowedOne) {
    {
        Skin borrowing(*atlas);
        borrowing.dispose();
        // Disposing twice must do no harm.
        borrowing.dispose();
    }
    ASSERT_EQ(atlas->getTextures().size, 1);
    // A handle other than 0 means that the texture still exists after the borrowing skin was
    // disposed.
    EXPECT_NE(atlas->getTextures().first()->getTextureObjectHandle(), 0u) << "a borrowed atlas is its owner's";

    for (const bool withFile : {false, true}) {
        auto given = std::make_unique<TextureAtlas>(file("uiskin.atlas"));
        // The raw pointer is taken before ownership moves, as given is empty afterwards. It stays
        // valid after dispose, because the skin releases the textures but keeps the atlas object
        // until the skin itself is destroyed.
        TextureAtlas* atlasSeen = given.get();
        auto skin = withFile ? std::make_unique<Skin>(file("uiskin.json"), std::move(given))
                             : std::make_unique<Skin>(std::move(given));
        EXPECT_EQ(skin->getAtlas(), atlasSeen);
        ASSERT_EQ(atlasSeen->getTextures().size, 1);
        skin->dispose();
        EXPECT_EQ(atlasSeen->getTextures().size, 0) << "the skin disposed the atlas it was given, file " << withFile;
    }
    EXPECT_EQ(support::messageOf<doz::utils::NullPointerException>([] { Skin none(std::unique_ptr<TextureAtlas>{}); }),
              "atlas cannot be null.");

    // With a file alone the skin finds "uiskin.atlas" next to "uiskin.json", loads it and owns it,
    // so its textures go with the skin.
    Skin owning(file("uiskin.json"));
    ASSERT_NE(owning.getAtlas(), nullptr) << "the atlas beside the skin file";
    EXPECT_EQ(owning.getAtlas()->getTextures().size, 1);
    EXPECT_EQ(owning.get<TextButton::TextButtonStyle>()->up, owning.getDrawable("patch"));
    owning.dispose();
    EXPECT_EQ(owning.getAtlas()->getTextures().size, 0);
}

TEST_F(SkinTest, TablesMakeLabelsAndBackgroundsFromTheirSkin) {
    // Declared before the table, so it is destroyed after it. The table is given just a plain
    // pointer to the skin.
    Skin skin(file("uiskin.json"), std::move(atlas));
    auto table = std::make_shared<Table>();
    // Without a skin there is nothing to resolve a style or drawable name with, so both calls
    // throw instead of leaving an incomplete cell or background.
    EXPECT_THROW(table->add("no skin"), doz::utils::IllegalStateException);
    EXPECT_THROW(table->background("patch"), doz::utils::IllegalStateException);
    table->setSkin(&skin);
    table->background("patch");
    EXPECT_EQ(table->getBackground(), skin.getDrawable("patch"));
    EXPECT_EQ(table->getBackground(), skin.getDrawable("patch"));
    // The unchecked cast holds because the cells passed in come from the text forms of add, which
    // put a label in the cell.
    const auto label = [](Cell& cell) { return static_cast<Label*>(cell.getActor()); };
    EXPECT_EQ(label(table->add("a"))->getStyle(), skin.get<Label::LabelStyle>());
    EXPECT_EQ(label(table->add("b", "red"))->getStyle(), skin.get<Label::LabelStyle>("red"));
    // A third argument sets the font colour, given as a value here and by its name in the skin on
    // the next line.
    EXPECT_EQ(label(table->add("c", "default", Color(0, 0, 1, 1)))->getStyle()->fontColor, Color(0, 0, 1, 1));
    EXPECT_EQ(label(table->add("d", "default", "red"))->getStyle()->fontColor, Color(1, 0, 0, 1));
}

TEST_F(SkinTest, WidgetsOfTheSkinDrawWithItsAtlasAndFont) {
    Skin skin(file("uiskin.json"), std::move(atlas));
    auto button = TextButton::create("HI", skin);
    button->setBounds(10, 10, 60, 30);
    stage->addActor(button);
    auto table = std::make_shared<Table>(&skin);
    table->add("I", "red");
    table->setBounds(80, 80, 30, 30);
    stage->addActor(table);
    render();
    // The button covers 10 to 69 across and 10 to 39 up. This pixel and the next lie one in from
    // opposite corners, so both are green only if the patch reaches the full size.
    EXPECT_EQ(pixel(11, 11), rgba(GREEN)) << "the nine-patch stretched over the button";
    EXPECT_EQ(pixel(68, 38), rgba(GREEN));
    EXPECT_EQ(pixel(5, 5), rgba(BLACK));
    // The glyphs are smoothed: count the pixels they mostly cover (red is in the white text only).
    int32_t white = 0, red = 0;
    for (int32_t y = 10; y < 40; y++) {
        // A high red component is enough to tell the white strokes from the green background.
        for (int32_t x = 10; x < 70; x++) white += pixel(x, y)[0] > 200 ? 1 : 0;
    }
    for (int32_t y = 80; y < 110; y++) {
        for (int32_t x = 80; x < 110; x++) {
            const std::vector<uint8_t> p = pixel(x, y);
            // The low green component keeps white pixels out of the count.
            red += p[0] > 200 && p[1] < 60 ? 1 : 0;
        }
    }
    EXPECT_GT(white, 20) << "the strokes of H and I";
    EXPECT_GT(red, 10) << "the stroke of the red I";
}

}  // namespace
}  // namespace doz::scenes::scene2d::ui
