/*
 * Keeps the configured apps in one process-wide map behind a mutex, and parses options text into
 * the objects that apps are configured with. Lookups share the stored app objects and do not copy
 * them.
 */
#include "platform/analytics/AnalyticsSdk.h"

#include <functional>
#include <mutex>

namespace platform::analytics {

namespace {

struct AnalyticsSdkState {
    std::mutex lock;
    std::map<std::string, NativeRef> apps;
};

AnalyticsSdkState& analyticsSdkState() {
    static AnalyticsSdkState state;
    return state;
}

}  // namespace

// Splits at the first '=' only and trims nothing: "#a=1\nk=v=w\n" gives the single entry k with
// the value "v=w". A repeated key keeps its last value.
NativeRef AnalyticsSdk::optionsFromText(std::string_view text) {
    auto options = std::make_shared<OptionsObject>();
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // The text moves on before the line is judged, so a skipped line cannot be read again for
        // ever.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const size_t equals = line.find('=');
        // Finding '=' first proves the line is not empty, which makes line[0] valid.
        if (equals == std::string_view::npos || line[0] == '#') continue;
        options->values[std::string(line.substr(0, equals))] = std::string(line.substr(equals + 1));
    }
    return options;
}

NativeRef AnalyticsSdk::defaultOptions() { return std::make_shared<OptionsObject>(); }

void AnalyticsSdk::configure(const std::string& name, NativeRef options) {
    AnalyticsSdkState& state = analyticsSdkState();
    std::lock_guard<std::mutex> guard(state.lock);
    // Check and insertion share one lock, so two threads cannot both create the app; the later
    // options are dropped.
    if (state.apps.count(name) == 0) state.apps[name] = std::make_shared<AppObject>(name, std::move(options));
}

NativeRef AnalyticsSdk::app(const std::string& name) {
    AnalyticsSdkState& state = analyticsSdkState();
    std::lock_guard<std::mutex> guard(state.lock);
    const auto found = state.apps.find(name);
    return found == state.apps.end() ? nullptr : found->second;
}

std::map<std::string, NativeRef> AnalyticsSdk::allApps() {
    AnalyticsSdkState& state = analyticsSdkState();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.apps;
}

// Only the map's reference goes: holders keep their app, and the name can be configured afresh.
bool AnalyticsSdk::deleteApp(const std::string& name) {
    AnalyticsSdkState& state = analyticsSdkState();
    std::lock_guard<std::mutex> guard(state.lock);
    return state.apps.erase(name) > 0;
}

void AnalyticsSdk::resetForTests() {
    AnalyticsSdkState& state = analyticsSdkState();
    std::lock_guard<std::mutex> guard(state.lock);
    state.apps.clear();
}

void exportAnalyticsSdkSymbols() {
    // Repeated calls define the symbol once.
    static std::once_flag exported;
    std::call_once(exported, [] {
        objects::SymbolTable::define("SDKAnalyticsVersionString", std::function<std::string()>([] {
                                         return std::string("stand-in-10.0.0");
                                     }));
    });
}

}  // namespace platform::analytics
