// Runs a fuzz target over its seed corpus without libFuzzer: the empty input, then every file in
// the folders (or the files) named on the command line, in path order, each once through
// LLVMFuzzerTestOneInput. The test build links each target with this main over its sanitized
// libraries, so the targets keep building and their seeds keep passing with every test run;
// scripts/fuzz.sh builds them with libFuzzer for fuzzing.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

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
    std::vector<std::filesystem::path> seeds;
    for (int i = 1; i < argc; ++i) {
        if (!collectSeedFiles(argv[i], seeds)) {
            std::fprintf(stderr, "No seed file or folder: %s\n", argv[i]);
            return 2;
        }
    }
    std::sort(seeds.begin(), seeds.end());
    // The empty input first, as the fuzzer itself starts; a valid pointer, as the fuzzer passes.
    const uint8_t none = 0;
    LLVMFuzzerTestOneInput(&none, 0);
    for (const std::filesystem::path& seed : seeds) {
        std::fprintf(stderr, "Seed %s\n", seed.c_str());
        const std::vector<uint8_t> bytes = readSeedFile(seed);
        LLVMFuzzerTestOneInput(bytes.empty() ? &none : bytes.data(), bytes.size());
    }
    std::fprintf(stderr, "Ran the empty input and %zu seeds\n", seeds.size());
    return 0;
}
