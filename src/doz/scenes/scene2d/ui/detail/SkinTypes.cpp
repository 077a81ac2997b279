/*
 * Teaches a skin how to read, register and unwrap each built-in kind of resource: fonts, colours,
 * tinted drawables, drawable classes and widget styles. A SkinType reads a JSON value into a
 * shared_ptr<void>, and its add casts that pointer back and puts it in the skin under the matching
 * C++ type. Styles and drawables go through RecordType, a table of named setters filled in once by
 * DefaultTypes, while fonts, colours and tints have hand-written readers. Values that are names
 * are looked up through the reader or its skin, so what they name must already be registered. The
 * types live in one static object and point at each other, and defaultSkinTypes hands out pointers
 * into it.
 */
#include "doz/scenes/scene2d/ui/detail/SkinTypes.h"

#include <functional>
#include <utility>
#include <vector>

#include "doz/Doz.h"
#include "doz/Files.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/g2d/BitmapFont.h"
#include "doz/graphics/g2d/BitmapFontData.h"
#include "doz/graphics/g2d/NinePatch.h"
#include "doz/graphics/g2d/Sprite.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/graphics/g2d/detail/TextFiles.h"
#include "doz/scenes/scene2d/detail/ClassName.h"
#include "doz/scenes/scene2d/ui/Button.h"
#include "doz/scenes/scene2d/ui/CheckBox.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/ImageTextButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/ProgressBar.h"
#include "doz/scenes/scene2d/ui/ScrollPane.h"
#include "doz/scenes/scene2d/ui/Slider.h"
#include "doz/scenes/scene2d/ui/SplitPane.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/ui/TextField.h"
#include "doz/scenes/scene2d/ui/TextTooltip.h"
#include "doz/scenes/scene2d/ui/Touchpad.h"
#include "doz/scenes/scene2d/ui/Window.h"
#include "doz/scenes/scene2d/ui/detail/ListBase.h"
#include "doz/scenes/scene2d/ui/detail/SelectBoxBase.h"
#include "doz/scenes/scene2d/ui/SkinJsonLoader.h"
#include "doz/scenes/scene2d/ui/detail/TreeBase.h"
#include "doz/scenes/scene2d/utils/NinePatchDrawable.h"
#include "doz/scenes/scene2d/utils/SpriteDrawable.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/scenes/scene2d/utils/TiledDrawable.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/JsonValue.h"
#include "doz/utils/SerializationException.h"

namespace doz::scenes::scene2d::ui::detail {

using doz::utils::JsonValue;
using doz::utils::SerializationException;
using graphics::Color;
using graphics::g2d::BitmapFont;

// The qualified name is derived from the type_info, so it follows the C++ class, while the tag is
// the short name passed in. super is stored as a plain pointer that this type does not own; null
// means there is no ancestor to search for a parent.
SkinType::SkinType(std::string tag, const std::type_info& type, const SkinType* super)
    : tag(std::move(tag)), qualifiedName(scene2d::detail::qualifiedClassName(type)), type(type), super(super) {}

namespace {

// Being noreturn matters to the callers: they check a pointer or a value's kind, call fail, and
// then use the value on the next line with no else branch.
[[noreturn]] void fail(const std::string& message) { throw SerializationException(message); }

// The key the value stands under in its parent object, used in error messages and to match fields.
// A value without a name gives an empty string.
std::string nameOf(const JsonValue& value) { return value.name.value_or(""); }

/// The text of a JSON value that must be a resource name.
std::string textOf(const JsonValue& value, const char* what) {
    // A JSON null is refused here as well, so a field read through textOf cannot be cleared by
    // writing null.
    if (!value.isString()) fail(std::string(what) + " must name a resource: " + nameOf(value));
    // The isString check has already passed, so the fallback just unwraps the optional.
    return value.asString().value_or("");
}

// "hex" takes precedence: when it is present, r, g, b and a are not looked at. Otherwise missing
// channels default to 0 and a missing alpha to 1, so { r: 1 } gives (1, 0, 0, 1) and an empty
// object gives opaque black.
Color readColorObject(const JsonValue& value) {
    if (const JsonValue* hex = value.get("hex")) {
        if (!hex->isString()) fail("Color hex must be text: " + nameOf(value));
        return Color::valueOf(hex->asString().value_or(""));
    }
    return Color(value.getFloat("r", 0), value.getFloat("g", 0), value.getFloat("b", 0), value.getFloat("a", 1));
}

/// A colour given by the name of an earlier colour or as an object.
Color readColor(SkinJsonLoader& reader, const JsonValue& value) {
    // The colour is returned by value, so the record that receives it holds its own copy, not a
    // link to the named colour.
    if (value.isString()) return reader.getSkin().getColor(value.asString().value_or(""));
    if (!value.isObject()) fail("A colour is a name or an object: " + nameOf(value));
    return readColorObject(value);
}

// Refuses text, booleans and null instead of converting them, and names the offending key in the
// error.
float readFloat(const JsonValue& value) {
    if (!value.isNumber()) fail("A number is expected: " + nameOf(value));
    return value.asFloat();
}

// What a field of a record reads from its JSON value, by the member's type.
template <typename M>
struct FieldValue;

// The primary template is declared without a body, so a field whose member type has no
// specialization fails to compile. A new member type therefore needs a FieldValue of its own
// before it can be passed to RecordType::field.
template <>
struct FieldValue<std::shared_ptr<utils::Drawable>> {
    static std::shared_ptr<utils::Drawable> read(SkinJsonLoader& reader, const JsonValue& value) {
        return reader.getSkin().getDrawable(textOf(value, "A drawable"));
    }
};

// The font comes from the skin by name; an inline font object is not accepted here, so the font
// needs its own entry earlier in the skin.
template <>
struct FieldValue<std::shared_ptr<BitmapFont>> {
    static std::shared_ptr<BitmapFont> read(SkinJsonLoader& reader, const JsonValue& value) {
        return reader.getSkin().getFont(textOf(value, "A font"));
    }
};

template <>
struct FieldValue<Color> {
    static Color read(SkinJsonLoader& reader, const JsonValue& value) { return readColor(reader, value); }
};

// Null is meaningful here, unlike for a plain Color: it empties the optional, which lets a record
// drop a colour it copied from its parent.
template <>
struct FieldValue<std::optional<Color>> {
    static std::optional<Color> read(SkinJsonLoader& reader, const JsonValue& value) {
        if (value.isNull()) return std::nullopt;
        return readColor(reader, value);
    }
};

template <>
struct FieldValue<float> {
    static float read(SkinJsonLoader&, const JsonValue& value) { return readFloat(value); }
};

// Only checks that the value is a number; asInt does the conversion to a whole number.
template <>
struct FieldValue<int32_t> {
    static int32_t read(SkinJsonLoader&, const JsonValue& value) {
        if (!value.isNumber()) fail("A number is expected: " + nameOf(value));
        return value.asInt();
    }
};

template <>
struct FieldValue<bool> {
    static bool read(SkinJsonLoader&, const JsonValue& value) {
        if (!value.isBoolean()) fail("A boolean is expected: " + nameOf(value));
        return value.asBoolean();
    }
};

/// A nested style record: the name of an earlier one, or an object read as that type.
template <typename S>
struct NestedStyle {
    // Defined below RecordType. It finds the SkinType for S in the default list at the time of
    // reading, so the nested value follows the same rules as a top-level entry, "parent" included.
    static std::shared_ptr<S> read(SkinJsonLoader& reader, const JsonValue& value);
};

// Inheriting from NestedStyle supplies the static read. A style that is to be nested inside
// another needs such a line, and its type must also be in DefaultTypes::list to be found.
template <>
struct FieldValue<std::shared_ptr<ScrollPane::ScrollPaneStyle>> : NestedStyle<ScrollPane::ScrollPaneStyle> {};
template <>
struct FieldValue<std::shared_ptr<ListBase::ListStyle>> : NestedStyle<ListBase::ListStyle> {};
template <>
struct FieldValue<std::shared_ptr<Label::LabelStyle>> : NestedStyle<Label::LabelStyle> {};

/// A record type read field by field: the style classes and the drawable classes. Keys are field
/// names (a blank stands for "_"); "parent" names a resource of this type (or of a base type) to
/// start from; any other key is an error.
template <typename S>
class RecordType : public SkinType {
public:
    using Setter = std::function<void(SkinJsonLoader&, S&, const JsonValue&)>;

    // typeid(S) ties the record type to its C++ class, and NestedStyle::read compares against it
    // to find the right reader. The ancestor's address is stored here but not followed until a
    // parent is looked up.
    RecordType(std::string tag, const SkinType* super) : SkinType(std::move(tag), typeid(S), super) {}

    /// A field stored straight into the member.
    template <typename M, typename C>
    RecordType& field(std::string name, M C::*member) {
        // C is deduced separately from S because the member may be declared in a base class:
        // &ButtonStyle::up can be registered on the CheckBoxStyle record. The member pointer is
        // captured by value, and M selects the FieldValue that converts the JSON.
        setters.emplace_back(std::move(name), [member](SkinJsonLoader& reader, S& record, const JsonValue& value) {
            record.*member = FieldValue<M>::read(reader, value);
        });
        return *this;
    }
    /// A field set through a function (drawable content and sizes).
    RecordType& setter(std::string name, Setter setter, bool first = false) {
        // The name has to be copied into firstKeys before it is moved into setters on the next
        // line. Since both lists are filled here, each first key is sure to have a setter, which
        // setterOf relies on.
        if (first) firstKeys.push_back(name);
        setters.emplace_back(std::move(name), std::move(setter));
        return *this;
    }
    /// How a record starts from a resource of an ancestor type (this type's own handled here).
    std::function<std::shared_ptr<S>(const SkinType& type, const std::shared_ptr<void>& source)> fromAncestor;

    // Builds a record in three steps: a starting point from "parent" or a default-constructed S,
    // then the first keys, then the remaining keys in file order. Null yields a null pointer
    // rather than an error.
    std::shared_ptr<void> read(SkinJsonLoader& reader, const JsonValue& value) const override {
        if (value.isNull()) return nullptr;
        // A name yields the registered resource itself, not a copy, so both users share one
        // object. To get a separate record that can differ, an entry uses "parent" instead.
        if (value.isString()) return reader.get(*this, value.asString().value_or(""));
        if (!value.isObject()) fail("A " + tag + " is an object or a name: " + nameOf(value));

        std::shared_ptr<S> record;
        // The parent is resolved before any field is set, wherever its key stands in the object,
        // so the entry's own fields overwrite the copied ones.
        if (const JsonValue* parent = value.get("parent")) record = fromParent(reader, value, *parent);
        if (record == nullptr) record = std::make_shared<S>();
        // The content (region, patch or sprite) first, so explicit sizes given with it win.
        for (const std::string& key : firstKeys) {
            // With { minWidth: 50, region: "bar" } the region is set here and minWidth in the loop
            // below, although minWidth is written first. An entry that takes its content from a
            // parent has no such key, so the copied content stays.
            if (const JsonValue* child = value.get(key)) setterOf(key)(reader, *record, *child);
        }
        for (const JsonValue& child : value) {
            std::string key = nameOf(child);
            // A key written "my field" is matched as "my_field". The replacement happens before
            // the comparisons, so these all see the same form of the key.
            std::replace(key.begin(), key.end(), ' ', '_');
            // "parent" has no setter and would be reported as an unknown field; the first keys
            // have been applied already, and setting them again would undo sizes read earlier in
            // this loop.
            if (key == "parent" || std::find(firstKeys.begin(), firstKeys.end(), key) != firstKeys.end()) continue;
            const Setter* found = findSetter(key);
            // An unknown key stops the read, so a misspelt field does not silently keep its
            // default. The font, colour and tint readers differ: they ask for the keys they know
            // and ignore the rest.
            if (found == nullptr) fail("Field not found: " + key + " (" + qualifiedName + ")");
            (*found)(reader, *record, child);
        }
        return record;
    }

    // The void pointer must have been made from a shared_ptr<S>, as read does, because
    // static_pointer_cast checks nothing.
    void add(Skin& skin, const std::string& name, std::shared_ptr<void> resource) const override {
        auto record = std::static_pointer_cast<S>(resource);
        // A drawable is registered twice, under the general Drawable type and under its own class,
        // with both entries sharing one object. That lets style fields find it through getDrawable
        // while "parent" finds it by its own type. The first add takes a copy of the pointer
        // because the second moves it.
        if constexpr (std::is_base_of_v<utils::Drawable, S>) {
            skin.add<utils::Drawable>(name, record);
        }
        skin.add<S>(name, std::move(record));
    }
    // The any holds exactly a shared_ptr<S>, which is the form fromAny expects back.
    std::any toAny(const std::shared_ptr<void>& resource) const override {
        return std::static_pointer_cast<S>(resource);
    }
    std::shared_ptr<void> fromAny(const std::any& style) const override {
        // any_cast matches the stored type exactly: an any holding a shared_ptr to a class derived
        // from S does not match and gives null.
        if (const auto* record = std::any_cast<std::shared_ptr<S>>(&style)) return *record;
        return nullptr;
    }

private:
    // Searches this type first, then each ancestor up the super chain, and the nearest match wins.
    // For a CheckBoxStyle with parent "default" the order is CheckBoxStyle, TextButtonStyle,
    // ButtonStyle.
    std::shared_ptr<S> fromParent(SkinJsonLoader& reader, const JsonValue& value, const JsonValue& parent) const {
        const std::string parentName = textOf(parent, "A parent");
        for (const SkinType* type = this; type != nullptr; type = type->super) {
            const std::shared_ptr<void> source = reader.find(*type, parentName);
            if (source == nullptr) continue;
            if (type == this) {
                // The copy is shallow: changing the new record's fields leaves the parent alone,
                // but shared_ptr members such as drawables, fonts and nested styles still point to
                // the same objects. The constexpr test keeps this line out for classes that cannot
                // be copied.
                if constexpr (std::is_copy_constructible_v<S>) return std::make_shared<S>(*std::static_pointer_cast<S>(source));
            }
            // An ancestor's resource is not an S and cannot be cast to one, so the conversion is
            // left to fromAncestor, which builds a new S.
            if (fromAncestor) return fromAncestor(*type, source);
            break;
        }
        SerializationException error("Unable to find parent resource with name: " + parentName);
        if (value.child() != nullptr) error.addTrace(value.child()->trace());
        throw error;
    }
    // Looks only at this type's own setters and does not climb to super, which is why each derived
    // style registers its base fields again. If a name were registered twice, the first setter
    // would be used.
    const Setter* findSetter(const std::string& key) const {
        for (const auto& [name, setter] : setters) {
            if (name == key) return &setter;
        }
        return nullptr;
    }
    // For names from firstKeys only; the result of findSetter is dereferenced without a null test.
    const Setter& setterOf(const std::string& key) const { return *findSetter(key); }

    std::vector<std::pair<std::string, Setter>> setters;
    std::vector<std::string> firstKeys;
};

template <typename S>
std::shared_ptr<S> NestedStyle<S>::read(SkinJsonLoader& reader, const JsonValue& value) {
    // This runs while a skin is being read, after the default types are complete. Calling
    // defaultSkinTypes from the DefaultTypes constructor would re-enter the initialization of the
    // same static object.
    for (const SkinType* type : defaultSkinTypes()) {
        if (type->type == std::type_index(typeid(S))) return std::static_pointer_cast<S>(type->read(reader, value));
    }
    return nullptr;
}

/// The start of a record from a resource of the base type B: its fields copied into a new S.
template <typename S, typename B>
void startsFromBase(RecordType<S>& type, const RecordType<B>& base) {
    // base is captured by reference, so it must outlive this type; both are members of the one
    // static DefaultTypes. Its fromAncestor is looked at when the lambda runs, so the order of the
    // startsFromBase calls does not matter.
    type.fromAncestor = [&base](const SkinType& sourceType, const std::shared_ptr<void>& source) -> std::shared_ptr<S> {
        if (&sourceType == &base) {
            auto record = std::make_shared<S>();
            // Assigning through B& copies the base part alone; the fields that S adds keep the
            // defaults of a new S.
            static_cast<B&>(*record) = *std::static_pointer_cast<B>(source);
            return record;
        }
        // The source lies further up, so the base converts it first. For a CheckBoxStyle whose
        // parent is a ButtonStyle, textButtonStyle builds a TextButtonStyle from it, and that is
        // then copied into the new CheckBoxStyle.
        if (base.fromAncestor) {
            std::shared_ptr<B> start = base.fromAncestor(sourceType, source);
            auto record = std::make_shared<S>();
            static_cast<B&>(*record) = *start;
            return record;
        }
        return nullptr;
    };
}

/// The paddings, minimum size and name every drawable record may set.
template <typename D>
void drawableFields(RecordType<D>& type) {
    // Turns a Drawable size function into a setter for D. The inner lambda captures the member
    // function pointer by value, since it is called long after this function has returned.
    auto size = [](void (utils::Drawable::*set)(float)) {
        return [set](SkinJsonLoader&, D& drawable, const JsonValue& value) { (drawable.*set)(readFloat(value)); };
    };
    type.setter("leftWidth", size(&utils::Drawable::setLeftWidth))
        .setter("rightWidth", size(&utils::Drawable::setRightWidth))
        .setter("topHeight", size(&utils::Drawable::setTopHeight))
        .setter("bottomHeight", size(&utils::Drawable::setBottomHeight))
        .setter("minWidth", size(&utils::Drawable::setMinWidth))
        .setter("minHeight", size(&utils::Drawable::setMinHeight))
        .setter("name", [](SkinJsonLoader&, D& drawable, const JsonValue& value) {
            // Null clears the name, whereas the size setters above reject null.
            drawable.setName(value.isNull() ? std::nullopt : value.asString());
        });
}

/// Fonts: the name of an earlier font, or an object naming the font file (beside the skin file,
/// else among the packaged files; never outside either).
class FontType : public SkinType {
public:
    FontType() : SkinType("BitmapFont", typeid(BitmapFont), nullptr) {}

    // Reads the options and finds the file before loading, so a bad entry fails before any font is
    // created. A plain name returns the font already registered under it.
    std::shared_ptr<void> read(SkinJsonLoader& reader, const JsonValue& value) const override {
        if (value.isNull()) return nullptr;
        if (value.isString()) return reader.get(*this, value.asString().value_or(""));
        if (!value.isObject()) fail("A BitmapFont is an object or a name: " + nameOf(value));
        const JsonValue* fileValue = value.get("file");
        if (fileValue == nullptr || !fileValue->isString()) fail("BitmapFont missing file: " + value.toString());
        const std::string path = fileValue->asString().value_or("");
        try {
            // Both lookups below use the path as written, so it is checked before either. The
            // exception is turned into a SerializationException so that callers meet the same kind
            // of error as for other bad entries.
            graphics::g2d::detail::checkRelativeName(path);
        } catch (const doz::utils::IllegalArgumentException&) {
            fail("Font file outside the skin's folder: " + path);
        }
        // -1 means that no size was asked for and the font keeps its own scale.
        const float scaledSize = value.getFloat("scaledSize", -1);
        const bool flip = value.getBoolean("flip", false);
        const bool markupEnabled = value.getBoolean("markupEnabled", false);
        const bool useIntegerPositions = value.getBoolean("useIntegerPositions", true);

        files::FileHandle fontFile = reader.getSkinFile().parent().child(path);
        // The skin's own folder has priority. Without Doz::files the first handle is kept, and the
        // error below then names that path.
        if (!fontFile.exists() && Doz::files != nullptr) fontFile = Doz::files->internal(path);
        if (!fontFile.exists()) fail("Font file not found: " + fontFile.toString());

        try {
            std::shared_ptr<BitmapFont> font = load(reader, fontFile, flip);
            font->getData().markupEnabled = markupEnabled;
            font->setUseIntegerPositions(useIntegerPositions);
            // The wanted size is a cap height: with a cap height of 20, a scaledSize of 10 gives a
            // scale of 0.5. The font must be loaded by now because the divisor comes from it.
            if (scaledSize != -1) font->getData().setScale(scaledSize / font->getCapHeight());
            return font;
        } catch (const SerializationException&) {
            // Rethrown as it is, so that it is not wrapped a second time by the handler below,
            // which keeps any other exception as the cause.
            throw;
        } catch (...) {
            throw SerializationException("Error loading bitmap font: " + fontFile.toString(), std::current_exception());
        }
    }

    void add(Skin& skin, const std::string& name, std::shared_ptr<void> resource) const override {
        skin.add<BitmapFont>(name, std::static_pointer_cast<BitmapFont>(resource));
    }
    std::any toAny(const std::shared_ptr<void>& resource) const override {
        return std::static_pointer_cast<BitmapFont>(resource);
    }
    std::shared_ptr<void> fromAny(const std::any& style) const override {
        if (const auto* font = std::any_cast<std::shared_ptr<BitmapFont>>(&style)) return *font;
        return nullptr;
    }

private:
    /// Pages from the atlas regions named after the file (one per index, or one of that name),
    /// else a PNG of that name beside it, else the pages the font file names.
    static std::shared_ptr<BitmapFont> load(SkinJsonLoader& reader, const files::FileHandle& fontFile, bool flip) {
        Skin& skin = reader.getSkin();
        // For a file title.fnt the key is "title": regions of that name in the skin are tried
        // first, then title.png in the font's folder. Regions have to be in the skin before the
        // font is read to be picked up.
        const std::string regionName = fontFile.nameWithoutExtension();
        if (const auto regions = skin.getRegions(regionName)) {
            doz::utils::Array<graphics::g2d::TextureRegion> pages;
            // The order of the regions becomes the order of the font's pages.
            for (const auto& region : *regions) pages.add(*region);
            return std::make_shared<BitmapFont>(std::make_shared<graphics::g2d::BitmapFontData>(fontFile, flip), &pages,
                                                true);
        }
        if (const auto region = skin.optional<graphics::g2d::TextureRegion>(regionName)) {
            return std::make_shared<BitmapFont>(fontFile, *region, flip);
        }
        const files::FileHandle imageFile = fontFile.parent().child(regionName + ".png");
        if (imageFile.exists()) return std::make_shared<BitmapFont>(fontFile, imageFile, flip);
        return std::make_shared<BitmapFont>(fontFile, flip);
    }
};

/// Colours: the name of an earlier colour, or an object of "hex" or r, g, b, a.
class ColorType : public SkinType {
public:
    ColorType() : SkinType("Color", typeid(Color), nullptr) {}

    std::shared_ptr<void> read(SkinJsonLoader& reader, const JsonValue& value) const override {
        if (value.isNull()) return nullptr;
        if (value.isString()) return reader.get(*this, value.asString().value_or(""));
        if (!value.isObject()) fail("A Color is an object or a name: " + nameOf(value));
        // An object makes a new Color, while a name above returns the registered one, shared with
        // its other users.
        return std::make_shared<Color>(readColorObject(value));
    }
    void add(Skin& skin, const std::string& name, std::shared_ptr<void> resource) const override {
        skin.add<Color>(name, std::static_pointer_cast<Color>(resource));
    }
    std::any toAny(const std::shared_ptr<void>& resource) const override {
        return std::static_pointer_cast<Color>(resource);
    }
    std::shared_ptr<void> fromAny(const std::any& style) const override {
        if (const auto* color = std::any_cast<std::shared_ptr<Color>>(&style)) return *color;
        return nullptr;
    }
};

/// The tag type of tinted drawables: { name, color } makes a tinted copy of the named drawable,
/// registered as a drawable.
struct TintedDrawable {
    std::string name;
    Color color;
};

// Results are stored as utils::Drawable, not under TintedDrawable, so other entries refer to them
// like any drawable. There is no form that names an earlier tint: a value that is neither null nor
// an object is an error.
class TintedType : public SkinType {
public:
    TintedType() : SkinType("TintedDrawable", typeid(TintedDrawable), nullptr) {}

    std::shared_ptr<void> read(SkinJsonLoader& reader, const JsonValue& value) const override {
        if (value.isNull()) return nullptr;
        if (!value.isObject()) fail("A TintedDrawable is an object: " + nameOf(value));
        const JsonValue* nameValue = value.get("name");
        if (nameValue == nullptr || !nameValue->isString()) fail("TintedDrawable missing name: " + value.toString());
        const JsonValue* colorValue = value.get("color");
        // An explicit null is treated like a missing colour; a name or a colour object both pass
        // on to readColor.
        if (colorValue == nullptr || colorValue->isNull()) fail("TintedDrawable missing color: " + value.toString());
        const std::string name = nameValue->asString().value_or("");
        const Color color = readColor(reader, *colorValue);
        std::shared_ptr<utils::Drawable> drawable = reader.getSkin().newDrawable(name, color);
        // The name is set only on drawables derived from BaseDrawable. An entry "dim" that tints
        // "white" is named "dim (white, ...)", with the colour's text in place of the dots.
        if (auto* named = dynamic_cast<utils::BaseDrawable*>(drawable.get())) {
            named->setName(nameOf(value) + " (" + name + ", " + color.toString() + ")");
        }
        // The pointer becomes void from a shared_ptr<Drawable>, so add and toAny must cast back to
        // Drawable and not to the concrete class.
        return drawable;
    }
    void add(Skin& skin, const std::string& name, std::shared_ptr<void> resource) const override {
        skin.add<utils::Drawable>(name, std::static_pointer_cast<utils::Drawable>(resource));
    }
    std::any toAny(const std::shared_ptr<void>& resource) const override {
        return std::static_pointer_cast<utils::Drawable>(resource);
    }
    // No style object corresponds to a tint, so the answer is null whatever the any holds.
    std::shared_ptr<void> fromAny(const std::any&) const override { return nullptr; }
};

/// The 24 types, made once, in their documented order.
struct DefaultTypes {
    FontType font;
    ColorType color;
    TintedType tinted;
    RecordType<utils::NinePatchDrawable> ninePatchDrawable{"NinePatchDrawable", nullptr};
    RecordType<utils::SpriteDrawable> spriteDrawable{"SpriteDrawable", nullptr};
    RecordType<utils::TextureRegionDrawable> textureRegionDrawable{"TextureRegionDrawable", nullptr};
    // The ancestor given here only widens the search for "parent"; it brings in no fields, which
    // the describe functions add to each type separately.
    RecordType<utils::TiledDrawable> tiledDrawable{"TiledDrawable", &textureRegionDrawable};
    RecordType<Button::ButtonStyle> buttonStyle{"ButtonStyle", nullptr};
    RecordType<TextButton::TextButtonStyle> textButtonStyle{"TextButtonStyle", &buttonStyle};
    RecordType<CheckBox::CheckBoxStyle> checkBoxStyle{"CheckBoxStyle", &textButtonStyle};
    RecordType<ImageButton::ImageButtonStyle> imageButtonStyle{"ImageButtonStyle", &buttonStyle};
    RecordType<ImageTextButton::ImageTextButtonStyle> imageTextButtonStyle{"ImageTextButtonStyle", &textButtonStyle};
    RecordType<Label::LabelStyle> labelStyle{"LabelStyle", nullptr};
    RecordType<ListBase::ListStyle> listStyle{"ListStyle", nullptr};
    RecordType<ProgressBar::ProgressBarStyle> progressBarStyle{"ProgressBarStyle", nullptr};
    RecordType<ScrollPane::ScrollPaneStyle> scrollPaneStyle{"ScrollPaneStyle", nullptr};
    RecordType<SelectBoxBase::SelectBoxStyle> selectBoxStyle{"SelectBoxStyle", nullptr};
    RecordType<Slider::SliderStyle> sliderStyle{"SliderStyle", &progressBarStyle};
    RecordType<SplitPane::SplitPaneStyle> splitPaneStyle{"SplitPaneStyle", nullptr};
    RecordType<TextField::TextFieldStyle> textFieldStyle{"TextFieldStyle", nullptr};
    RecordType<TextTooltip::TextTooltipStyle> textTooltipStyle{"TextTooltipStyle", nullptr};
    RecordType<Touchpad::TouchpadStyle> touchpadStyle{"TouchpadStyle", nullptr};
    RecordType<TreeBase::TreeStyle> treeStyle{"TreeStyle", nullptr};
    RecordType<Window::WindowStyle> windowStyle{"WindowStyle", nullptr};

    DefaultTypes() {
        describeDrawables();
        describeButtons();
        describeOthers();
    }

    // A new type needs both a member above and an entry here, or neither section lookup by this
    // list nor NestedStyle::read can find it. The pointers lead into this object and are valid
    // only as long as it lives.
    std::vector<const SkinType*> list() const {
        return {&font,           &color,           &tinted,           &ninePatchDrawable,    &spriteDrawable,
                &textureRegionDrawable, &tiledDrawable, &buttonStyle, &checkBoxStyle, &imageButtonStyle,
                &imageTextButtonStyle, &labelStyle, &listStyle, &progressBarStyle, &scrollPaneStyle,
                &selectBoxStyle, &sliderStyle, &splitPaneStyle, &textButtonStyle, &textFieldStyle,
                &textTooltipStyle, &touchpadStyle, &treeStyle, &windowStyle};
    }

private:
    void describeDrawables() {
        // The trailing true marks the content key, so that read applies it before the sizes.
        ninePatchDrawable.setter(
            "patch",
            [](SkinJsonLoader& reader, utils::NinePatchDrawable& drawable, const JsonValue& value) {
                drawable.setPatch(reader.getSkin().getPatch(textOf(value, "A patch")));
            },
            true);
        drawableFields(ninePatchDrawable);
        spriteDrawable.setter(
            "sprite",
            [](SkinJsonLoader& reader, utils::SpriteDrawable& drawable, const JsonValue& value) {
                drawable.setSprite(reader.getSkin().getSprite(textOf(value, "A sprite")));
            },
            true);
        drawableFields(spriteDrawable);
        // Written for TextureRegionDrawable but also registered on tiledDrawable, which works
        // because a TiledDrawable is one too.
        auto region = [](SkinJsonLoader& reader, utils::TextureRegionDrawable& drawable, const JsonValue& value) {
            drawable.setRegion(reader.getSkin().getRegion(textOf(value, "A region")));
        };
        textureRegionDrawable.setter("region", region, true);
        drawableFields(textureRegionDrawable);
        tiledDrawable.setter("region", region, true);
        drawableFields(tiledDrawable);
        tiledDrawable
            .setter("color",
                    [](SkinJsonLoader& reader, utils::TiledDrawable& drawable, const JsonValue& value) {
                        // Writes into the colour the drawable already holds instead of replacing
                        // it.
                        drawable.getColor().set(readColor(reader, value));
                    })
            .setter("scale",
                    [](SkinJsonLoader&, utils::TiledDrawable& drawable, const JsonValue& value) {
                        drawable.setScale(readFloat(value));
                    })
            .setter("align", [](SkinJsonLoader& reader, utils::TiledDrawable& drawable, const JsonValue& value) {
                drawable.setAlign(FieldValue<int32_t>::read(reader, value));
            });
        // Uses the constructor that takes a TextureRegionDrawable, where styles use
        // startsFromBase. textureRegionDrawable is the only ancestor of this type, so the type
        // argument needs no check before the cast.
        tiledDrawable.fromAncestor = [](const SkinType&, const std::shared_ptr<void>& source) {
            return std::make_shared<utils::TiledDrawable>(*std::static_pointer_cast<utils::TextureRegionDrawable>(source));
        };
    }

    template <typename S>
    static void buttonFields(RecordType<S>& type) {
        using B = Button::ButtonStyle;
        type.field("up", &B::up).field("down", &B::down).field("over", &B::over).field("focused", &B::focused)
            .field("disabled", &B::disabled).field("checked", &B::checked).field("checkedOver", &B::checkedOver)
            .field("checkedDown", &B::checkedDown).field("checkedFocused", &B::checkedFocused)
            .field("pressedOffsetX", &B::pressedOffsetX).field("pressedOffsetY", &B::pressedOffsetY)
            .field("unpressedOffsetX", &B::unpressedOffsetX).field("unpressedOffsetY", &B::unpressedOffsetY)
            .field("checkedOffsetX", &B::checkedOffsetX).field("checkedOffsetY", &B::checkedOffsetY);
    }
    template <typename S>
    static void textButtonFields(RecordType<S>& type) {
        using T = TextButton::TextButtonStyle;
        // Includes the plain button fields, so callers must not also call buttonFields for the
        // same type.
        buttonFields(type);
        type.field("font", &T::font).field("fontColor", &T::fontColor).field("downFontColor", &T::downFontColor)
            .field("overFontColor", &T::overFontColor).field("focusedFontColor", &T::focusedFontColor)
            .field("disabledFontColor", &T::disabledFontColor).field("checkedFontColor", &T::checkedFontColor)
            .field("checkedDownFontColor", &T::checkedDownFontColor)
            .field("checkedOverFontColor", &T::checkedOverFontColor)
            .field("checkedFocusedFontColor", &T::checkedFocusedFontColor);
    }
    template <typename S, typename I>
    static void imageFields(RecordType<S>& type) {
        type.field("imageUp", &I::imageUp).field("imageDown", &I::imageDown).field("imageOver", &I::imageOver)
            .field("imageDisabled", &I::imageDisabled).field("imageChecked", &I::imageChecked)
            .field("imageCheckedDown", &I::imageCheckedDown).field("imageCheckedOver", &I::imageCheckedOver);
    }

    void describeButtons() {
        buttonFields(buttonStyle);
        textButtonFields(textButtonStyle);
        // The base given here should match the super given at the member's declaration: super
        // decides where a parent is searched for, and this decides how what is found there is
        // converted.
        startsFromBase(textButtonStyle, buttonStyle);
        using C = CheckBox::CheckBoxStyle;
        textButtonFields(checkBoxStyle);
        checkBoxStyle.field("checkboxOn", &C::checkboxOn).field("checkboxOff", &C::checkboxOff)
            .field("checkboxOnOver", &C::checkboxOnOver).field("checkboxOver", &C::checkboxOver)
            .field("checkboxOnDisabled", &C::checkboxOnDisabled).field("checkboxOffDisabled", &C::checkboxOffDisabled);
        startsFromBase(checkBoxStyle, textButtonStyle);
        buttonFields(imageButtonStyle);
        imageFields<ImageButton::ImageButtonStyle, ImageButton::ImageButtonStyle>(imageButtonStyle);
        startsFromBase(imageButtonStyle, buttonStyle);
        textButtonFields(imageTextButtonStyle);
        imageFields<ImageTextButton::ImageTextButtonStyle, ImageTextButton::ImageTextButtonStyle>(imageTextButtonStyle);
        startsFromBase(imageTextButtonStyle, textButtonStyle);
    }

    void describeOthers() {
        using L = Label::LabelStyle;
        labelStyle.field("font", &L::font).field("fontColor", &L::fontColor).field("background", &L::background);
        using Li = ListBase::ListStyle;
        listStyle.field("font", &Li::font).field("fontColorSelected", &Li::fontColorSelected)
            .field("fontColorUnselected", &Li::fontColorUnselected).field("selection", &Li::selection)
            .field("down", &Li::down).field("over", &Li::over).field("background", &Li::background);
        using P = ProgressBar::ProgressBarStyle;
        // A generic lambda, because the two record types it is used on are different classes;
        // SliderStyle takes the ProgressBarStyle members through its base.
        auto progressFields = [](auto& type) {
            type.field("background", &P::background).field("disabledBackground", &P::disabledBackground)
                .field("knob", &P::knob).field("disabledKnob", &P::disabledKnob).field("knobBefore", &P::knobBefore)
                .field("disabledKnobBefore", &P::disabledKnobBefore).field("knobAfter", &P::knobAfter)
                .field("disabledKnobAfter", &P::disabledKnobAfter);
        };
        progressFields(progressBarStyle);
        using Sl = Slider::SliderStyle;
        progressFields(sliderStyle);
        sliderStyle.field("backgroundOver", &Sl::backgroundOver).field("backgroundDown", &Sl::backgroundDown)
            .field("knobOver", &Sl::knobOver).field("knobDown", &Sl::knobDown)
            .field("knobBeforeOver", &Sl::knobBeforeOver).field("knobBeforeDown", &Sl::knobBeforeDown)
            .field("knobAfterOver", &Sl::knobAfterOver).field("knobAfterDown", &Sl::knobAfterDown);
        startsFromBase(sliderStyle, progressBarStyle);
        using Sp = ScrollPane::ScrollPaneStyle;
        scrollPaneStyle.field("background", &Sp::background).field("corner", &Sp::corner)
            .field("hScroll", &Sp::hScroll).field("hScrollKnob", &Sp::hScrollKnob).field("vScroll", &Sp::vScroll)
            .field("vScrollKnob", &Sp::vScrollKnob);
        using Sb = SelectBoxBase::SelectBoxStyle;
        // scrollStyle and listStyle are nested records: each may be the name of an earlier style
        // or an object written in place.
        selectBoxStyle.field("font", &Sb::font).field("fontColor", &Sb::fontColor)
            .field("overFontColor", &Sb::overFontColor).field("disabledFontColor", &Sb::disabledFontColor)
            .field("background", &Sb::background).field("scrollStyle", &Sb::scrollStyle)
            .field("listStyle", &Sb::listStyle).field("backgroundOver", &Sb::backgroundOver)
            .field("backgroundOpen", &Sb::backgroundOpen).field("backgroundDisabled", &Sb::backgroundDisabled);
        splitPaneStyle.field("handle", &SplitPane::SplitPaneStyle::handle);
        using Tf = TextField::TextFieldStyle;
        textFieldStyle.field("font", &Tf::font).field("fontColor", &Tf::fontColor)
            .field("focusedFontColor", &Tf::focusedFontColor).field("disabledFontColor", &Tf::disabledFontColor)
            .field("background", &Tf::background).field("focusedBackground", &Tf::focusedBackground)
            .field("disabledBackground", &Tf::disabledBackground).field("cursor", &Tf::cursor)
            .field("selection", &Tf::selection).field("messageFont", &Tf::messageFont)
            .field("messageFontColor", &Tf::messageFontColor);
        using Tt = TextTooltip::TextTooltipStyle;
        // "label" takes a whole LabelStyle, by name or as an object, not the text to show.
        textTooltipStyle.field("label", &Tt::label).field("background", &Tt::background)
            .field("wrapWidth", &Tt::wrapWidth);
        touchpadStyle.field("background", &Touchpad::TouchpadStyle::background)
            .field("knob", &Touchpad::TouchpadStyle::knob);
        using Tr = TreeBase::TreeStyle;
        treeStyle.field("plus", &Tr::plus).field("minus", &Tr::minus).field("plusOver", &Tr::plusOver)
            .field("minusOver", &Tr::minusOver).field("over", &Tr::over).field("selection", &Tr::selection)
            .field("background", &Tr::background);
        using W = Window::WindowStyle;
        windowStyle.field("background", &W::background).field("titleFont", &W::titleFont)
            .field("titleFontColor", &W::titleFontColor).field("stageBackground", &W::stageBackground);
    }
};

// Built on first use, and by one thread only, since C++ guarantees that for a local static. Later
// calls return the same object, which keeps the pointers between types valid.
const DefaultTypes& defaults() {
    static const DefaultTypes types;
    return types;
}

}  // namespace

// The list is made once and returned by reference, so type pointers can be kept and compared by
// address, as startsFromBase does.
const std::vector<const SkinType*>& defaultSkinTypes() {
    static const std::vector<const SkinType*> list = defaults().list();
    return list;
}

}  // namespace doz::scenes::scene2d::ui::detail
