// The main of the test program that draws. Every drawing test needs the headless GL context, so
// the program opens it before the first test: without one it says why, once, and fails without
// running a test (each would only fail the same way).

#include <gtest/gtest.h>

#include <cstdio>

#include "support/gl/HeadlessGL.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!GTEST_FLAG_GET(list_tests) && !doz::support::HeadlessGL::open()) {
        std::fprintf(stderr, "%s: %s; no test can run without it.\n", argv[0],
                     doz::support::HeadlessGL::failure().c_str());
        return 1;
    }
    return RUN_ALL_TESTS();
}
