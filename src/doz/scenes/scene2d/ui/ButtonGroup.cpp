/*
 * Keeps the number of checked members between a minimum and a maximum by ruling on each change
 * before the button's flag is stored. Button::setChecked asks canCheck, which edits the checked
 * list at once and records what it did in a Change, and revert uses that record when the change
 * event is cancelled. Unchecking a member to make room runs through the same setChecked path, so
 * listeners can re-enter the group in the middle of a check. Members and group hold plain pointers
 * to each other, which add, remove and clear must keep in step.
 */
#include "doz/scenes/scene2d/ui/ButtonGroup.h"

#include "doz/scenes/scene2d/ui/Button.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/utils/Unicode.h"
#include "doz/utils/detail/Throw.h"

namespace doz::scenes::scene2d::ui {

using doz::utils::throwIllegalArgumentException;

ButtonGroup::ButtonGroup(std::initializer_list<Button*> buttons) {
    // At the default minimum of 1, the first button would meet 0 < 1 in add and be checked.
    minCheckCount = 0;
    add(buttons);
    minCheckCount = 1;
}

// Members may outlive the group, so their pointers to it must be cleared.
ButtonGroup::~ButtonGroup() { clear(); }

void ButtonGroup::add(Button* button) {
    if (button == nullptr) throwIllegalArgumentException("button cannot be null.");
    // A button belongs to one group at a time: the former one forgets it, so no group keeps a
    // button that no longer knows it.
    if (button->buttonGroup != nullptr) button->buttonGroup->remove(button);
    // Decided before the button joins, so the size excludes it: with a minimum of 1, the first
    // button sees 0 < 1 and is checked, the second sees 1 < 1 and is not.
    const bool shouldCheck = button->isChecked() || buttons.size < minCheckCount;
    // Unchecked while it has no group, so no minimum can refuse it. A flag left true would make
    // canCheck see no change, and the button would never enter checkedButtons.
    button->setChecked(false);
    button->buttonGroup = this;
    buttons.add(button);
    button->setChecked(shouldCheck);
}

void ButtonGroup::add(std::initializer_list<Button*> buttons) {
    // Buttons join one by one; a null throws and leaves the earlier ones in the group.
    for (Button* button : buttons) add(button);
}

void ButtonGroup::remove(Button* button) {
    if (button == nullptr) throwIllegalArgumentException("button cannot be null.");
    button->buttonGroup = nullptr;
    buttons.removeValue(button, true);
    checkedButtons.removeValue(button, true);
    // A button that has left may be destroyed, so no pointer to it may stay here.
    if (lastChecked == button) lastChecked = nullptr;
}

void ButtonGroup::remove(std::initializer_list<Button*> buttons) {
    for (Button* button : buttons) remove(button);
}

void ButtonGroup::clear() {
    // Only the link is cut; the checked flags stay as they are.
    for (int32_t i = 0; i < buttons.size; i++) buttons.get(i)->buttonGroup = nullptr;
    buttons.clear();
    checkedButtons.clear();
    lastChecked = nullptr;
}

void ButtonGroup::setChecked(std::string_view text) {
    const std::u16string wanted = doz::utils::utf8ToUtf16(text);
    const int32_t count = buttons.size;
    for (int32_t i = 0; i < count && i < buttons.size; i++) {
        auto* textButton = dynamic_cast<TextButton*>(buttons.get(i));
        // Members that are not text buttons are skipped. The check goes through the button, so the
        // group's limits apply; without a match nothing changes.
        if (textButton != nullptr && textButton->getLabel()->textEquals(wanted)) {
            textButton->setChecked(true);
            return;
        }
    }
}

void ButtonGroup::uncheckAll() {
    const int32_t old = minCheckCount;
    // With a minimum of 1, canCheck would refuse to uncheck the last checked member.
    minCheckCount = 0;
    const int32_t count = buttons.size;
    // Change listeners may add or remove members meanwhile: the second bound guards against a
    // shorter list, the first leaves out members added during the loop.
    for (int32_t i = 0; i < count && i < buttons.size; i++) buttons.get(i)->setChecked(false);
    minCheckCount = old;
}

Button* ButtonGroup::getChecked() const { return checkedButtons.size > 0 ? checkedButtons.get(0) : nullptr; }

int32_t ButtonGroup::getCheckedIndex() const {
    return checkedButtons.size > 0 ? buttons.indexOf(checkedButtons.get(0), true) : -1;
}

// Members already checked stay so until the next check: lowering the limit from 3 to 1 with three
// checked makes that check uncheck all three.
void ButtonGroup::setMaxCheckCount(int32_t maxCheckCount) { this->maxCheckCount = maxCheckCount == 0 ? -1 : maxCheckCount; }

Button* ButtonGroup::roomToFree() const {
    // Unchecking a member does not clear lastChecked, so it counts only while still checked and
    // listed.
    if (lastChecked != nullptr && lastChecked->isChecked() && checkedButtons.contains(lastChecked, true)) {
        return lastChecked;
    }
    return checkedButtons.size > 0 ? checkedButtons.peek() : nullptr;
}

bool ButtonGroup::canCheck(Button& button, bool newState, Change& change) {
    if (button.checked_ == newState) return false;
    if (!newState) {
        // With a minimum of 1 and one member checked, 1 <= 1 refuses; with two checked, one may
        // go.
        if (checkedButtons.size <= minCheckCount) return false;
        // The index lets revert put the button back at its old place in the order.
        change.checkedIndex = checkedButtons.indexOf(&button, true);
        if (change.checkedIndex != -1) checkedButtons.removeIndex(change.checkedIndex);
        return true;
    }
    // Saved before lastChecked is overwritten below.
    change.lastChecked = lastChecked;
    // With a maximum of 2 and A, then B checked, checking C unchecks B and leaves A, C.
    if (maxCheckCount != -1 && checkedButtons.size >= maxCheckCount) {
        if (!uncheckLast) return false;
        // Uncheck the most recently checked members until there is room; a member that stays
        // checked (its change was cancelled) ends the attempt instead of being tried again.
        while (checkedButtons.size >= maxCheckCount) {
            Button* victim = roomToFree();
            if (victim == nullptr) return false;
            const int32_t old = minCheckCount;
            // The victim's own canCheck call would otherwise refuse at a minimum of 1, since 1 <=
            // 1.
            minCheckCount = 0;
            victim->setChecked(false);
            minCheckCount = old;
            // A listener of the victim's event may already have checked this button; adding it
            // again would list it twice.
            if (button.checked_ == newState) return false;
            if (victim->isChecked()) return false;
            change.unchecked.push_back(victim);
        }
    }
    // Listed before the button stores its flag, so change listeners already see the new state in
    // the group.
    checkedButtons.add(&button);
    lastChecked = &button;
    return true;
}

void ButtonGroup::revert(Button& button, bool newState, const Change& change) {
    if (!newState) {
        // Listeners may have shortened the list since; an index past its end falls back to
        // appending.
        if (change.checkedIndex >= 0 && change.checkedIndex <= checkedButtons.size) {
            checkedButtons.insert(change.checkedIndex, &button);
        } else {
            checkedButtons.add(&button);
        }
        return;
    }
    // Must come first: at a maximum of 1, a button still listed would leave no room for the
    // members checked again below.
    checkedButtons.removeValue(&button, true);
    // The members unchecked for this check are checked again (with their own events).
    for (auto victim = change.unchecked.rbegin(); victim != change.unchecked.rend(); ++victim) {
        // Going backwards restores the order: if C, then B were unchecked, B is checked first and
        // C after it. Members that left the group or are checked again already are skipped.
        if ((*victim)->buttonGroup == this && !(*victim)->isChecked()) (*victim)->setChecked(true);
    }
    // Set last, because the checks above overwrite lastChecked.
    lastChecked = change.lastChecked != nullptr && buttons.contains(change.lastChecked, true) ? change.lastChecked
                                                                                              : nullptr;
}

}  // namespace doz::scenes::scene2d::ui
