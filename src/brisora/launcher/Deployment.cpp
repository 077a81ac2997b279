#include "brisora/launcher/Deployment.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <array>
#include <charconv>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>

#include "brisora/launcher/detail/ShownText.h"
#include "doz/io/Reader.h"
#include "doz/io/RegularFile.h"
#include "doz/utils/ObjectMap.h"
#include "doz/utils/PropertiesUtils.h"

namespace brisora::launcher {

namespace {

using BuildSettings = gamesettings::Settings::BuildSettings;

// One key of the file: how its text is checked and where the value goes. `apply` throws the
// reason (without the key) when the text is not a value of the key.
struct DeploymentKey {
    std::string name;
    std::function<void(const std::string& text, Deployment::Values& values, const std::string& folder)> apply;
};

[[noreturn]] void refuse(const std::string& reason) { throw std::invalid_argument(reason); }

bool isDigits(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    return true;
}

// A port: decimal 1 to 65535.
int32_t portOf(std::string_view text) {
    int32_t port = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (!isDigits(text) || error != std::errc() || end != text.data() + text.size() || port < 1 || port > 65535) {
        refuse(detail::quotedText(text) + " is not a port (1 to 65535)");
    }
    return port;
}

// A host name (letters, digits and hyphens in dot-separated labels) or an IPv4 address: no
// scheme, path, user or blank, which would change what the game connects to.
void checkHost(const std::string& whole, std::string_view host) {
    const auto notHost = [&whole](const std::string& why) {
        refuse(detail::quotedText(whole) + " is not a host name or IPv4 address (" + why + ")");
    };
    if (host.find("://") != std::string_view::npos) notHost("give the host without a scheme");
    if (host.empty()) notHost("empty");
    if (host.size() > 253) notHost("longer than 253 characters");
    size_t labelStart = 0;
    for (size_t i = 0; i <= host.size(); ++i) {
        if (i == host.size() || host[i] == '.') {
            const size_t length = i - labelStart;
            if (length == 0) notHost("an empty label");
            if (length > 63) notHost("a label longer than 63 characters");
            if (host[labelStart] == '-' || host[i - 1] == '-') notHost("a label that begins or ends with '-'");
            labelStart = i + 1;
            continue;
        }
        const char c = host[i];
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        if (!allowed) notHost("the character '" + detail::shownText(std::string_view(&host[i], 1)) + "'");
    }
}

// A host with an optional ":port", as web and back-office hosts are written.
void checkHostAndPort(const std::string& text) {
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || text.find("://") != std::string::npos) {
        checkHost(text, text);
        return;
    }
    checkHost(text, std::string_view(text).substr(0, colon));
    portOf(std::string_view(text).substr(colon + 1));
}

// An address the game opens with the desktop: https, a valid host, and no blank or control
// character anywhere.
void checkPageAddress(const std::string& text) {
    static constexpr std::string_view kScheme = "https://";
    if (text.rfind(kScheme, 0) != 0) refuse(detail::quotedText(text) + " is not an https address");
    for (const char c : text) {
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) refuse(detail::quotedText(text) + " holds a blank or control character");
    }
    const std::string rest = text.substr(kScheme.size());
    const std::string authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.find('@') != std::string::npos) refuse(detail::quotedText(text) + " names a user; give the address without one");
    checkHostAndPort(authority);
}

// A readable PEM file with at least one certificate, within MAX_AUTHORITY_BYTES: its absolute path
// and its text.
std::pair<std::string, std::string> authorityFileOf(const std::string& text, const std::string& folder) {
    std::filesystem::path path(text);
    if (path.is_relative() && !folder.empty()) path = std::filesystem::path(folder) / path;
    std::error_code error;
    path = std::filesystem::absolute(path, error).lexically_normal();
    if (error) refuse(detail::quotedText(text) + " cannot be found: " + error.message());
    const doz::io::RegularFileContents pem = doz::io::readRegularFile(path.string(), Deployment::MAX_AUTHORITY_BYTES);
    if (pem.outcome != doz::io::RegularFileContents::Outcome::Read) refuse(detail::quotedText(text) + " " + pem.problem);
    BIO* bio = BIO_new_mem_buf(pem.data.data(), static_cast<int>(pem.data.size()));
    if (bio == nullptr) refuse(detail::quotedText(text) + ": cannot be read");
    int32_t certificates = 0;
    while (X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
        ++certificates;
        X509_free(certificate);
    }
    BIO_free(bio);
    ERR_clear_error();
    if (certificates == 0) refuse(detail::quotedText(text) + " holds no PEM certificate");
    return {path.string(), std::string(pem.data.begin(), pem.data.end())};
}

// The platform's connection types in the order of BuildSettings::platformPorts.
constexpr std::array<const char*, 4> kPortNames{"tcp", "tcp-tls", "websocket", "websocket-tls"};

const std::vector<DeploymentKey>& deploymentKeys() {
    static const std::vector<DeploymentKey> keys = [] {
        std::vector<DeploymentKey> list;
        list.push_back({"servers", [](const std::string& text, Deployment::Values& values, const std::string&) {
                            if (text == "production") {
                                values.build.useProductionServers = true;
                            } else if (text == "test") {
                                values.build.useProductionServers = false;
                            } else {
                                refuse(detail::quotedText(text) + " is neither production nor test");
                            }
                        }});
        const auto host = [&list](const char* name, std::string BuildSettings::*field, bool withPort) {
            list.push_back({name, [field, withPort](const std::string& text, Deployment::Values& values, const std::string&) {
                                if (withPort) {
                                    checkHostAndPort(text);
                                } else {
                                    checkHost(text, text);
                                }
                                values.build.*field = text;
                            }});
        };
        host("platform.host", &BuildSettings::productionPlatformHost, false);
        host("test.platform.host", &BuildSettings::testPlatformHost, false);
        for (size_t type = 0; type < kPortNames.size(); ++type) {
            list.push_back({std::string("platform.port.") + kPortNames[type],
                            [type](const std::string& text, Deployment::Values& values, const std::string&) {
                                values.build.platformPorts[type].port = portOf(text);
                            }});
        }
        for (size_t type = 0; type < kPortNames.size(); ++type) {
            list.push_back({std::string("platform.bypass-port.") + kPortNames[type],
                            [type](const std::string& text, Deployment::Values& values, const std::string&) {
                                values.build.platformPorts[type].bypassingLoadBalancer = portOf(text);
                            }});
        }
        host("web.host", &BuildSettings::primaryWebHost, true);
        host("web.secondary.host", &BuildSettings::secondaryWebHost, true);
        host("test.web.host", &BuildSettings::testWebHost, true);
        host("backoffice.host", &BuildSettings::productionBackofficeHost, true);
        host("test.backoffice.host", &BuildSettings::testBackofficeHost, true);
        const auto page = [&list](const char* name, std::string BuildSettings::*field) {
            list.push_back({name, [field](const std::string& text, Deployment::Values& values, const std::string&) {
                                checkPageAddress(text);
                                values.build.*field = text;
                            }});
        };
        page("privacy.url", &BuildSettings::privacyPolicyUrl);
        page("store.play.url", &BuildSettings::playStoreUrl);
        page("store.app.free.url", &BuildSettings::appStoreUrlLite);
        page("store.app.paid.url", &BuildSettings::appStoreUrlPaid);
        list.push_back({"trust.extra-authority", [](const std::string& text, Deployment::Values& values, const std::string& folder) {
                            std::tie(values.extraAuthorityFile, values.extraAuthorities) = authorityFileOf(text, folder);
                        }});
        return list;
    }();
    return keys;
}

// The file's name, from the command line or the environment, shown so that a terminal obeys none
// of it.
std::string inFile(const std::string& source) { return "the deployment file " + detail::shownText(source); }

// The text without the UTF-8 byte-order mark an editor may have put first.
std::string_view withoutByteOrderMark(std::string_view text) {
    static constexpr std::string_view kMark = "\xEF\xBB\xBF";
    return text.substr(0, kMark.size()) == kMark ? text.substr(kMark.size()) : text;
}

// One entry of the file: its key and the line it starts on (from 1).
struct Entry {
    std::string key;
    int32_t line = 0;
};

// Hands `each` the file's entries in their order; `each` may throw to stop there. Entries are
// told apart as the properties reader tells them: a line whose first character after blanks is
// '#' or '!' is a comment; a line ending in an odd number of backslashes goes on on the next. The
// key of each is read by the properties reader.
void forEachEntry(std::string_view text, const std::function<void(const Entry&)>& each) {
    const auto keysOf = [&each](const std::string& entry, int32_t line) {
        doz::utils::ObjectMap<std::string, std::string> one;
        doz::io::StringReader reader{entry};
        doz::utils::PropertiesUtils::load(one, reader);
        for (auto& pair : one) each(Entry{pair.key, line});
    };
    std::string entry;
    int32_t entryLine = 0;
    int32_t line = 0;
    bool continued = false;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        size_t next = end;
        if (next < text.size()) next += text[next] == '\r' && next + 1 < text.size() && text[next + 1] == '\n' ? 2 : 1;
        const std::string_view physical = text.substr(start, end - start);
        ++line;
        if (!continued) {
            const size_t first = physical.find_first_not_of(" \t\f");
            if (first == std::string_view::npos || physical[first] == '#' || physical[first] == '!') {
                start = next;
                continue;
            }
            entry.clear();
            entryLine = line;
        }
        entry.append(text.substr(start, next - start));
        size_t backslashes = 0;
        while (backslashes < physical.size() && physical[physical.size() - 1 - backslashes] == '\\') ++backslashes;
        continued = backslashes % 2 == 1;
        if (!continued) keysOf(entry, entryLine);
        start = next;
    }
    if (continued) keysOf(entry, entryLine);
}

}  // namespace

std::vector<std::string> Deployment::keys() {
    std::vector<std::string> names;
    for (const DeploymentKey& key : deploymentKeys()) names.push_back(key.name);
    return names;
}

std::string Deployment::defaultPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // XDG_CONFIG_HOME set to a relative path counts as unset, as the XDG base directory rules say.
    if (config != nullptr && config[0] == '/') return std::string(config) + "/brisora/" + std::string(FILE_NAME);
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') return std::string(home) + "/.config/brisora/" + std::string(FILE_NAME);
    return {};
}

Deployment::Values Deployment::load(const std::string& path, bool required, BuildSettings build) {
    using Outcome = doz::io::RegularFileContents::Outcome;
    doz::io::RegularFileContents file;
    file.outcome = Outcome::Missing;
    if (!path.empty()) file = doz::io::readRegularFile(path, MAX_FILE_BYTES);
    if (file.outcome == Outcome::Missing) {
        if (required) throw Error(inFile(path) + " does not exist");
        Values values;
        values.build = std::move(build);
        values.build.gameServerNamed = false;
        return values;
    }
    if (file.outcome != Outcome::Read) throw Error(inFile(path) + " " + file.problem);
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::absolute(std::filesystem::path(path), error).parent_path();
    const std::string_view text(reinterpret_cast<const char*>(file.data.data()), file.data.size());
    return parse(text, folder.string(), path, std::move(build));
}

Deployment::Values Deployment::parse(std::string_view text, const std::string& folder, const std::string& source,
                                     BuildSettings build) {
    text = withoutByteOrderMark(text);
    doz::utils::ObjectMap<std::string, std::string> properties;
    const std::vector<DeploymentKey>& known = deploymentKeys();
    // The keys in the file's order, each known and given once: the first fault named is the
    // first in the file, and the file is read no further (it holds at most one entry per key).
    std::vector<Entry> seen;
    const auto check = [&](const Entry& entry) {
        bool found = false;
        for (const DeploymentKey& key : known) found = found || key.name == entry.key;
        if (!found) {
            throw Error(inFile(source) + ": line " + std::to_string(entry.line) + ": unknown key " + detail::quotedText(entry.key) +
                        " (a misspelt key would leave its value unset)");
        }
        for (const Entry& earlier : seen) {
            if (earlier.key != entry.key) continue;
            throw Error(inFile(source) + ": " + entry.key + ": given twice, on lines " + std::to_string(earlier.line) +
                        " and " + std::to_string(entry.line) + " (the later would replace the earlier; give it once)");
        }
        seen.push_back(entry);
    };
    try {
        doz::io::StringReader reader{std::string(text)};
        doz::utils::PropertiesUtils::load(properties, reader);
        forEachEntry(text, check);
    } catch (const Error&) {
        throw;
    } catch (const std::exception& e) {
        throw Error(inFile(source) + " is not a properties file: " + e.what());
    }
    Values values;
    values.build = std::move(build);
    values.source = source;
    // Values are checked in the table's order, so the first fault named is the same on every run.
    for (const DeploymentKey& key : known) {
        if (!properties.containsKey(key.name)) continue;
        // Blanks after a value are invisible in an editor: they are not part of it.
        std::string value = properties.get(key.name);
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
        if (value.empty()) throw Error(inFile(source) + ": " + key.name + ": no value (leave the key out to keep the build's value)");
        try {
            key.apply(value, values, folder);
        } catch (const std::invalid_argument& reason) {
            throw Error(inFile(source) + ": " + key.name + ": " + reason.what());
        }
    }
    // The chosen servers are named when their platform host is.
    const char* platformKey = values.build.useProductionServers ? "platform.host" : "test.platform.host";
    const char* otherKey = values.build.useProductionServers ? "test.platform.host" : "platform.host";
    values.build.gameServerNamed = properties.containsKey(platformKey);
    if (!values.build.gameServerNamed && properties.containsKey(otherKey)) {
        throw Error(inFile(source) + ": " + platformKey + " is not given, and " + otherKey + " names the " +
                    (values.build.useProductionServers ? "test" : "production") + " servers (see servers)");
    }
    return values;
}

}  // namespace brisora::launcher
