#pragma once

#include <string>

namespace doz::bench {

/// Registers the JSON benchmarks: the game's own document shapes always, and the real documents
/// found in `realDocumentFolder` (a message on standard error when there are none). Call before
/// the benchmarks run, while the process has parsed nothing: the first (cold) parses are measured
/// here, in child processes.
void registerJsonBenchmarks(const std::string& realDocumentFolder);

}  // namespace doz::bench
