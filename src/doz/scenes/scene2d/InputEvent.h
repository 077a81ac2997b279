#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "doz/scenes/scene2d/Event.h"
#include "doz/utils/Enums.h"

namespace doz::math {
class Vector2;
}

namespace doz::scenes::scene2d {

/// A touch, mouse, scroll or key event as the stage fires it. Only the fields its type uses are
/// meaningful; the firer sets every field it uses before firing.
class InputEvent : public Event {
public:
    enum class Type { touchDown, touchUp, touchDragged, mouseMoved, enter, exit, scrolled, keyDown, keyUp, keyTyped };

    /// Clears the event fields, the related actor, and sets the button to -1; the other input
    /// fields keep their values.
    void reset() override;

    float getStageX() const { return stageX; }
    void setStageX(float stageX) { this->stageX = stageX; }
    float getStageY() const { return stageY; }
    void setStageY(float stageY) { this->stageY = stageY; }
    Type getType() const { return type; }
    void setType(Type type) { this->type = type; }
    int32_t getPointer() const { return pointer; }
    void setPointer(int32_t pointer) { this->pointer = pointer; }
    int32_t getButton() const { return button; }
    void setButton(int32_t button) { this->button = button; }
    int32_t getKeyCode() const { return keyCode; }
    void setKeyCode(int32_t keyCode) { this->keyCode = keyCode; }
    char16_t getCharacter() const { return character; }
    void setCharacter(char16_t character) { this->character = character; }
    float getScrollAmountX() const { return scrollAmountX; }
    float getScrollAmountY() const { return scrollAmountY; }
    void setScrollAmountX(float scrollAmountX) { this->scrollAmountX = scrollAmountX; }
    void setScrollAmountY(float scrollAmountY) { this->scrollAmountY = scrollAmountY; }
    /// The other actor of an enter or exit event: where the pointer came from or went to.
    Actor* getRelatedActor() const { return relatedActor; }
    void setRelatedActor(Actor* relatedActor) { this->relatedActor = relatedActor; }

    /// Sets the vector to the stage position converted into the actor's local coordinates.
    math::Vector2& toCoordinates(const Actor& actor, math::Vector2& actorCoords) const;
    /// True for the stage's touch-focus cancel: a stage position of -2147483648.
    bool isTouchFocusCancel() const;
    /// Whether a listener that handles this touch down becomes a touch focus of the pointer.
    bool getTouchFocus() const { return touchFocus; }
    void setTouchFocus(bool touchFocus) { this->touchFocus = touchFocus; }

    /// The name of the type ("touchDown").
    std::string toString() const;

private:
    Type type = Type::touchDown;
    float stageX = 0;
    float stageY = 0;
    float scrollAmountX = 0;
    float scrollAmountY = 0;
    int32_t pointer = 0;
    int32_t button = 0;
    int32_t keyCode = 0;
    char16_t character = 0;
    Actor* relatedActor = nullptr;
    bool touchFocus = true;
};

}  // namespace doz::scenes::scene2d

template <>
struct doz::utils::EnumTraits<doz::scenes::scene2d::InputEvent::Type> {
    static constexpr std::string_view typeName = "InputEvent.Type";
    static constexpr std::array<std::string_view, 10> names{"touchDown", "touchUp", "touchDragged", "mouseMoved",
                                                            "enter",     "exit",    "scrolled",     "keyDown",
                                                            "keyUp",     "keyTyped"};
};
