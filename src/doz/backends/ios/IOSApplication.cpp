/*
 * Runs an application's life from launch to exit. The nested Delegate creates the application and
 * forwards the system's callbacks to it. Launching builds the window, then the services, publishes
 * them through the Doz globals and starts the listener; the later callbacks drive audio, graphics
 * and the listener, and they use the services without null checks, so launching must have
 * finished. Work posted from other threads waits in a locked queue until processRunnables takes
 * it. The destructor takes everything down in a fixed order.
 */
#include "doz/backends/ios/IOSApplication.h"

#include <malloc.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "doz/ApplicationListener.h"
#include "doz/Doz.h"
#include "doz/LifecycleListener.h"
#include "doz/backends/headless/HeadlessPreferences.h"
#include "doz/backends/ios/DefaultIOSInput.h"
#include "doz/backends/ios/DisabledIOSAudio.h"
#include "doz/backends/ios/EsglView.h"
#include "doz/backends/ios/IOSApplicationLogger.h"
#include "doz/backends/ios/IOSAudio.h"
#include "doz/backends/ios/IOSFiles.h"
#include "doz/backends/ios/IOSGraphics.h"
#include "doz/backends/ios/IOSInput.h"
#include "doz/backends/ios/IOSMixerAudio.h"
#include "doz/backends/ios/IOSNet.h"
#include "doz/backends/ios/IOSPreferences.h"
#include "doz/backends/ios/IOSUIViewController.h"
#include "doz/graphics/GL20.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/detail/Throw.h"
#include "platform/glview/WindowSystem.h"
#include "platform/uikit/Window.h"

namespace doz::backends::ios {

namespace {

constexpr const char* TAG = "IOSApplication";

// Ties go up, towards positive infinity: 2.5 gives 3 and -2.5 gives -2, where std::round would
// give -3.
int32_t roundHalfUp(double value) { return utils::d2i(std::floor(value + 0.5)); }

// What the program runs on: "Linux 6.1.0-13-amd64 (x86_64)".
std::string desktopSystem() {
    struct utsname names {};
    if (::uname(&names) != 0) return "Linux";
    return std::string(names.sysname) + " " + names.release + " (" + names.machine + ")";
}

// Needed before any view exists, because the window's visual is chosen from this format. Settings
// not named in a condition fall to the last choice: RGBA8888 for colour, None for the others.
platform::glview::DrawableFormat drawableFormat(const IOSApplicationConfiguration& config) {
    platform::glview::DrawableFormat format;
    format.color = config.colorFormat == EsglDrawableColorFormat::RGB565      ? platform::glview::ColorFormat::RGB565
                   : config.colorFormat == EsglDrawableColorFormat::SRGBA8888 ? platform::glview::ColorFormat::SRGBA8888
                                                                               : platform::glview::ColorFormat::RGBA8888;
    format.depth = config.depthFormat == EsglDrawableDepthFormat::_24   ? platform::glview::DepthFormat::Depth24
                   : config.depthFormat == EsglDrawableDepthFormat::_16 ? platform::glview::DepthFormat::Depth16
                                                                        : platform::glview::DepthFormat::None;
    format.stencil = config.stencilFormat == EsglDrawableStencilFormat::_8 ? platform::glview::StencilFormat::Stencil8
                                                                            : platform::glview::StencilFormat::None;
    format.multisample = config.multisample == EsglDrawableMultisample::_4X ? platform::glview::Multisample::Samples4
                                                                            : platform::glview::Multisample::None;
    return format;
}

}  // namespace

// When createApplication returns null the launch reports false, and the callbacks below then find
// no application and do nothing.
bool IOSApplication::Delegate::didFinishLaunching(platform::uikit::Application& application) {
    app = createApplication();
    return app != nullptr && app->didFinishLaunching(application);
}

void IOSApplication::Delegate::didBecomeActive(platform::uikit::Application&) {
    if (app != nullptr) app->didBecomeActive();
}

void IOSApplication::Delegate::willEnterForeground(platform::uikit::Application&) {
    if (app != nullptr) app->willEnterForeground();
}

void IOSApplication::Delegate::willResignActive(platform::uikit::Application&) {
    if (app != nullptr) app->willResignActive();
}

void IOSApplication::Delegate::willTerminate(platform::uikit::Application&) {
    if (app != nullptr) app->willTerminate();
}

IOSApplication::IOSApplication(ApplicationListener& listener, IOSApplicationConfiguration config)
    : listener(listener), config(std::move(config)) {}

IOSApplication::~IOSApplication() {
    // Before any service goes: the timer thread hands work over through postRunnable, which
    // asks the graphics for a frame.
    lifecycleListeners.disposeAll();
    // The window was given raw pointers to the controller and view that graphics holds, so it has
    // to let go of them before graphics is destroyed.
    if (uiWindow != nullptr) uiWindow->setRootViewController(nullptr, nullptr);
    // The services go in the reverse order of their making; the window last.
    net.reset();
    audio.reset();
    files.reset();
    // Releasing the overlays needs the GL context current, so it happens while graphics still
    // exists. Either pointer is null when launching stopped before both services were made.
    if (graphics != nullptr && input != nullptr) {
        graphics->makeCurrent();
        input->releaseOverlays();
    }
    // Graphics was created with a reference to the input, so it goes first.
    graphics.reset();
    input.reset();
    uiWindow.reset();
    // If another application has since taken over Doz::app, the globals are its own and stay
    // untouched.
    if (Doz::app == this) Doz::resetForTests();
}

// The order of steps matters. The logger comes before the first message, the window before the
// scale that is read from it, input before the graphics that refer to it, and the globals before
// the listener's create, which may use them. A window system that cannot be selected ends the
// launch with an exception, not with false.
bool IOSApplication::didFinishLaunching(platform::uikit::Application& application) {
    // A logger installed through setApplicationLogger before launch is kept.
    if (applicationLogger == nullptr) applicationLogger = std::make_shared<IOSApplicationLogger>();
    Doz::app = this;
    uiApp = &application;
    uiApp->setIdleTimerDisabled(config.preventScreenDimming);
    uiApp->setStatusBarHidden(!config.statusBarVisible);
    debug(TAG, "System: " + desktopSystem() + ", as a phone of system version " + config.device.systemVersionText);
    debug(TAG, std::string("Running in ") + (sizeof(void*) == 8 ? "64-bit" : "32-bit") + " mode");

    // The window draws through the window system's GL display, in the visual its drawable needs.
    if (!platform::glview::WindowSystem::select()) {
        utils::throwRarIvedeziZeredoruv("Cannot draw into a window: " + platform::glview::WindowSystem::failure());
    }
    // The same useGL30 setting goes to createGraphics later, so the window's visual and the
    // graphics are set up for the same GL version.
    const auto api = config.useGL30 ? platform::glview::RenderingAPI::OpenGLES3 : platform::glview::RenderingAPI::OpenGLES2;
    uiWindow = std::make_unique<platform::uikit::Window>(application,
                                                         platform::glview::WindowSystem::visualId(drawableFormat(config), api));
    // The window's own scale: the profile's, or less when the window was shrunk to fit the screen.
    pixelsPerPoint = static_cast<float>(uiWindow->scale());
    debug(TAG, "Pixels per point: " + utils::floatToString(pixelsPerPoint));
    // Only reported: the launch goes on.
    if (!config.orientationPortrait && !config.orientationLandscape) {
        error(TAG, "The configuration allows no orientation; portrait is used");
    }
    uiWindow->makeKeyAndVisible();

    input = createInput();
    graphics = createGraphics();
    // Doz::gl and Doz::gl20 name the same object; the pause and terminate callbacks below use
    // Doz::gl for their final glFinish.
    Doz::gl20 = graphics->getGL20();
    Doz::gl = Doz::gl20;
    Doz::gl30 = graphics->getGL30();
    files = createFiles();
    audio = createAudio(config);
    net = std::make_unique<IOSNet>(*this, config);
    Doz::files = files.get();
    Doz::graphics = graphics.get();
    Doz::audio = audio.get();
    Doz::input = input.get();
    Doz::net = net.get();
    input->setupPeripherals();
    // The window gets plain pointers while graphics keeps the ownership; the destructor undoes
    // this link.
    uiWindow->setRootViewController(graphics->viewController.get(), graphics->view.get());
    graphics->updateSafeInsets();
    debug(TAG, "created");
    // This first display runs before the listener's create, so drawing it must not depend on
    // anything the listener sets up. The second display follows create and resize, so by then the
    // listener knows its size.
    graphics->view->display();
    listener.create();
    listener.resize(graphics->getWidth(), graphics->getHeight());
    graphics->view->display();
    return true;
}

std::unique_ptr<IOSInput> IOSApplication::createInput() { return std::make_unique<DefaultIOSInput>(*this); }

std::unique_ptr<IOSGraphics> IOSApplication::createGraphics() {
    return IOSGraphics::create(*this, config, *input, config.useGL30);
}

std::unique_ptr<Files> IOSApplication::createFiles() { return std::make_unique<IOSFiles>(config.applicationName); }

// Yields an object in both cases, which is why the lifecycle callbacks can call audio without a
// check. With audio off those calls do nothing, and only the factories throw.
std::unique_ptr<IOSAudio> IOSApplication::createAudio(const IOSApplicationConfiguration& configuration) {
    if (configuration.useAudio) return std::make_unique<IOSMixerAudio>(configuration);
    return std::make_unique<DisabledIOSAudio>();
}

std::shared_ptr<IOSUIViewController> IOSApplication::createUIViewController(IOSGraphics& graphicsService) {
    return std::make_shared<IOSUIViewController>(*this, graphicsService);
}

// Multiplies a base density by the whole part of the scale: a phone at scale 3 gives 3 * 164 =
// 492, a pad at scale 2 gives 2 * 132 = 264. A fraction in the scale is dropped before the
// multiplication.
int32_t IOSApplication::guessUnknownPpi() {
    const int32_t scale = utils::f2i(pixelsPerPoint);
    const int32_t ppi = utils::wrapMul(scale, config.device.idiom == platform::uikit::Idiom::Pad ? 132 : 164);
    error(TAG, "Device PPI unknown. PPI value has been guessed to " + std::to_string(ppi) + " but may be wrong");
    return ppi;
}

IOSUIViewController* IOSApplication::getUIViewController() {
    return graphics != nullptr ? graphics->viewController.get() : nullptr;
}

// A weak pointer lets a holder notice that the controller is gone without keeping it alive. It is
// empty before graphics exists.
std::weak_ptr<IOSUIViewController> IOSApplication::getWeakUIViewController() {
    if (graphics == nullptr) return {};
    return graphics->viewController;
}

// Takes the status bar off the top of the window and gives the rest in points and in pixels. A 390
// x 844 window with a 47 point bar at scale 3 gives y=47, w=390, h=797 and a back buffer of 1170 x
// 2391. Each call refreshes the cached bounds. Without a window the size is zero.
IOSScreenBounds IOSApplication::computeBounds() {
    const platform::uikit::Rect window = uiWindow != nullptr ? uiWindow->bounds() : platform::uikit::Rect{};
    const double statusBarHeight = uiApp != nullptr ? uiApp->statusBarFrame().height : 0;
    const double width = window.width;
    double height = window.height;
    if (statusBarHeight != 0) {
        debug(TAG, "Status bar is visible (height = " + utils::doubleToString(statusBarHeight) + ")");
        height -= statusBarHeight;
    } else {
        debug(TAG, "Status bar is not visible");
    }
    const double scale = static_cast<double>(pixelsPerPoint);
    // Pixels are rounded from the exact size, not from the rounded points: a height of 100.5 at
    // scale 2 gives h=101 but 201 pixels, not 202.
    const IOSScreenBounds bounds{0,
                                 roundHalfUp(statusBarHeight),
                                 roundHalfUp(width),
                                 roundHalfUp(height),
                                 roundHalfUp(width * scale),
                                 roundHalfUp(height * scale)};
    debug(TAG, "Computed bounds are x=0 y=" + std::to_string(bounds.y) + " w=" + std::to_string(bounds.width) +
                   " h=" + std::to_string(bounds.height) + " bbW= " + std::to_string(bounds.backBufferWidth) +
                   " bbH= " + std::to_string(bounds.backBufferHeight));
    lastScreenBounds = bounds;
    return bounds;
}

// Answers from the cache once bounds were computed, so after a change of window or status bar size
// computeBounds has to run again before this reports it.
IOSScreenBounds IOSApplication::getScreenBounds() {
    if (lastScreenBounds.has_value()) return *lastScreenBounds;
    return computeBounds();
}

void IOSApplication::didBecomeActive() {
    debug(TAG, "resumed");
    audio->didBecomeActive();
    // Made current first, so that GL calls made while resuming reach this application's context.
    graphics->makeCurrent();
    graphics->resume();
}

void IOSApplication::willEnterForeground() { audio->willEnterForeground(); }

void IOSApplication::willResignActive() {
    debug(TAG, "paused");
    audio->willResignActive();
    graphics->makeCurrent();
    graphics->pause();
    // glFinish blocks until the GL commands issued so far are complete, so no drawing is left
    // pending when the application goes inactive.
    if (Doz::gl != nullptr) Doz::gl->glFinish();
}

// Lifecycle listeners are paused before the application listener is disposed, with the context
// current so that it can free its GL objects. Their own disposal waits for the destructor.
void IOSApplication::willTerminate() {
    debug(TAG, "disposed");
    audio->willTerminate();
    graphics->makeCurrent();
    forEachLifecycleListener(&LifecycleListener::pause);
    listener.dispose();
    if (Doz::gl != nullptr) Doz::gl->glFinish();
}

// These return null until launching has made the service; the application keeps the ownership.
Graphics* IOSApplication::getGraphics() { return graphics.get(); }
Audio* IOSApplication::getAudio() { return audio.get(); }
Input* IOSApplication::getInput() { return input.get(); }
Net* IOSApplication::getNet() { return net.get(); }

// logLevel is a threshold: a message passes when the level is at least that of its kind. Without a
// logger, messages are dropped silently.
void IOSApplication::log(const std::string& tag, const std::string& message) {
    if (logLevel >= LOG_INFO && applicationLogger != nullptr) applicationLogger->log(tag, message);
}
void IOSApplication::log(const std::string& tag, const std::string& message, std::exception_ptr exception) {
    if (logLevel >= LOG_INFO && applicationLogger != nullptr) applicationLogger->log(tag, message, std::move(exception));
}
void IOSApplication::error(const std::string& tag, const std::string& message) {
    if (logLevel >= LOG_ERROR && applicationLogger != nullptr) applicationLogger->error(tag, message);
}
void IOSApplication::error(const std::string& tag, const std::string& message, std::exception_ptr exception) {
    if (logLevel >= LOG_ERROR && applicationLogger != nullptr) {
        applicationLogger->error(tag, message, std::move(exception));
    }
}
void IOSApplication::debug(const std::string& tag, const std::string& message) {
    if (logLevel >= LOG_DEBUG && applicationLogger != nullptr) applicationLogger->debug(tag, message);
}
void IOSApplication::debug(const std::string& tag, const std::string& message, std::exception_ptr exception) {
    if (logLevel >= LOG_DEBUG && applicationLogger != nullptr) {
        applicationLogger->debug(tag, message, std::move(exception));
    }
}

// Refusing null means a logger, once set, can be replaced but not removed.
void IOSApplication::setApplicationLogger(std::shared_ptr<ApplicationLogger> logger) {
    if (logger == nullptr) utils::throwNullPointerException("applicationLogger cannot be null.");
    applicationLogger = std::move(logger);
}

// Reports the bytes malloc counts as in use, read afresh on each call.
int64_t IOSApplication::getManagedHeap() { return static_cast<int64_t>(mallinfo2().uordblks); }

std::string IOSApplication::preferencesFolder() const {
    return IOSFiles::appDir() + "/Library";
}

// Keeps one store per name, so asking twice for a name gives the same object and its unsaved
// changes. The stores sit behind unique_ptr, so a returned reference stays valid when more are
// added. The name is checked first because it becomes part of a path: "settings" is kept in
// Library/settings.plist under the application's directory.
Preferences& IOSApplication::getPreferences(const std::string& name) {
    if (!headless::HeadlessPreferences::isValidName(name)) {
        utils::throwIllegalArgumentException("Invalid preferences name: " + name);
    }
    auto found = preferences.find(name);
    if (found == preferences.end()) {
        found = preferences.emplace(name, std::make_unique<IOSPreferences>(preferencesFolder() + "/" + name + ".plist", this))
                    .first;
    }
    return *found->second;
}

// The lock allows posting from other threads. The work is queued before the frame is requested, so
// that frame can find it. Before launch there is no graphics service, and the work simply waits.
void IOSApplication::postRunnable(std::function<void()> runnable) {
    std::lock_guard<std::mutex> guard(runnablesLock);
    runnables.push_back(std::move(runnable));
    if (Graphics* service = Doz::graphics) service->requestRendering();
}

// Takes the whole queue in one swap and runs it without the lock. A runnable can therefore post
// more work without deadlocking on the mutex, and that work waits for the next call: one that
// posts itself again runs once per call, not forever.
void IOSApplication::processRunnables() {
    {
        std::lock_guard<std::mutex> guard(runnablesLock);
        // The list must be empty before the swap, or old runnables would go back into the queue.
        executedRunnables.clear();
        std::swap(executedRunnables, runnables);
    }
    for (size_t i = 0; i < executedRunnables.size(); ++i) {
        try {
            executedRunnables[i]();
        } catch (...) {
            // One failing runnable must not cost the others theirs (network answers among them).
            error(TAG, "A posted runnable failed", std::current_exception());
        }
    }
    // Frees whatever the runnables captured now, instead of holding it until the next call.
    executedRunnables.clear();
}

// Ends the process without returning, so neither the destructor nor the listener's dispose runs.
// Whatever must survive has to be written out here, which is why the preferences are flushed
// first.
void IOSApplication::exit() {
    for (auto& [name, store] : preferences) store->flush();
    // The audio output closes as at every other end of the application.
    Doz::audio = nullptr;
    audio.reset();
    // _Exit skips static destructors and atexit handlers and need not write out buffered streams,
    // so all open output streams are flushed beforehand.
    std::fflush(nullptr);
    std::_Exit(0);
}

void IOSApplication::addLifecycleListener(LifecycleListener* lifecycleListener) {
    lifecycleListeners.add(lifecycleListener);
}

void IOSApplication::removeLifecycleListener(LifecycleListener* lifecycleListener) {
    lifecycleListeners.remove(lifecycleListener);
}

// Takes a pointer to a member function, so one loop serves different notifications; willTerminate
// passes pause.
void IOSApplication::forEachLifecycleListener(void (LifecycleListener::*call)()) {
    lifecycleListeners.forEach(call);
}

}  // namespace doz::backends::ios
