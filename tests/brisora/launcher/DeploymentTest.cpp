// The deployment file of a desktop installation: every key read over the build's values, the file
// found in the configuration folder, a missing file (no game server), and the refusals of an
// unknown key, an empty or malformed value and an unreadable file, each naming what it refuses.
// Its extra authority is trusted besides the system's by HTTPS and by the game's TLS sockets.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "brisora/gamesettings/Settings.h"
#include "brisora/launcher/Deployment.h"
#include "brisora/launcher/LinuxLauncher.h"
#include "platform/http/HttpConnection.h"
#include "support/ScopedHttpSettings.h"
#include "support/TempFolder.h"
#include "support/TestCertificateAuthority.h"

namespace brisora::launcher {
namespace {

using gamesettings::Settings;
using BuildSettings = Settings::BuildSettings;

// An environment variable set for one test and put back afterwards.
class ScopedVariable {
public:
    // A value of nullopt removes the variable for the scope. The name is kept as a bare pointer,
    // so it must outlive the object; the tests pass string literals.
    ScopedVariable(const char* name, std::optional<std::string> value) : name(name) {
        // Copied into a string before the change below, because setenv and unsetenv may invalidate
        // what getenv returned.
        if (const char* old = std::getenv(name)) saved = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    // Scopes on the same variable nest: the later one is destroyed first and puts back what the
    // earlier one had set, and the earlier one then restores the value from before the test.
    ~ScopedVariable() {
        if (saved) {
            setenv(name, saved->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    // A copy would restore the variable a second time, possibly after another scope has changed
    // it.
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name;
    // Empty when the variable was not set, which differs from set to an empty string: the first is
    // undone with unsetenv, the second with setenv.
    std::optional<std::string> saved;
};

// Most tests here go through parse or refusal and need no deployment file on disk; the folder
// holds what a value refers to, such as certificates.
class DeploymentTest : public ::testing::Test {
protected:
    // The folder is where a relative authority path is looked up, and "test.properties" is the
    // name that messages and the values' source show. Each call starts from fresh build values, so
    // nothing carries over from one parse to the next.
    Deployment::Values parse(const std::string& text) { return Deployment::parse(text, folder.path(), "test.properties", BuildSettings{}); }
    // The error's text for a file; "" when the file is taken.
    std::string refusal(const std::string& text) {
        // Only Deployment::Error counts as a refusal; an exception of another type leaves this
        // helper and fails the test.
        try {
            parse(text);
        } catch (const Deployment::Error& e) {
            return e.what();
        }
        return "";
    }
    // Writes the certificate into the folder that parse resolves against, so a file text may name
    // it as plain "authority.pem" or by the full path returned here.
    std::string authorityFile() {
        const std::string path = folder / "authority.pem";
        authority.writeCertificate(path);
        return path;
    }

    doz::support::TempFolder folder;
    doz::support::TestCertificateAuthority authority;
};

TEST_F(DeploymentTest, EveryKeyReplacesItsBuildValue) {
    struct Case {
        std::string key;
        std::string value;
        // Tells whether the parsed values hold this key's value in the field meant for it.
        std::function<bool(const Deployment::Values&)> taken;
    };
    // Has to be on disk before the cases are parsed, since an authority file that does not exist
    // is refused.
    const std::string pem = authorityFile();
    // The port rows fix the order of platformPorts: tcp is 0, tcp-tls 1, websocket 2 and
    // websocket-tls 3. The last entry takes both ends of the port range, 65535 as its port and 1
    // as its bypass port.
    const std::vector<Case> cases{
        {"servers", "test", [](const auto& v) { return !v.build.useProductionServers; }},
        {"platform.host", "play.example.org", [](const auto& v) { return v.build.productionPlatformHost == "play.example.org"; }},
        {"test.platform.host", "10.0.0.7", [](const auto& v) { return v.build.testPlatformHost == "10.0.0.7"; }},
        {"platform.port.tcp", "7001", [](const auto& v) { return v.build.platformPorts[0].port == 7001; }},
        {"platform.port.tcp-tls", "7002", [](const auto& v) { return v.build.platformPorts[1].port == 7002; }},
        {"platform.port.websocket", "7003", [](const auto& v) { return v.build.platformPorts[2].port == 7003; }},
        {"platform.port.websocket-tls", "65535", [](const auto& v) { return v.build.platformPorts[3].port == 65535; }},
        {"platform.bypass-port.tcp", "7421", [](const auto& v) { return v.build.platformPorts[0].bypassingLoadBalancer == 7421; }},
        {"platform.bypass-port.tcp-tls", "7422", [](const auto& v) { return v.build.platformPorts[1].bypassingLoadBalancer == 7422; }},
        {"platform.bypass-port.websocket", "7423", [](const auto& v) { return v.build.platformPorts[2].bypassingLoadBalancer == 7423; }},
        {"platform.bypass-port.websocket-tls", "1", [](const auto& v) { return v.build.platformPorts[3].bypassingLoadBalancer == 1; }},
        {"web.host", "www.example.org", [](const auto& v) { return v.build.primaryWebHost == "www.example.org"; }},
        {"web.secondary.host", "files.example.org:8443", [](const auto& v) { return v.build.secondaryWebHost == "files.example.org:8443"; }},
        {"test.web.host", "127.0.0.1:9000", [](const auto& v) { return v.build.testWebHost == "127.0.0.1:9000"; }},
        {"backoffice.host", "office.example.org", [](const auto& v) { return v.build.productionBackofficeHost == "office.example.org"; }},
        {"test.backoffice.host", "office-test.example.org:444", [](const auto& v) { return v.build.testBackofficeHost == "office-test.example.org:444"; }},
        {"privacy.url", "https://example.org/privacy?lang=en", [](const auto& v) { return v.build.privacyPolicyUrl == "https://example.org/privacy?lang=en"; }},
        {"store.play.url", "https://play.example.org/brisora", [](const auto& v) { return v.build.playStoreUrl == "https://play.example.org/brisora"; }},
        {"store.app.free.url", "https://apps.example.org/free", [](const auto& v) { return v.build.appStoreUrlLite == "https://apps.example.org/free"; }},
        {"store.app.paid.url", "https://apps.example.org:8443/paid", [](const auto& v) { return v.build.appStoreUrlPaid == "https://apps.example.org:8443/paid"; }},
        {"trust.extra-authority", "authority.pem", [pem](const auto& v) { return v.extraAuthorityFile == pem; }},
    };
    std::vector<std::string> covered;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The value alone changes: every other value stays the build's. (The test platform host
        // goes with the test servers.)
        const bool testServers = c.key == "test.platform.host";
        // The test platform host gets "servers = test" put before it, because alone it would be
        // refused: with the production servers chosen, platform.host would be missing.
        Deployment::Values values = parse((testServers ? "servers = test\n" : "") + c.key + " = " + c.value + "\n");
        EXPECT_TRUE(c.taken(values));
        const BuildSettings build;
        if (c.key != "servers" && !testServers) {
            EXPECT_EQ(values.build.useProductionServers, build.useProductionServers);
        }
        if (c.key != "platform.host") { EXPECT_EQ(values.build.productionPlatformHost, build.productionPlatformHost); }
        if (c.key != "privacy.url") { EXPECT_EQ(values.build.privacyPolicyUrl, build.privacyPolicyUrl); }
        // rfind from position 0 can match only at the start, so this means "does not begin with".
        // The key platform.bypass-port.tcp lacks the prefix and is checked: setting a bypass port
        // must leave the plain port alone.
        if (c.key.rfind("platform.port.", 0) != 0) {
            EXPECT_EQ(values.build.platformPorts[1].port, build.platformPorts[1].port);
        }
        if (c.key != "trust.extra-authority") { EXPECT_EQ(values.extraAuthorityFile, ""); }
        EXPECT_EQ(values.source, "test.properties");
        covered.push_back(c.key);
    }
    // Compares the names and their order, so a key added to Deployment::keys() without a case
    // above fails here.
    EXPECT_EQ(covered, Deployment::keys()) << "every key the file may hold, in the table's order";
}

TEST_F(DeploymentTest, AGameServerIsNamedByThePlatformHostOfTheChosenServers) {
    // Lines that begin with # or ! are comments, and a file of nothing else is taken: it leaves
    // the build's values without a game server.
    EXPECT_FALSE(parse("# only comments\n! and these\n\n").build.gameServerNamed);
    EXPECT_FALSE(parse("privacy.url = https://example.org/p\n").build.gameServerNamed) << "other values name no server";
    EXPECT_TRUE(parse("platform.host = play.example.org\n").build.gameServerNamed);
    EXPECT_TRUE(parse("servers = test\ntest.platform.host = 127.0.0.1\n").build.gameServerNamed);
    // The servers chosen and the host given disagree: a person meant one of them.
    const std::string test = refusal("servers = test\nplatform.host = play.example.org\n");
    EXPECT_NE(test.find("test.platform.host is not given"), std::string::npos) << test;
    const std::string production = refusal("test.platform.host = play.example.org\n");
    EXPECT_NE(production.find("platform.host is not given"), std::string::npos) << production;
    // A blank after a value is not part of it; a colon or a blank before it is a separator.
    EXPECT_EQ(parse("platform.host = play.example.org  \t\n").build.productionPlatformHost, "play.example.org");
    EXPECT_EQ(parse("platform.host:play.example.org\n").build.productionPlatformHost, "play.example.org");
}

TEST_F(DeploymentTest, ABadValueIsRefusedNamingTheKeyAndTheValue) {
    // One line of a file, the key its refusal must name, and a piece of the reason it must give.
    struct Case {
        const char* line;
        const char* key;
        const char* why;
    };
    const Case cases[] = {
        {"servers = staging", "servers", "neither production nor test"},
        {"platform.host = https://play.example.org", "platform.host", "without a scheme"},
        {"platform.host = play.example.org:8002", "platform.host", "the character ':'"},
        {"test.platform.host = play..example.org", "test.platform.host", "an empty label"},
        {"platform.host = -play.example.org", "platform.host", "begins or ends with '-'"},
        {"platform.host = play example.org", "platform.host", "the character ' '"},
        {"platform.port.tcp-tls = 0", "platform.port.tcp-tls", "is not a port"},
        {"platform.port.tcp = 65536", "platform.port.tcp", "is not a port"},
        {"platform.bypass-port.websocket = 80a", "platform.bypass-port.websocket", "is not a port"},
        {"platform.port.websocket-tls = -5", "platform.port.websocket-tls", "is not a port"},
        {"web.host = www.example.org:0", "web.host", "is not a port"},
        {"backoffice.host = user@office.example.org", "backoffice.host", "the character '@'"},
        {"test.backoffice.host = office.example.org/path", "test.backoffice.host", "the character '/'"},
        {"privacy.url = http://example.org/privacy", "privacy.url", "not an https address"},
        {"store.play.url = https://evil.example@play.example.org/", "store.play.url", "names a user"},
        {"store.app.free.url = https://apps.example.org/a b", "store.app.free.url", "blank or control character"},
        {"store.app.paid.url = javascript:alert(1)", "store.app.paid.url", "not an https address"},
        {"trust.extra-authority = missing.pem", "trust.extra-authority", "\"missing.pem\" does not exist"},
        {"web.secondary.host =", "web.secondary.host", "no value"},
    };
    for (const Case& c : cases) {
        const std::string message = refusal(std::string(c.line) + "\n");
        // The file's name stands right before the key in the expected text, so a message about
        // test.platform.host cannot pass for one about platform.host.
        EXPECT_NE(message.find("the deployment file test.properties: " + std::string(c.key) + ":"), std::string::npos)
            << c.line << " -> " << message;
        EXPECT_NE(message.find(c.why), std::string::npos) << c.line << " -> " << message;
    }
    // A file of text that is not a certificate is no authority.
    doz::support::TempFolder::writeFile(folder / "notes.pem", "-----BEGIN NOTHING-----\n");
    EXPECT_NE(refusal("trust.extra-authority = notes.pem\n").find("holds no PEM certificate"), std::string::npos);
}

TEST_F(DeploymentTest, AnUnknownKeyIsRefusedRatherThanLeavingItsValueUnset) {
    // The misspelt key stands on the second line after a valid one, so the line number checked
    // below is not simply that of the first line.
    const std::string message = refusal("platform.host = play.example.org\nplatfrom.port.tcp-tls = 9002\n");
    EXPECT_NE(message.find("unknown key \"platfrom.port.tcp-tls\""), std::string::npos) << message;
    EXPECT_NE(refusal("PLATFORM.HOST = play.example.org\n").find("unknown key \"PLATFORM.HOST\""), std::string::npos)
        << "keys are written in lower case";
    EXPECT_NE(refusal("servers = test\\u00ZZ\n").find("is not a properties file"), std::string::npos) << "a broken escape";
    // The escape is decoded first and gives a real bell character, which the message then shows as
    // a question mark.
    EXPECT_NE(refusal("bell\\u0007 = x\n").find("unknown key \"bell?\""), std::string::npos) << "shown without its control character";
    EXPECT_NE(message.find("test.properties: line 2: unknown key"), std::string::npos) << "the line is named: " << message;

    // A long key is cut in the message, and bytes above 0x7f (which a terminal may obey) are
    // masked: the message is one short line of plain ASCII.
    const std::string huge = refusal(std::string(60000, 'k') + " = 1\n");
    // Of the 60000 characters 64 are shown, followed by three dots; the whole message stays under
    // 300 bytes.
    EXPECT_NE(huge.find("unknown key \"" + std::string(64, 'k') + "...\""), std::string::npos) << huge.substr(0, 200);
    EXPECT_LT(huge.size(), 300u);
    // An accented letter (two bytes) and a lone 0x9b (a terminal's command start, read as
    // U+FFFD, three bytes).
    const std::string raw = refusal("caf\xC3\xA9\x9B[2J = 1\n");
    // Each masked byte becomes one question mark: two for the accented letter and three for U+FFFD
    // make the five between "caf" and "[2J".
    EXPECT_NE(raw.find("unknown key \"caf?????[2J\""), std::string::npos) << raw;
    // The cast matters where char is signed: there a raw byte such as 0x9b is negative and would
    // pass as less than 0x80.
    for (const char c : huge + raw) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << "a raw byte above 0x7f";
}

TEST_F(DeploymentTest, AKeyGivenTwiceIsRefusedNamingItAndBothLines) {
    // The repeated values differ and another key stands between them: neither the first nor the
    // last quietly wins.
    const std::string twice = refusal("platform.host = a.example.org\nweb.host = w.example.org\nplatform.host = b.example.org\n");
    EXPECT_NE(twice.find("test.properties: platform.host: given twice, on lines 1 and 3"), std::string::npos) << twice;
    // Lines count as an editor counts them: comments, blank lines, a value continued on the next
    // line and CR LF endings included.
    const std::string counted = refusal("# servers\n\nweb.host = \\\n    w.example.org\r\n! more\r\nweb.host=x.example.org\r\n");
    EXPECT_NE(counted.find("web.host: given twice, on lines 3 and 6"), std::string::npos) << counted;
    // The same key written with an escape is still the same key.
    const std::string escaped = refusal("servers = test\nserv\\u0065rs = production\n");
    EXPECT_NE(escaped.find("servers: given twice, on lines 1 and 2"), std::string::npos) << escaped;
    // A backslash that ends a comment continues nothing, and an escaped backslash ends a value.
    EXPECT_EQ(parse("# a comment \\\nplatform.host = a.example.org\nprivacy.url = https://example.org/a\\\\\nweb.host = w.example.org\n")
                  .build.primaryWebHost,
              "w.example.org");
}

TEST_F(DeploymentTest, ALineEndingInAnEscapedBackslashEndsItsEntryAndTheNextLineIsCountedAsItsOwn) {
    // A text and what its refusal must say after the file's name, line number included, which
    // shows where the parser took each entry to end.
    struct Case {
        std::string text;
        std::string named;
    };
    const Case cases[] = {
        {"privacy.url = https://example.org/a\\\\\nbogus = 1\n", "line 2: unknown key \"bogus\""},
        {"privacy.url = https://example.org/a\\\\\r\nbogus = 1\r\n", "line 2: unknown key \"bogus\""},
        {"privacy.url = https://example.org/a\\\\\rbogus = 1\r", "line 2: unknown key \"bogus\""},
        {"privacy.url = https://example.org/a\\\\\\\\\nbogus = 1\n", "line 2: unknown key \"bogus\""},
        // On the last line of a value continued from the line before.
        {"web.host = \\\n    w.example.org\\\\\nbogus = 1\n", "line 3: unknown key \"bogus\""},
        // A key that ends in one.
        {"servers = test\nbogus\\\\\nweb.host = w.example.org\n", "line 2: unknown key \"bogus\\\""},
        {"web.host = w.example.org\nprivacy.url = https://example.org/a\\\\\nweb.host = x.example.org\n",
         "web.host: given twice, on lines 1 and 3"},
        // Three backslashes are an escaped one and a continuation: the next line is the value's.
        {"privacy.url = https://example.org/a\\\\\\\nbogus = 1\nother = 2\n", "line 3: unknown key \"other\""},
    };
    for (const Case& c : cases) {
        const std::string message = refusal(c.text);
        EXPECT_NE(message.find("test.properties: " + c.named), std::string::npos) << c.text << " -> " << message;
    }
    const Deployment::Values values =
        parse("privacy.url = https://example.org/a\\\\\r\nservers = test\n");
    // The pair has become a single backslash, and nothing of the CR LF ending is left in the
    // value.
    EXPECT_EQ(values.build.privacyPolicyUrl, "https://example.org/a\\");
    EXPECT_FALSE(values.build.useProductionServers) << "the line after the escaped backslash is read as its own entry";
}

TEST_F(DeploymentTest, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
    // The mark is the three bytes EF BB BF; if they were kept, they would become part of the key,
    // which would then be unknown.
    EXPECT_EQ(parse("\xEF\xBB\xBFplatform.host = play.example.org\n").build.productionPlatformHost, "play.example.org");
    doz::support::TempFolder::writeFile(folder / "marked.properties", "\xEF\xBB\xBF# written by an editor\nservers = test\n");
    // The same through a file on disk, where the mark stands before a comment: if it were not
    // skipped, the line would no longer begin with # and would be read as an entry.
    EXPECT_FALSE(Deployment::load(folder / "marked.properties", true, BuildSettings{}).build.useProductionServers);
    // Only before the first line: elsewhere it is part of the text.
    EXPECT_NE(refusal("servers = test\n\xEF\xBB\xBFweb.host = w.example.org\n").find("line 2: unknown key \"???web.host\""),
              std::string::npos);
}

// Each host is tried in four kinds of value: bare, as a platform host and as a web host, then with
// a port, and inside a page address. All must give the same verdict.
TEST_F(DeploymentTest, HostNamesAreLabelsOfAtMost63CharactersThatNeitherBeginNorEndWithAHyphen) {
    struct Case {
        std::string host;
        bool taken;
    };
    // The longest label taken; the cases with 64 characters are one over. Both lengths are tried
    // as the first and as the last label.
    const std::string label63(63, 'a');
    const Case cases[] = {
        {label63 + ".example.org", true},
        {"play." + label63, true},
        {std::string(64, 'a') + ".example.org", false},
        {"play." + std::string(64, 'a'), false},
        {"play-.example", false},
        {"example-", false},
        {"-play.example", false},
        {"play-1.example", true},
        {"p.example", true},
    };
    for (const Case& c : cases) {
        for (const char* key : {"platform.host", "web.host"}) {
            const std::string message = refusal(std::string(key) + " = " + c.host + "\n");
            // An empty message means the file was taken, so emptiness has to match the expected
            // verdict.
            EXPECT_EQ(message.empty(), c.taken) << key << " = " << c.host << " -> " << message;
            if (!c.taken) { EXPECT_NE(message.find(std::string(key) + ": "), std::string::npos) << message; }
        }
        // With a port, and inside a page address.
        EXPECT_EQ(refusal("backoffice.host = " + c.host + ":8443\n").empty(), c.taken) << c.host;
        EXPECT_EQ(refusal("privacy.url = https://" + c.host + "/privacy\n").empty(), c.taken) << c.host;
    }
    // The character that is no host's is named masked, as the value is: a DEL, a lone 0x9b (a
    // terminal's command start) and an accented letter leave the message plain ASCII.
    for (const std::string bad : {"play\x7f.example", "play\x9b[2J.example", "caf\xC3\xA9.example"}) {
        const std::string message = refusal("platform.host = " + bad + "\n");
        EXPECT_NE(message.find("(the character '?')"), std::string::npos) << message;
        // The limit is 0x7f itself and not 0x80, because one of the three hosts holds a DEL, which
        // is ASCII but still a control character.
        for (const char c : message) EXPECT_LT(static_cast<unsigned char>(c), 0x7f) << "a raw byte in the message";
    }
}

TEST_F(DeploymentTest, TheExtraAuthorityIsARegularFileOfAtMostABundlesSizeAndAReadErrorIsRefused) {
    // One byte over the limit. A sparse file has the size without its contents being written out.
    doz::support::TempFolder::writeSparseFile(folder / "huge.pem", Deployment::MAX_AUTHORITY_BYTES + 1);
    doz::support::TempFolder::makeFolder(folder / "authorities");
    // Nothing ever writes to this pipe. A plain blocking open for reading would wait for a writer,
    // so code that opens it without care hangs here instead of failing.
    ASSERT_EQ(::mkfifo((folder / "pipe.pem").c_str(), 0600), 0);
    struct Case {
        std::string value;
        std::string why;
    };
    // Each row stops at a different point. /proc/self/mem opens, but reading at offset 0 gives an
    // input/output error, since no memory is mapped there; /dev/zero would never come to an end.
    // The full reason is compared, so a read error cannot pass as an empty file or as one without
    // a certificate.
    const Case cases[] = {
        {"huge.pem", "is larger than 1 MiB"},
        {"/proc/self/mem", "cannot be read: Input/output error"},
        {"authorities", "is a directory"},
        {"pipe.pem", "is a pipe"},
        {"/dev/zero", "is a device"},
        {"absent.pem", "does not exist"},
    };
    for (const Case& c : cases) {
        const std::string message = refusal("trust.extra-authority = " + c.value + "\n");
        // The value is quoted as it was written in the file, not as the full path it resolves to.
        EXPECT_NE(message.find("the deployment file test.properties: trust.extra-authority: \"" + c.value + "\" " + c.why),
                  std::string::npos)
            << c.value << " -> " << message;
    }
    // A bundle of the system's size is read.
    std::string bundle;
    // The certificate is repeated up to 300 KiB, well under the 1 MiB limit, which also shows that
    // the same certificate given many times is accepted. The loop ends only because this text is
    // not empty.
    const std::string one = doz::support::TempFolder::readFile(authorityFile());
    while (bundle.size() + one.size() <= 300 * 1024) bundle += one;
    doz::support::TempFolder::writeFile(folder / "bundle.pem", bundle);
    EXPECT_EQ(refusal("trust.extra-authority = bundle.pem\n"), "");
}

TEST_F(DeploymentTest, TheFileIsFoundInTheConfigurationFolderAndAMissingOneNamesNoServer) {
    {
        // The braces end the change of the environment before the next block sets up its own.
        ScopedVariable config("XDG_CONFIG_HOME", folder / "config");
        EXPECT_EQ(Deployment::defaultPath(), folder / "config/brisora/deployment.properties");
    }
    {
        // Without XDG_CONFIG_HOME the path falls back to .config in the home folder, which is set
        // too so that the result does not depend on who runs the test.
        ScopedVariable config("XDG_CONFIG_HOME", std::nullopt);
        ScopedVariable home("HOME", folder / "home");
        EXPECT_EQ(Deployment::defaultPath(), folder / "home/.config/brisora/deployment.properties");
        ScopedVariable relative("XDG_CONFIG_HOME", "relative/config");
        EXPECT_EQ(Deployment::defaultPath(), folder / "home/.config/brisora/deployment.properties") << "a relative folder is ignored";
    }

    // No file at the usual place: the build's values without a game server.
    BuildSettings build;
    // Differs from the default build value, so the check below proves that load starts from the
    // build it is given and not from a fresh one.
    build.privacyPolicyUrl = "https://build.example/privacy";
    // The second argument says whether the file must exist: with false a missing file is normal
    // and yields the build's values, with true it is an error. An empty source marks that no file
    // was read.
    const Deployment::Values none = Deployment::load(folder / "absent.properties", false, build);
    EXPECT_FALSE(none.build.gameServerNamed);
    EXPECT_EQ(none.build.privacyPolicyUrl, "https://build.example/privacy");
    EXPECT_EQ(none.source, "");
    // A file a person named must be there.
    try {
        Deployment::load(folder / "absent.properties", true, build);
        // Reached only when load returns; without it, a load that takes the missing file would
        // pass unnoticed.
        ADD_FAILURE() << "a named file that does not exist is taken";
    } catch (const Deployment::Error& e) {
        EXPECT_NE(std::string(e.what()).find(folder / "absent.properties"), std::string::npos) << e.what();
    }
    // Its name is shown as the file's text is: an escape sequence that clears the screen, a title
    // change ended by a bell and a lone 0x9b are masked.
    try {
        // The literal is split after \x9b because a hexadecimal escape takes in every hex digit
        // that follows, and the 1 of "1m" would become part of it.
        Deployment::load(folder / "\x1b[2J\x1b]0;owned\x07\x9b" "1m.properties", true, build);
        ADD_FAILURE() << "taken";
    } catch (const Deployment::Error& e) {
        // Both escape characters, the bell and the 0x9b turn into one question mark each, and the
        // printable rest of the sequences stays. A raw 0x9b in a file name gives one mark, where
        // in a file's text it gives three.
        EXPECT_EQ(std::string(e.what()), "the deployment file " + folder.path() + "/?[2J?]0;owned??1m.properties does not exist");
    }

    // A file read from disk; its authority is found beside it.
    doz::support::TempFolder::makeFolder(folder / "conf");
    authority.writeCertificate(folder / "conf/ca.pem");
    doz::support::TempFolder::writeFile(folder / "conf/deployment.properties",
                                        "platform.host = 127.0.0.1\ntrust.extra-authority = ca.pem\n");
    const Deployment::Values read = Deployment::load(folder / "conf/deployment.properties", true, build);
    EXPECT_TRUE(read.build.gameServerNamed);
    // The relative name is resolved against the folder of the deployment file, not the working
    // directory.
    EXPECT_EQ(read.extraAuthorityFile, folder / "conf/ca.pem");
    EXPECT_EQ(read.source, folder / "conf/deployment.properties");

    // Anything but a readable regular file within its size is refused, named as what it is.
    const auto loadRefusal = [&](const std::string& path) {
        try {
            Deployment::load(path, false, build);
        } catch (const Deployment::Error& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    doz::support::TempFolder::writeFile(folder / "locked.properties", "platform.host = 127.0.0.1\n");
    chmod((folder / "locked.properties").c_str(), 0);
    // Root reads the file whatever its permission bits say, so the check is left out for that
    // user.
    if (geteuid() != 0) {
        EXPECT_NE(loadRefusal(folder / "locked.properties").find("cannot be read"), std::string::npos);
    }
    // One byte over the limit for the deployment file, which is far smaller than the one for an
    // authority: 64 KiB against 1 MiB.
    doz::support::TempFolder::writeSparseFile(folder / "huge.properties", Deployment::MAX_FILE_BYTES + 1);
    ASSERT_EQ(::mkfifo((folder / "pipe.properties").c_str(), 0600), 0);
    const std::pair<std::string, std::string> refused[] = {
        {folder / "conf", "is a directory"},
        {folder / "pipe.properties", "is a pipe"},
        {"/dev/zero", "is a device"},
        {"/proc/self/mem", "cannot be read: Input/output error"},
        {folder / "huge.properties", "is larger than 64 KiB"},
    };
    for (const auto& [path, why] : refused) {
        // The path stands unquoted right after "the deployment file", so the refusal is tied to
        // this file and to the reason in its row.
        EXPECT_NE(loadRefusal(path).find("the deployment file " + path + " " + why), std::string::npos) << loadRefusal(path);
    }
}

TEST_F(DeploymentTest, TheDeploymentIsPutInForceWithItsAuthorityAddedToHttpsAndTheSockets) {
    // The HTTP settings belong to the whole process and are changed by deployedServices, so this
    // is set up before that call, from the settings then in force.
    const doz::support::ScopedHttpSettings keep(platform::http::HttpConnection::settings());
    // The authority is given by its full path here, where the table of keys uses a name relative
    // to the folder; both forms are accepted.
    Deployment::Values values = parse("platform.host = 127.0.0.1\nstore.app.free.url = https://apps.example.org/free\n"
                                      "trust.extra-authority = " + authorityFile() + "\n");
    const LinuxLauncher::Services services = LinuxLauncher::deployedServices(values);
    EXPECT_TRUE(Settings::hasGameServer());
    EXPECT_EQ(Settings::getDefaultNuboHost(), "127.0.0.1");
    EXPECT_EQ(services.helper.rateUri, "https://apps.example.org/free") << "the free edition rates on its store page";
    EXPECT_EQ(services.helper.appStores, std::vector<std::string>{"https://apps.example.org/free"})
        << "the app store the launcher names is the one the deployment gives";
    EXPECT_EQ(values.extraAuthorities, doz::support::TempFolder::readFile(authorityFile())) << "read once, at the start";
    // What is handed on is the certificate text itself and not the file's path. The game's sockets
    // and HTTPS get the same text as an addition, while the fields that name a bundle file stay
    // empty.
    EXPECT_EQ(services.helper.additionalTrustedCertificates, values.extraAuthorities);
    EXPECT_EQ(services.helper.trustedCertificatesFile, "") << "the system's authorities stay trusted";
    EXPECT_EQ(platform::http::HttpConnection::settings().additionalCaCertificates, values.extraAuthorities);
    EXPECT_EQ(platform::http::HttpConnection::settings().caBundle, "");
    // The game server was put into static state that outlives this test; left there, a later test
    // in the same process would find a server it never set. The checks above are EXPECTs, which
    // carry on after a failure, so a failed one does not skip this line.
    Settings::resetForTests();
}

}  // namespace
}  // namespace brisora::launcher
