/*
 * Holds a process-wide table of named values behind one mutex, with a counter that rises on each
 * define and undefine, so a caller can keep a looked-up value and look again only when the count
 * has moved.
 */
#include "platform/objects/NativeObject.h"

#include <atomic>

namespace platform::objects {

namespace {

struct ExportedSymbols {
    std::mutex lock;
    std::map<std::string, std::any> symbols;
    std::atomic<uint64_t> generation{1};
};

ExportedSymbols& exportedSymbols() {
    // Built on first use, so a define that runs during static initialisation elsewhere still finds
    // a ready table.
    static ExportedSymbols table;
    return table;
}

}  // namespace

void SymbolTable::define(const std::string& name, std::any value) {
    ExportedSymbols& table = exportedSymbols();
    std::lock_guard<std::mutex> guard(table.lock);
    table.symbols[name] = std::move(value);
    ++table.generation;
}

void SymbolTable::undefine(const std::string& name) {
    ExportedSymbols& table = exportedSymbols();
    std::lock_guard<std::mutex> guard(table.lock);
    table.symbols.erase(name);
    // Counts even when the name was absent.
    ++table.generation;
}

std::optional<std::any> SymbolTable::find(const std::string& name) {
    ExportedSymbols& table = exportedSymbols();
    std::lock_guard<std::mutex> guard(table.lock);
    const auto found = table.symbols.find(name);
    if (found == table.symbols.end()) return std::nullopt;
    return found->second;
}

uint64_t SymbolTable::generation() { return exportedSymbols().generation.load(); }

}  // namespace platform::objects
