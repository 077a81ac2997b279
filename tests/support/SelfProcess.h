#pragma once

#include <spawn.h>
#include <sys/types.h>

#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace doz::support {

/// Starts this test program again as a process of its own, running only `test` (a DISABLED_ test
/// is run too), with this process's environment plus `variables` ("NAME=value"; a variable of the
/// same name, and GoogleTest's own, are not passed on). The child's id, or -1 when it cannot start.
inline pid_t spawnThisTestProgram(const std::string& test, const std::vector<std::string>& variables) {
    std::string program = "/proc/self/exe";
    std::string filter = "--gtest_filter=" + test;
    std::string disabled = "--gtest_also_run_disabled_tests";
    char* arguments[] = {program.data(), filter.data(), disabled.data(), nullptr};
    std::vector<std::string> environment = variables;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string entry = *variable;
        bool replaced = entry.rfind("GTEST_", 0) == 0;
        for (const std::string& given : variables) replaced |= entry.rfind(given.substr(0, given.find('=') + 1), 0) == 0;
        if (!replaced) environment.push_back(entry);
    }
    std::vector<char*> list;
    for (auto& entry : environment) list.push_back(entry.data());
    list.push_back(nullptr);
    pid_t child = -1;
    return ::posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, list.data()) == 0 ? child : -1;
}

}  // namespace doz::support
