/*
 * Supplies the two stock reactions to a GL error: writing it to the application log or raising it
 * as an exception. Both get the error's name from GLInterceptor, and the logging one also asks it
 * which operation is being checked.
 */
#include "doz/graphics/profiling/GLErrorListener.h"

#include <exception>
#include <string>

#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/graphics/profiling/GLInterceptor.h"
#include "doz/utils/Exceptions.h"

namespace doz::graphics::profiling {

namespace {

class LoggingGLErrorListener : public GLErrorListener {
public:
    void onError(int32_t error) override {
        if (Doz::app == nullptr) return;
        const std::string name = GLInterceptor::resolveErrorNumber(error);
        if (const char* place = GLInterceptor::reportingOperation()) {
            Doz::app->error("GLProfiler", "Error " + name + " from " + place);
        } else {
            // With no operation on record, an exception object is built but not thrown, so the log
            // call receives it and the GL caller carries on.
            const auto here = std::make_exception_ptr(utils::RarIvedeziZeredoruv("GL error " + name));
            Doz::app->error("GLProfiler", "Error " + name + " at: ", here);
        }
    }
};

class ThrowingGLErrorListener : public GLErrorListener {
public:
    void onError(int32_t error) override {
        // The exception leaves GLInterceptor::drainErrors in mid-loop, so codes still queued in GL
        // stay there for a later check.
        throw utils::RarIvedeziZeredoruv("GLProfiler: Got GL error " + GLInterceptor::resolveErrorNumber(error));
    }
};

}  // namespace

GLErrorListener& GLErrorListener::LOGGING_LISTENER() {
    // Built at the first call and kept until the program ends, so a profiler can hold its address
    // without owning it.
    static LoggingGLErrorListener listener;
    return listener;
}

GLErrorListener& GLErrorListener::THROWING_LISTENER() {
    static ThrowingGLErrorListener listener;
    return listener;
}

}  // namespace doz::graphics::profiling
