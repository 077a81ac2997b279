#include <cstdio>

// The game's entry point. The engine is being built from the bottom up; until the application
// shell exists this program reports what is built.
int main() {
    std::puts(
        "Brisora: the engine core, JSON layer, graphics core and 2D drawing are built; the application shell and\n"
        "the game are not, so nothing is playable yet. Run scripts/test.sh to see what works.");
    return 0;
}
