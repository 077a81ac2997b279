/*
 * Places a counting decorator between the engine and its GL bindings and takes it out again. The
 * constructor picks one decorator and keeps it for the profiler's lifetime; enabling and disabling
 * only change which objects the graphics and the Doz globals point to. The counters live in the
 * decorator, so their values remain readable after disable() until reset(). Errors found by the
 * decorator reach the listener stored here.
 */
#include "doz/graphics/profiling/GLProfiler.h"

#include <typeinfo>

#include "doz/Doz.h"
#include "doz/Graphics.h"
#include "doz/graphics/profiling/GL20Interceptor.h"
#include "doz/graphics/profiling/GL32Interceptor.h"
#include "doz/graphics/profiling/GLErrorListener.h"

namespace doz::graphics::profiling {

GLProfiler::GLProfiler(Graphics& graphics) : graphics(graphics), listener(&GLErrorListener::LOGGING_LISTENER()) {
    GL32* gl32 = graphics.getGL32();
    GL31* gl31 = graphics.getGL31();
    GL30* gl30 = graphics.getGL30();
    // Tested from the highest level down, because a graphics that offers a higher level may offer
    // the lower ones too.
    if (gl32 != nullptr) {
        glInterceptor = std::make_unique<GL32Interceptor>(*this, gl32);
    } else if (gl31 != nullptr) {
        glInterceptor = std::make_unique<GL31Interceptor>(*this, gl31);
    } else if (gl30 != nullptr) {
        glInterceptor = std::make_unique<GL30Interceptor>(*this, gl30);
    } else {
        glInterceptor = std::make_unique<GL20Interceptor>(*this, graphics.getGL20());
    }
}

GLProfiler::~GLProfiler() {
    if (!enabled) return;
    // An exception must not escape a destructor, and disable() can throw when the GL20 binding is
    // no longer a GL20 decorator.
    try {
        disable();
    } catch (const std::bad_cast&) {
        // Someone replaced the binding after enable(): theirs stays.
    }
}

void GLProfiler::enable() {
    if (enabled) return;
    GLInterceptor* interceptor = glInterceptor.get();
    // The casts find out which levels the decorator implements; a level it lacks gives null and
    // that binding is left alone.
    if (auto* gl32 = dynamic_cast<GL32*>(interceptor)) graphics.setGL32(gl32);
    if (auto* gl31 = dynamic_cast<GL31*>(interceptor)) graphics.setGL31(gl31);
    if (auto* gl30 = dynamic_cast<GL30*>(interceptor)) graphics.setGL30(gl30);
    graphics.setGL20(interceptor);
    refreshDoz();
    enabled = true;
}

void GLProfiler::disable() {
    if (!enabled) return;
    GLInterceptor* interceptor = glInterceptor.get();
    if (auto* gl20Interceptor = dynamic_cast<GL20Interceptor*>(interceptor)) {
        // The reference cast throws std::bad_cast before anything is assigned, so enabled stays
        // true. The binding put back is the one wrapped by the decorator now installed in the
        // graphics.
        auto& current = dynamic_cast<GL20Interceptor&>(*graphics.getGL20());
        (void)gl20Interceptor;
        graphics.setGL20(current.gl20);
    } else {
        if (auto* i32 = dynamic_cast<GL32Interceptor*>(interceptor)) graphics.setGL32(i32->gl32);
        if (auto* i31 = dynamic_cast<GL31Interceptor*>(interceptor)) graphics.setGL31(i31->gl31);
        if (auto* i30 = dynamic_cast<GL30Interceptor*>(interceptor)) graphics.setGL30(i30->gl30);
    }
    refreshDoz();
    enabled = false;
}

// Must run after the graphics' setters, since it copies their results. Code that calls GL through
// Doz, such as the buffer stores, would otherwise keep using the earlier binding.
void GLProfiler::refreshDoz() {
    Doz::gl32 = graphics.getGL32();
    Doz::gl31 = graphics.getGL31();
    Doz::gl30 = graphics.getGL30();
    Doz::gl20 = graphics.getGL20();
    Doz::gl = graphics.getGL20();
}

void GLProfiler::setListener(GLErrorListener& newListener) { listener = &newListener; }

int32_t GLProfiler::getCalls() const { return glInterceptor->getCalls(); }
int32_t GLProfiler::getTextureBindings() const { return glInterceptor->getTextureBindings(); }
int32_t GLProfiler::getDrawCalls() const { return glInterceptor->getDrawCalls(); }
int32_t GLProfiler::getShaderSwitches() const { return glInterceptor->getShaderSwitches(); }
math::FloatCounter& GLProfiler::getVertexCount() { return glInterceptor->getVertexCount(); }
void GLProfiler::reset() { glInterceptor->reset(); }

}  // namespace doz::graphics::profiling
