// The default options of the sanitizers' runtime, linked into every program of a sanitized build
// (cmake/Sanitizers.cmake): the test programs, the fuzz targets' seed runs and the game itself, so
// they hold however a program is started (by CTest, by hand, by a window test). The environment's
// ASAN_OPTIONS and LSAN_OPTIONS are read after them and still override them.
//
// The leak checker does not intercept __tls_get_addr. The interceptor records each thread-local
// block a loaded library's thread touches, and for a block that starts 16 bytes past a page
// boundary it takes the block's bounds from the two words before it (a header that C libraries
// before 2.25 wrote). Here those words are the allocator's own chunk header, so the recorded range
// is bogus, and the tracer faults scanning it when the leak check stops the world at exit
// ("Tracer caught signal 11 ... LeakSanitizer has encountered a fatal error"): now and then in a
// program that loads Mesa's drivers, whose threads touch such blocks. Without the interceptor no
// reachable memory goes unseen: the C library allocates those blocks from the dynamic linker, and
// the leak checker counts every allocation of the dynamic linker as reachable
// (tests/sanitizers/LeakCheckProgram.cpp shows both).
extern "C" const char* __lsan_default_options() { return "intercept_tls_get_addr=0"; }
