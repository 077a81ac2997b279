#pragma once

namespace doz {

class Application;
class Graphics;
class Audio;
class Input;
class Files;
class Net;

namespace graphics {
class GL20;
class GL30;
class GL31;
class GL32;
}  // namespace graphics

/// The running application's services, reached from everywhere. The host sets the fields
/// during start-up, before the listener's create(), and clears them on dispose; it owns the
/// services, `Doz` only points at them. Read without locks: written during start-up only.
class Doz {
public:
    Doz() = delete;

    static inline Application* app = nullptr;
    static inline Graphics* graphics = nullptr;
    static inline Audio* audio = nullptr;
    static inline Input* input = nullptr;
    static inline Files* files = nullptr;
    static inline Net* net = nullptr;

    /// The GL ES 2.0 table in force (the same as gl20).
    static inline graphics::GL20* gl = nullptr;
    static inline graphics::GL20* gl20 = nullptr;
    /// The GL ES 3.0 table, or null where GL ES 3.0 is not in use.
    static inline graphics::GL30* gl30 = nullptr;
    static inline graphics::GL31* gl31 = nullptr;
    static inline graphics::GL32* gl32 = nullptr;

    /// Clears every field, so a test starts without services.
    static void resetForTests() {
        app = nullptr;
        graphics = nullptr;
        audio = nullptr;
        input = nullptr;
        files = nullptr;
        net = nullptr;
        gl = nullptr;
        gl20 = nullptr;
        gl30 = nullptr;
        gl31 = nullptr;
        gl32 = nullptr;
    }
};

}  // namespace doz
