#include <cstdio>

// The game's entry point. The engine is being built from the bottom up; until the application
// shell exists this program reports what is built.
int main() {
    std::puts("Brisora: the engine's collections, utilities and math are built; nothing is playable yet.");
    return 0;
}
