// The benchmark program's entry: Google Benchmark's flags, plus where the real JSON documents are.
//   --json_dir=<folder>, else the environment variable DOZ_BENCH_JSON_DIR, else
//   ../shared/bench-data/json beside the project.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "JsonBench.h"

int main(int argc, char** argv) {
    // The allocator keeps what is freed instead of handing it back to the system, so a benchmark
    // that builds and drops a container measures the container, not the system's page handling.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);

    std::string jsonFolder = DOZ_PROJECT_ROOT "/../shared/bench-data/json";
    if (const char* fromEnvironment = std::getenv("DOZ_BENCH_JSON_DIR"); fromEnvironment && *fromEnvironment) {
        jsonFolder = fromEnvironment;
    }
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        constexpr const char* kFlag = "--json_dir=";
        if (std::strncmp(argv[i], kFlag, std::strlen(kFlag)) == 0) {
            jsonFolder = argv[i] + std::strlen(kFlag);
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    doz::bench::registerJsonBenchmarks(jsonFolder);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
