/*
 * Turns a type's mangled name into readable class names: demangled() decodes it, scopes() splits
 * it at the outer "::" separators, and the two public functions join the parts, treating the
 * trailing capitalised run as classes.
 */
#include "doz/scenes/scene2d/detail/ClassName.h"

#include <cxxabi.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

namespace doz::scenes::scene2d::detail {

namespace {

std::string demangled(const std::type_info& type) {
    int status = 0;
    // The demangler returns a malloc'd buffer, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name != nullptr ? std::string(name.get()) : std::string(type.name());
}

// The "::"-separated scopes at bracket depth 0; template arguments are dropped, and a scope
// holding parentheses (a function or an anonymous namespace) is kept as written.
std::vector<std::string> scopes(std::string_view name) {
    std::vector<std::string> result(1);
    int angle = 0;
    int round = 0;
    for (size_t i = 0; i < name.size(); i++) {
        const char c = name[i];
        if (c == '<') angle++;
        else if (c == '>') angle--;
        else if (c == '(') round++;
        else if (c == ')') round--;
        // Brackets hide inner separators: "a::B<c::D>" splits once, into "a" and "B".
        if (angle == 0 && round == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            result.emplace_back();
            i++;
            continue;
        }
        // The closing '>' has already brought the depth back to 0, so it needs its own test to be
        // dropped.
        if (angle > 0 || (c == '>' && angle == 0)) continue;
        result.back() += c;
    }
    return result;
}

bool isClassScope(const std::string& scope) {
    // The cast matters because isupper() is undefined for negative char values.
    return !scope.empty() && std::isupper(static_cast<unsigned char>(scope[0])) != 0 &&
           scope.find('(') == std::string::npos;
}

}  // namespace

std::string simpleClassName(const std::type_info& type) {
    const std::vector<std::string> parts = scopes(demangled(type));
    size_t first = parts.size();
    while (first > 0 && isClassScope(parts[first - 1])) first--;
    // No trailing class scope, as for "int": the last scope is returned alone.
    if (first == parts.size()) return parts.back();
    std::string result;
    for (size_t i = first; i < parts.size(); i++) {
        if (!result.empty()) result += '$';
        result += parts[i];
    }
    return result;
}

std::string qualifiedClassName(const std::type_info& type) {
    const std::vector<std::string> parts = scopes(demangled(type));
    size_t first = parts.size();
    while (first > 0 && isClassScope(parts[first - 1])) first--;
    std::string result;
    for (size_t i = 0; i < parts.size(); i++) {
        // "$" starts only after the first class scope: for "a::B::C" first is 1, which gives
        // "a.B$C".
        if (i > 0) result += i > first ? '$' : '.';
        result += parts[i];
    }
    return result;
}

}  // namespace doz::scenes::scene2d::detail
