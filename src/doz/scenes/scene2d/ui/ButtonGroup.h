#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

#include "doz/utils/Array.h"

namespace doz::scenes::scene2d::ui {

class Button;

/// Ties buttons together so that at most a maximum (default 1, -1 for none) and at least a
/// minimum (default 1) of them are checked: radio buttons, tab bars. A button asks its group
/// before its checked flag changes; beyond the maximum the last checked one is unchecked, or the
/// check is refused without uncheckLast.
///
/// The group borrows its buttons and a button its group: each forgets the other when it goes,
/// is removed, or the group is cleared. Render thread only.
class ButtonGroup {
public:
    ButtonGroup() = default;
    /// Adds them with a minimum of 0 (none is forced on), then sets the minimum to 1.
    ButtonGroup(std::initializer_list<Button*> buttons);
    /// Forgets every button.
    virtual ~ButtonGroup();
    ButtonGroup(const ButtonGroup&) = delete;
    ButtonGroup& operator=(const ButtonGroup&) = delete;

    /// Joins the button, checked when it was or when the group has fewer buttons than its
    /// minimum. A null button is "button cannot be null.".
    virtual void add(Button* button);
    void add(const std::shared_ptr<Button>& button) { add(button.get()); }
    virtual void add(std::initializer_list<Button*> buttons);
    /// The button leaves (keeping its flag). A null button is "button cannot be null.".
    virtual void remove(Button* button);
    void remove(const std::shared_ptr<Button>& button) { remove(button.get()); }
    virtual void remove(std::initializer_list<Button*> buttons);
    /// Empties the group; every member forgets it.
    virtual void clear();
    /// Checks the first text button with exactly that text.
    virtual void setChecked(std::string_view text);
    /// Unchecks every member, whatever the minimum.
    virtual void uncheckAll();
    /// The first checked button, or null.
    virtual Button* getChecked() const;
    /// Its index among the members, or -1.
    virtual int32_t getCheckedIndex() const;
    /// The checked members in the order they were checked (the group's own array).
    const doz::utils::Array<Button*>& getAllChecked() const { return checkedButtons; }
    const doz::utils::Array<Button*>& getButtons() const { return buttons; }
    virtual void setMinCheckCount(int32_t minCheckCount) { this->minCheckCount = minCheckCount; }
    /// 0 means no limit (stored as -1).
    virtual void setMaxCheckCount(int32_t maxCheckCount);
    virtual void setUncheckLast(bool uncheckLast) { this->uncheckLast = uncheckLast; }

protected:
    /// What a check or uncheck changed in the group, so that a cancelled change event can put it
    /// back: the button's place in the checked list, the last checked button, and the buttons
    /// unchecked to make room.
    struct Change {
        int32_t checkedIndex = -1;
        Button* lastChecked = nullptr;
        std::vector<Button*> unchecked;
    };

    /// Whether the button may take the new state; when it may, the group's lists already show
    /// it. Beyond the maximum, the most recently checked members are unchecked until there is
    /// room (or refused without uncheckLast).
    virtual bool canCheck(Button& button, bool newState, Change& change);
    /// Undoes what canCheck recorded, after the button's change event was cancelled.
    virtual void revert(Button& button, bool newState, const Change& change);

private:
    friend class Button;

    /// The member to uncheck for room: the last checked one while it is still checked, else the
    /// most recently checked member still checked.
    Button* roomToFree() const;

    doz::utils::Array<Button*> buttons;
    doz::utils::Array<Button*> checkedButtons{1};
    int32_t minCheckCount = 1;
    int32_t maxCheckCount = 1;
    bool uncheckLast = true;
    Button* lastChecked = nullptr;
};

}  // namespace doz::scenes::scene2d::ui
