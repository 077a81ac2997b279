// Runs a fuzz target over its seed corpus without libFuzzer: `doz_fuzz_seeds <Target> <seeds>...`
// feeds the target's LLVMFuzzerTestOneInput the empty input, then every file in the folders (or the
// files) named after the target, in path order, each once. The test build links every target with
// this main over its sanitized libraries into one program (fuzz/SeedTests.cmake), so the targets
// keep building and their seeds keep passing with every test run; scripts/fuzz.sh builds them with
// libFuzzer for fuzzing.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "SeedTargets.h"

// Each target's LLVMFuzzerTestOneInput, under its own name.
#define DOZ_FUZZ_SEED_DECLARATION(name) extern "C" int name##TestOneInput(const uint8_t* data, size_t size);
DOZ_FUZZ_SEED_TARGETS(DOZ_FUZZ_SEED_DECLARATION)
#undef DOZ_FUZZ_SEED_DECLARATION

namespace {

using TestOneInput = int (*)(const uint8_t* data, size_t size);

struct SeedTarget {
    const char* name;
    TestOneInput run;
};

#define DOZ_FUZZ_SEED_ENTRY(name) SeedTarget{#name, name##TestOneInput},
constexpr SeedTarget kSeedTargets[] = {DOZ_FUZZ_SEED_TARGETS(DOZ_FUZZ_SEED_ENTRY)};
#undef DOZ_FUZZ_SEED_ENTRY

bool collectSeedFiles(const char* argument, std::vector<std::filesystem::path>& seeds) {
    const std::filesystem::path path(argument);
    std::error_code error;
    if (std::filesystem::is_regular_file(path, error)) {
        seeds.push_back(path);
        return true;
    }
    if (!std::filesystem::is_directory(path, error)) return false;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
        if (entry.is_regular_file()) seeds.push_back(entry.path());
    }
    return true;
}

std::vector<uint8_t> readSeedFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    const SeedTarget* target = nullptr;
    for (const SeedTarget& known : kSeedTargets) {
        if (argc > 1 && std::strcmp(argv[1], known.name) == 0) target = &known;
    }
    if (target == nullptr) {
        std::fprintf(stderr, "usage: %s <target> <seed file or folder>...; the targets:", argv[0]);
        for (const SeedTarget& known : kSeedTargets) std::fprintf(stderr, " %s", known.name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    std::vector<std::filesystem::path> seeds;
    for (int i = 2; i < argc; ++i) {
        if (!collectSeedFiles(argv[i], seeds)) {
            std::fprintf(stderr, "No seed file or folder: %s\n", argv[i]);
            return 2;
        }
    }
    std::sort(seeds.begin(), seeds.end());
    // The empty input first, as the fuzzer itself starts; a valid pointer, as the fuzzer passes.
    const uint8_t none = 0;
    target->run(&none, 0);
    for (const std::filesystem::path& seed : seeds) {
        std::fprintf(stderr, "Seed %s\n", seed.c_str());
        const std::vector<uint8_t> bytes = readSeedFile(seed);
        target->run(bytes.empty() ? &none : bytes.data(), bytes.size());
    }
    std::fprintf(stderr, "Ran the empty input and %zu seeds\n", seeds.size());
    return 0;
}
