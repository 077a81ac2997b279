// Feeds arbitrary bytes to the deployment file's reader, as the start reads the file a person
// named. Every input is taken or refused with Deployment::Error; no other failure may escape. A
// refusal is one line of plain ASCII (the file's text is quoted masked, a terminal shows it), and
// a taken file holds only what the reader promises: hosts of letters, digits, dots and hyphens
// with an optional port, https page addresses without blanks or a user, ports 1 to 65535, and an
// extra authority that is a file of certificates.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzFiles.h"
#include "brisora/launcher/Deployment.h"

namespace {

using brisora::launcher::Deployment;
using BuildSettings = brisora::gamesettings::Settings::BuildSettings;
using doz::fuzz::check;

// A certificate of no one's (its key was never kept), for the seeds that name an extra authority:
// "authority.pem" in the process's folder.
constexpr std::string_view kAuthority =
    "-----BEGIN CERTIFICATE-----\n"
    "MIIBmTCCAT+gAwIBAgIUekoRMLruTlPPr6DVcnZUc9WsAncwCgYIKoZIzj0EAwIw\n"
    "ITEfMB0GA1UEAwwWQnJpc29yYSBmdXp6IGF1dGhvcml0eTAgFw0yNjEyMTkxMDM3\n"
    "MzZaGA8yMTI2MTEyNTEwMzczNlowITEfMB0GA1UEAwwWQnJpc29yYSBmdXp6IGF1\n"
    "dGhvcml0eTBZMBMGByqGSM49AgEGCCqGSM49AwEHA0IABASaV0fdvVxvcOy7X8dH\n"
    "cIh7zdTdVSjsVvASKyc9f9uxASYBW9vYKTHN8RXIO0h9U+Zanz4G5LvgJLwPAfPl\n"
    "p4ujUzBRMB0GA1UdDgQWBBS7wRT62SsEaNX+uVJadRGJ6j+qGTAfBgNVHSMEGDAW\n"
    "gBS7wRT62SsEaNX+uVJadRGJ6j+qGTAPBgNVHRMBAf8EBTADAQH/MAoGCCqGSM49\n"
    "BAMCA0gAMEUCIQC8Z1aYozbrZ0jNOQ3T2V90jHrKdQIZFpKc4sl2aaFaTwIgRTdc\n"
    "fiLjLVzBNonFBAKx8M24yiey1yhk8mWFWJcwg98=\n"
    "-----END CERTIFICATE-----\n";

bool isHostCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// A host, with a port after a colon when `withPort`.
void checkHost(const std::string& text, bool withPort) {
    const size_t colon = withPort ? text.rfind(':') : std::string::npos;
    const std::string host = text.substr(0, colon);
    check(!host.empty());
    for (const char c : host) check(isHostCharacter(c));
    if (colon == std::string::npos) return;
    const std::string port = text.substr(colon + 1);
    check(!port.empty() && port.size() <= 5);
    for (const char c : port) check(c >= '0' && c <= '9');
    check(std::stoi(port) >= 1 && std::stoi(port) <= 65535);
}

void checkPage(const std::string& address) {
    check(address.rfind("https://", 0) == 0);
    for (const char c : address) check(static_cast<unsigned char>(c) > 0x20 && c != 0x7f);
    const std::string rest = address.substr(8);
    const std::string authority = rest.substr(0, rest.find_first_of("/?#"));
    check(authority.find('@') == std::string::npos);
    checkHost(authority, true);
}

void checkTaken(const Deployment::Values& values) {
    const BuildSettings& build = values.build;
    for (const std::string* host : {&build.productionPlatformHost, &build.testPlatformHost}) checkHost(*host, false);
    for (const std::string* host : {&build.primaryWebHost, &build.secondaryWebHost, &build.testWebHost,
                                    &build.productionBackofficeHost, &build.testBackofficeHost}) {
        checkHost(*host, true);
    }
    for (const std::string* page : {&build.privacyPolicyUrl, &build.playStoreUrl, &build.appStoreUrlLite, &build.appStoreUrlPaid}) {
        checkPage(*page);
    }
    for (const BuildSettings::Ports& ports : build.platformPorts) {
        check(ports.port >= 1 && ports.port <= 65535);
        check(ports.bypassingLoadBalancer >= 1 && ports.bypassingLoadBalancer <= 65535);
    }
    check(values.source == "fuzz.properties");
    check(values.extraAuthorityFile.empty() || values.extraAuthorityFile[0] == '/');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool authorityWritten = [] {
        doz::fuzz::writeInput("authority.pem", reinterpret_cast<const uint8_t*>(kAuthority.data()), kAuthority.size());
        return true;
    }();
    check(authorityWritten);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        checkTaken(Deployment::parse(text, doz::fuzz::folder(), "fuzz.properties", BuildSettings{}));
    } catch (const Deployment::Error& refusal) {
        const std::string message = refusal.what();
        check(message.rfind("the deployment file fuzz.properties", 0) == 0);
        for (const char c : message) check(static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x7f);
    }
    return 0;
}
