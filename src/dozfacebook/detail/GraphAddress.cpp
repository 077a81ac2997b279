/*
 * Decides whether an address may be used: the refusal check scans the raw text, has the authority
 * cut out of it, then compares that with the configured hosts. An empty optional means opposite
 * things in the two functions: accepted from the refusal check, not https from the extraction.
 */
#include "dozfacebook/detail/GraphAddress.h"

#include "dozfacebook/Requests.h"

namespace dozfacebook::detail {

std::optional<std::string> graphAddressAuthority(const std::string& url) {
    static const std::string scheme = "https://";
    if (url.size() < scheme.size()) return std::nullopt;
    for (size_t i = 0; i < scheme.size(); ++i) {
        char c = url[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != scheme[i]) return std::nullopt;
    }
    const size_t end = url.find_first_of("/?#\\", scheme.size());
    std::string authority = url.substr(scheme.size(), end == std::string::npos ? std::string::npos : end - scheme.size());
    for (char& c : authority) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return authority;
}

std::optional<std::string> graphAddressRefusal(const std::string& url, const GraphSettings& settings) {
    for (const char c : url) {
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return std::string("the address holds blanks or control characters");
    }
    const std::optional<std::string> authority = graphAddressAuthority(url);
    if (!authority) return std::string("the address is not https");
    if (authority->empty() || authority->find('@') != std::string::npos) {
        return std::string("the address names no plain host");
    }
    std::vector<std::string> allowed = settings.allowedHosts;
    if (allowed.empty()) {
        // A base address that is not https adds nothing, so the list stays empty and every host is
        // refused.
        if (const std::optional<std::string> base = graphAddressAuthority(settings.baseUrl)) allowed.push_back(*base);
    }
    for (std::string host : allowed) {
        for (char& c : host) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        // The whole text must match: "host:443" does not equal "host".
        if (host == *authority) return std::nullopt;
    }
    return "the host " + *authority + " is not a configured Graph host";
}

}  // namespace dozfacebook::detail
