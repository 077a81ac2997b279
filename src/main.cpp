#include <cstdio>

// The game's entry point. The engine is being built from the bottom up; until the application
// shell exists this program reports what is built.
int main() {
    std::puts(
        "Brisora: the engine core, JSON layer, graphics core and the platform library's core are built; the\n"
        "application shell and the game are not, so nothing is playable yet. Run scripts/test.sh to see what works.");
    return 0;
}
