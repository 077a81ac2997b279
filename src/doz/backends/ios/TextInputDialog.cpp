/*
 * Builds a small modal prompt out of the engine's widgets, with a 6 x 3 texture and the built-in
 * font as its only graphics. The constructor makes the texture and font first, then the styles
 * that use them, then the stage and the prompt, and shows it at once. From then on draw() refits,
 * advances and renders it each time it is called. Buttons, keys and dismiss() all end in
 * Prompt::answer, which reports to the listener a single time.
 */
#include "doz/backends/ios/TextInputDialog.h"

#include <algorithm>
#include <any>

#include "doz/Doz.h"
#include "doz/Graphics.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/Pixmap.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/BitmapFont.h"
#include "doz/graphics/g2d/NinePatch.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/graphics/glutils/PixmapTextureData.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Dialog.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/Table.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/ui/TextField.h"
#include "doz/scenes/scene2d/utils/NinePatchDrawable.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/Align.h"
#include "doz/utils/viewport/ScreenViewport.h"

namespace doz::backends::ios {

namespace {

// The dialog's look: a light sheet with a dark title bar, in the engine's font.
const graphics::Color promptSheet(0.94f, 0.94f, 0.95f, 1);
const graphics::Color promptTitleBar(0.22f, 0.25f, 0.30f, 1);
const graphics::Color promptFieldBack(1, 1, 1, 1);
const graphics::Color promptFieldFrame(0.55f, 0.58f, 0.62f, 1);
const graphics::Color promptButtonUp(0.26f, 0.45f, 0.80f, 1);
const graphics::Color promptButtonDown(0.16f, 0.30f, 0.58f, 1);
const graphics::Color promptSelection(0.55f, 0.70f, 0.95f, 1);
const graphics::Color promptText(0.08f, 0.08f, 0.10f, 1);
const graphics::Color promptHint(0.55f, 0.55f, 0.58f, 1);
const graphics::Color promptShade(0, 0, 0, 0.45f);
// Shared by the message and the field so that their edges line up.
constexpr float promptFieldWidth = 260;

// The margins around a drawable's content.
void promptMargins(scenes::scene2d::utils::Drawable& drawable, float left, float right, float top, float bottom) {
    drawable.setLeftWidth(left);
    drawable.setRightWidth(right);
    drawable.setTopHeight(top);
    drawable.setBottomHeight(bottom);
    // The minimum size is the margins alone: 14, 14, 6 and 6 give 28 x 12, whatever the size of
    // the texture region behind the drawable.
    drawable.setMinWidth(left + right);
    drawable.setMinHeight(top + bottom);
}

// A white field in a one-pixel frame of the colour at column `x` of the dialog's texture.
std::shared_ptr<scenes::scene2d::utils::Drawable> promptFrame(graphics::Texture& sheet, int32_t x) {
    // One-pixel borders split the 3 x 3 region so that the corners keep their size and the white
    // centre stretches. Column 0 selects the grey frame, column 3 the blue one.
    auto patch = std::make_shared<graphics::g2d::NinePatch>(graphics::g2d::TextureRegion(sheet, x, 0, 3, 3), 1, 1, 1, 1);
    auto drawable = std::make_shared<scenes::scene2d::utils::NinePatchDrawable>(patch);
    promptMargins(*drawable, 6, 6, 5, 5);
    return drawable;
}

// A flat drawable of one colour with these margins around its content.
std::shared_ptr<scenes::scene2d::utils::Drawable> promptSolid(graphics::Texture& sheet, const graphics::Color& color, float left,
                                                  float right, float top, float bottom) {
    // The texel at (1, 1) is the white centre of the first frame. Tinting multiplies by the
    // colour, so white comes out as exactly that colour, and a single texel stretches without a
    // pattern.
    auto white = std::make_shared<graphics::g2d::TextureRegion>(sheet, 1, 1, 1, 1);
    std::shared_ptr<scenes::scene2d::utils::Drawable> drawable = scenes::scene2d::utils::TextureRegionDrawable(white).tint(color);
    promptMargins(*drawable, left, right, top, bottom);
    return drawable;
}

}  // namespace

// The window on the dialog's stage: its buttons and keys give true (Ok) or false (Cancel).
class TextInputDialog::Prompt : public scenes::scene2d::ui::Dialog {
public:
    static std::shared_ptr<Prompt> create(const std::string& title, std::shared_ptr<WindowStyle> style,
                                          std::shared_ptr<Input::TextInputListener> listener) {
        auto prompt = std::make_shared<Prompt>();
        prompt->listener = std::move(listener);
        prompt->initialize(title, std::move(style), nullptr);
        return prompt;
    }

    /// Tells the listener once: the field's text for Ok, canceled for anything else.
    void answer(bool accepted) {
        if (answered) return;
        // Set before the listener is called, so that a listener which dismisses the dialog from
        // its callback is not told a second time.
        answered = true;
        // Moving the listener into a local keeps it alive during the call and lets the prompt's
        // reference go afterwards.
        const std::shared_ptr<Input::TextInputListener> told = std::move(listener);
        if (told == nullptr) return;
        // The prompt holds the field weakly; if the field is gone, even an accepted answer is
        // reported as canceled.
        const std::shared_ptr<scenes::scene2d::ui::TextField> input = field.lock();
        if (accepted && input != nullptr) {
            told->input(input->getText());
        } else {
            told->canceled();
        }
    }

    std::shared_ptr<Input::TextInputListener> listener;
    std::weak_ptr<scenes::scene2d::ui::TextField> field;
    bool answered = false;

protected:
    void result(const std::any& object) override {
        // The pointer form of any_cast gives null for another type instead of throwing, so an
        // unexpected object counts as Cancel.
        const bool* accepted = std::any_cast<bool>(&object);
        answer(accepted != nullptr && *accepted);
        // Stops the Dialog from running its own hide, with its fade, after this method returns.
        // The hide below passes no action, so the window leaves the stage at once.
        cancel();
        hide(nullptr);
    }
};

TextInputDialog::TextInputDialog(std::shared_ptr<Input::TextInputListener> listener, const std::string& title,
                                 const std::string& text, const std::string& hint, Input::OnscreenKeyboardType type) {
    // Two 3 x 3 frames, white inside: grey (the field) and blue (the focused field).
    auto pixel = std::make_shared<graphics::Pixmap>(6, 3, graphics::Pixmap::Format::RGBA8888);
    pixel->setColor(promptFieldFrame);
    pixel->fillRectangle(0, 0, 3, 3);
    pixel->setColor(promptButtonUp);
    pixel->fillRectangle(3, 0, 3, 3);
    pixel->setColor(promptFieldBack);
    // The centres lie one column right of each frame's start: 0 + 1 and 3 + 1.
    pixel->drawPixel(1, 1);
    pixel->drawPixel(4, 1);
    // The texture's data keeps the pixmap object; its pixels go after the upload.
    white = std::make_unique<graphics::Texture>(
        std::make_shared<graphics::glutils::PixmapTextureData>(pixel, std::nullopt, false, true));
    font = std::make_shared<graphics::g2d::BitmapFont>();
    // The window's top margin is built from this height to make room for the title: a line of 20
    // gives a margin of 32.
    const float line = font->getLineHeight();

    auto windowStyle = std::make_shared<scenes::scene2d::ui::Window::WindowStyle>(font, graphics::Color(1, 1, 1, 1),
                                                                 promptSolid(*white, promptSheet, 14, 14, line + 12, 12));
    // The shade covers the stage behind the window, so the application's frame shows through
    // darkened.
    windowStyle->stageBackground = promptSolid(*white, promptShade, 0, 0, 0, 0);
    auto labelStyle = std::make_shared<scenes::scene2d::ui::Label::LabelStyle>(font, promptText);
    // The cursor's left margin of 1 gives it a minimum width of 1, the width it is drawn at. The
    // selection is stretched over the selected text and needs no margins.
    auto fieldStyle = std::make_shared<scenes::scene2d::ui::TextField::TextFieldStyle>(
        font, promptText, promptSolid(*white, promptText, 1, 0, 0, 0), promptSolid(*white, promptSelection, 0, 0, 0, 0),
        promptFrame(*white, 0));
    fieldStyle->focusedBackground = promptFrame(*white, 3);
    fieldStyle->messageFont = font;
    fieldStyle->messageFontColor = promptHint;
    auto buttonStyle = std::make_shared<scenes::scene2d::ui::TextButton::TextButtonStyle>(promptSolid(*white, promptButtonUp, 14, 14, 6, 6),
                                                                         promptSolid(*white, promptButtonDown, 14, 14, 6, 6),
                                                                         nullptr, font);
    buttonStyle->fontColor = graphics::Color(1, 1, 1, 1);

    stage = std::make_unique<scenes::scene2d::Stage>(std::make_shared<doz::utils::viewport::ScreenViewport>());
    dialog = Prompt::create(title, windowStyle, std::move(listener));
    dialog->setMovable(false);
    // The title bar: the sheet's top margin holds it, drawn as a dark band behind the title.
    dialog->getTitleTable().setBackground(promptSolid(*white, promptTitleBar, 8, 8, 2, 2));
    dialog->getTitleLabel().setAlignment(doz::utils::Align::center);

    scenes::scene2d::ui::Table& content = dialog->getContentTable();
    content.pad(10, 4, 4, 4);
    if (!text.empty()) {
        auto message = scenes::scene2d::ui::Label::create(text, labelStyle);
        // A wrapping label has no useful preferred width of its own, so the cell below must fix
        // one.
        message->setWrap(true);
        content.add(message).width(promptFieldWidth).padBottom(8);
        content.row();
    }
    field = scenes::scene2d::ui::TextField::create(text, fieldStyle);
    field->setMessageText(hint);
    if (type == Input::OnscreenKeyboardType::Password) {
        // Both the character and the mode are needed for masking. Only the display changes:
        // getText() still returns what was typed, and that is what the listener receives.
        field->setPasswordCharacter(u'*');
        field->setPasswordMode(true);
    }
    content.add(field).width(promptFieldWidth);
    // Without this link answer() would find no field and report Ok as canceled.
    dialog->field = field;

    dialog->getButtonTable().pad(8, 0, 0, 0);
    // These values come back to result() as the chosen object and must stay of type bool: an int 1
    // would fail the cast there and count as Cancel.
    dialog->button(scenes::scene2d::ui::TextButton::create("Ok", buttonStyle), true);
    dialog->button(scenes::scene2d::ui::TextButton::create("Cancel", buttonStyle), false);
    dialog->key(Input::Keys::ENTER, true);
    dialog->key(Input::Keys::NUMPAD_ENTER, true);
    dialog->key(Input::Keys::ESCAPE, false);

    // Shown and closed at once, without the fades: the typing goes on at once.
    dialog->show(*stage, nullptr);
    // Has to follow show(), because fitToScreen() returns early while the dialog is on no stage.
    fitToScreen();
    // Showing a dialog gives the keyboard focus to the dialog itself, so the field takes it
    // afterwards.
    stage->setKeyboardFocus(field.get());
    // With everything selected, the first typed character replaces the given text.
    field->selectAll();
}

TextInputDialog::~TextInputDialog() {
    // The widgets and the stage go before the texture and font they draw with. Nothing is reported
    // to the listener here; dismiss() does that.
    if (dialog != nullptr) dialog->remove();
    stage.reset();
    if (white != nullptr) white->dispose();
    if (font != nullptr) font->dispose();
}

bool TextInputDialog::isOpen() const { return dialog->getStage() != nullptr; }

bool TextInputDialog::isAnswered() const { return dialog->answered; }

void TextInputDialog::dismiss() {
    // Does nothing if an answer was already given, in which case only the removal below remains.
    dialog->answer(false);
    dialog->remove();
}

InputProcessor& TextInputDialog::inputProcessor() { return *stage; }

scenes::scene2d::ui::Dialog& TextInputDialog::getDialog() { return *dialog; }

void TextInputDialog::fitToScreen() {
    if (Doz::graphics == nullptr || dialog->getStage() == nullptr) return;
    const int32_t width = Doz::graphics->getWidth();
    const int32_t height = Doz::graphics->getHeight();
    // The stored size starts at -1 x -1, so the first call always lays out. Later calls do so only
    // after a size change, which keeps the call in draw() cheap.
    if (width == screenWidth && height == screenHeight) return;
    screenWidth = width;
    screenHeight = height;
    stage->getViewport()->update(width, height, true);
    // Packing sets the dialog's size, which the centring below reads.
    dialog->pack();
    // Whole coordinates keep the text on the pixel grid: a stage 800 wide and a dialog 301 wide
    // give 249.5, cut to 249. On a stage 200 wide the result of -50 is raised to 0, so the left
    // edge stays visible.
    dialog->setPosition(std::max(0.0f, static_cast<float>(static_cast<int32_t>((stage->getWidth() - dialog->getWidth()) / 2))),
                        std::max(0.0f, static_cast<float>(static_cast<int32_t>((stage->getHeight() - dialog->getHeight()) / 2))));
}

void TextInputDialog::draw(float delta) {
    fitToScreen();
    // Sets the GL viewport again, since the application's own rendering may have left another one,
    // and centres the camera.
    stage->getViewport()->apply(true);
    // A long frame moves the widgets by at most 1/30 s: a delta of 0.5 counts as about 0.033, so a
    // stall does not skip through animations.
    stage->act(std::min(delta, 1 / 30.0f));
    stage->draw();
}

}  // namespace doz::backends::ios
