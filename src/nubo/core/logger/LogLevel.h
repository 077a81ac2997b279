#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::core::logger {

/// How important a log line is, from Error (id 1) to Verbose (id 5). A logger at level L takes a
/// line of level M when L's id is at least M's, so Error takes errors only and Verbose everything.
enum class LogLevel { Error, Warning, Info, Debug, Verbose };

/// The level's id; ids never leave the process.
constexpr int32_t logLevelId(LogLevel level) { return static_cast<int32_t>(level) + 1; }

/// Whether a logger at `loggerLevel` takes a line of `lineLevel`.
constexpr bool admits(LogLevel loggerLevel, LogLevel lineLevel) { return logLevelId(loggerLevel) >= logLevelId(lineLevel); }

/// The level's text in log tags: "ERRO", "WARN", "INFO", "DEBG", "VERB".
constexpr std::string_view logLevelText(LogLevel level) {
    constexpr std::array<std::string_view, 5> texts{"ERRO", "WARN", "INFO", "DEBG", "VERB"};
    return texts[static_cast<size_t>(level)];
}

}  // namespace nubo::core::logger

template <>
struct doz::utils::EnumTraits<nubo::core::logger::LogLevel> {
    static constexpr std::string_view typeName = "LogLevel";
    static constexpr std::array<std::string_view, 5> names{"Error", "Warning", "Info", "Debug", "Verbose"};
};
