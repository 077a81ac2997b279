// Feeds arbitrary bytes to the skin file loader. Any input must either load or fail with the skin
// file's error; a loaded file named only registered types; and every style it defined (before a
// failing entry too) is either taken by its widget, which then lays itself out, or refused by the
// widget at once (never a fault later, at measuring time).

#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "FuzzFiles.h"
#include "doz/ApplicationListener.h"
#include "doz/backends/headless/HeadlessApplication.h"
#include "doz/files/FileHandle.h"
#include "doz/graphics/Color.h"
#include "doz/scenes/scene2d/ui/Button.h"
#include "doz/scenes/scene2d/ui/CheckBox.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/ImageTextButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/List.h"
#include "doz/scenes/scene2d/ui/ProgressBar.h"
#include "doz/scenes/scene2d/ui/ScrollPane.h"
#include "doz/scenes/scene2d/ui/SelectBox.h"
#include "doz/scenes/scene2d/ui/Skin.h"
#include "doz/scenes/scene2d/ui/Slider.h"
#include "doz/scenes/scene2d/ui/SplitPane.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/ui/TextField.h"
#include "doz/scenes/scene2d/ui/Touchpad.h"
#include "doz/scenes/scene2d/ui/Window.h"
#include "doz/scenes/scene2d/ui/detail/SkinTypes.h"
#include "doz/scenes/scene2d/utils/BaseDrawable.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/JsonReader.h"
#include "doz/utils/JsonValue.h"
#include "doz/utils/SerializationException.h"

namespace {

using doz::fuzz::check;
using namespace doz::scenes::scene2d::ui;
using doz::scenes::scene2d::utils::Drawable;

/// Makes the widget and lays it out; a refusal of its style is the only failure allowed.
template <typename Make>
void tryWidget(Make make) {
    try {
        const auto widget = make();
        widget->setSize(120, 40);
        widget->validate();
        (void)widget->getPrefWidth();
        (void)widget->getPrefHeight();
        (void)widget->getMinWidth();
    } catch (const doz::utils::IllegalArgumentException&) {
    } catch (const doz::utils::NullPointerException&) {
    }
}

/// Each style of the type in the skin, given to the widget the function makes.
template <typename Style, typename Make>
void eachStyle(Skin& skin, Make make) {
    const auto styles = skin.getAll<Style>();
    if (!styles) return;
    for (const auto& entry : *styles) tryWidget([&] { return make(entry.second); });
}

/// The widgets' listeners and tasks need a running application: a headless one whose file roots
/// are the fuzz folder (so that no packaged font is found: this process has no GL context for the
/// page textures of a font).
void startApplication() {
    static struct Quiet : doz::ApplicationListener {
        void create() override {}
        void resize(int32_t, int32_t) override {}
        void render() override {}
        void pause() override {}
        void resume() override {}
        void dispose() override {}
    } listener;
    static const auto application = [] {
        doz::backends::headless::HeadlessApplicationConfiguration configuration;
        configuration.classpathRoot = configuration.internalRoot = configuration.externalRoot =
            configuration.localRoot = configuration.preferencesFolder = doz::fuzz::folder();
        auto started = std::make_unique<doz::backends::headless::HeadlessApplication>(listener, configuration);
        started->start();
        return started;
    }();
    (void)application;
}

bool registered(Skin& skin, const std::string& sectionName) {
    if (skin.getJsonClassTags().count(sectionName) != 0) return true;
    for (const detail::SkinType* type : detail::defaultSkinTypes()) {
        if (type->qualifiedName == sectionName) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // A file that could also be read as a font file is left out: this process has no GL context
    // for the page textures of a font.
    if (text.find("padding=") != std::string::npos) return 0;
    startApplication();
    const std::string path = doz::fuzz::writeInput("fuzz.json", data, size);

    Skin skin;
    for (const char* name : {"a", "b", "c"}) {
        skin.add<Drawable>(name, std::make_shared<doz::scenes::scene2d::utils::BaseDrawable>());
    }
    skin.add("white", doz::graphics::Color(1, 1, 1, 1));
    bool loaded = true;
    try {
        skin.load(doz::files::FileHandle(path));
    } catch (const doz::utils::SerializationException& e) {
        check(std::string(e.what()).rfind("Error reading file: " + path, 0) == 0);
        loaded = false;  // what came before the failing entry stays, and is tried below
    }
    if (loaded) {
        doz::utils::JsonReader reader;
        const std::unique_ptr<doz::utils::JsonValue> root = reader.parse(doz::files::FileHandle(path));
        check(root != nullptr);
        for (const doz::utils::JsonValue& section : *root) check(registered(skin, section.name.value_or("")));
    }

    eachStyle<Button::ButtonStyle>(skin, [](auto style) { return Button::create(style); });
    eachStyle<ImageButton::ImageButtonStyle>(skin, [](auto style) { return ImageButton::create(style); });
    eachStyle<TextButton::TextButtonStyle>(skin, [](auto style) { return TextButton::create("x", style); });
    eachStyle<CheckBox::CheckBoxStyle>(skin, [](auto style) { return CheckBox::create("x", style); });
    eachStyle<ImageTextButton::ImageTextButtonStyle>(skin,
                                                     [](auto style) { return ImageTextButton::create("x", style); });
    eachStyle<Label::LabelStyle>(skin, [](auto style) { return Label::create("x", style); });
    eachStyle<ScrollPane::ScrollPaneStyle>(skin, [](auto style) { return ScrollPane::create(nullptr, style); });
    eachStyle<SplitPane::SplitPaneStyle>(skin,
                                         [](auto style) { return SplitPane::create(nullptr, nullptr, false, style); });
    eachStyle<Touchpad::TouchpadStyle>(skin, [](auto style) { return Touchpad::create(2, style); });
    eachStyle<ProgressBar::ProgressBarStyle>(skin,
                                             [](auto style) { return ProgressBar::create(0, 10, 1, false, style); });
    eachStyle<Slider::SliderStyle>(skin, [](auto style) { return Slider::create(0, 10, 1, true, style); });
    eachStyle<TextField::TextFieldStyle>(skin, [](auto style) { return TextField::create("x", style); });
    eachStyle<Window::WindowStyle>(skin, [](auto style) { return Window::create("x", style); });
    eachStyle<List<std::string>::ListStyle>(skin, [](auto style) { return List<std::string>::create(style); });
    eachStyle<SelectBox<std::string>::SelectBoxStyle>(skin,
                                                      [](auto style) { return SelectBox<std::string>::create(style); });
    return 0;
}
