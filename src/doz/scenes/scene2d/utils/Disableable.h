#pragma once

namespace doz::scenes::scene2d::utils {

/// Something that can be switched off: what being disabled changes is the implementer's own
/// (buttons stop toggling, sliders and text fields ignore input, selections ignore choices).
class Disableable {
public:
    virtual ~Disableable() = default;
    virtual void setDisabled(bool isDisabled) = 0;
    virtual bool isDisabled() const = 0;
};

}  // namespace doz::scenes::scene2d::utils
