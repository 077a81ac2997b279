#pragma once

#include <cstdint>
#include <initializer_list>

#include "doz/InputProcessor.h"
#include "doz/utils/Array.h"
#include "doz/utils/SnapshotArray.h"

namespace doz {

/// Routes each event through an ordered chain of processors until one handles it. Processors
/// are borrowed: their owners remove them before destroying them. Changes made to the chain
/// during dispatch (also by a processor of the chain) take effect for the next event.
class InputMultiplexer : public InputProcessor {
public:
    InputMultiplexer() = default;
    /// Appends the processors in order, without the null check of addProcessor.
    InputMultiplexer(std::initializer_list<InputProcessor*> processors);

    /// Inserts at that index under the array's range rules; a null processor is refused.
    virtual void addProcessor(int32_t index, InputProcessor* processor);
    virtual void removeProcessor(int32_t index);
    /// Appends; a null processor is refused.
    virtual void addProcessor(InputProcessor* processor);
    /// Removes the first entry that is this very object; nothing happens when it is absent.
    virtual void removeProcessor(InputProcessor* processor);
    virtual int32_t size();
    virtual void clear();
    /// Clears the chain, then appends the given processors in order.
    virtual void setProcessors(std::initializer_list<InputProcessor*> processors);
    virtual void setProcessors(const utils::Array<InputProcessor*>& processors);
    /// The chain itself; callers may change it.
    virtual utils::SnapshotArray<InputProcessor*>& getProcessors();

    bool keyDown(int32_t keycode) override;
    bool keyUp(int32_t keycode) override;
    bool keyTyped(char16_t character) override;
    bool touchDown(int32_t screenX, int32_t screenY, int32_t pointer, int32_t button) override;
    bool touchUp(int32_t screenX, int32_t screenY, int32_t pointer, int32_t button) override;
    bool touchCancelled(int32_t screenX, int32_t screenY, int32_t pointer, int32_t button) override;
    bool touchDragged(int32_t screenX, int32_t screenY, int32_t pointer) override;
    bool mouseMoved(int32_t screenX, int32_t screenY) override;
    bool scrolled(float amountX, float amountY) override;

private:
    /// Calls event on each processor of a snapshot until one returns true.
    template <typename Event>
    bool dispatch(Event&& event);

    utils::SnapshotArray<InputProcessor*> processors{4};
};

}  // namespace doz
