#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "brisora/gamesettings/Settings.h"

namespace brisora::launcher {

/// The deployment file of a desktop installation: the game's servers and addresses, read at
/// start over the build's values. A properties file ("key = value" lines, "#" comments):
///
/// | key | value | build value it replaces |
/// |---|---|---|
/// | `servers` | `production` or `test` | the server choice |
/// | `platform.host`, `test.platform.host` | host name or IPv4 address | the platform hosts |
/// | `platform.port.tcp`, `.tcp-tls`, `.websocket`, `.websocket-tls` | 1 to 65535 | the platform's port per connection type |
/// | `platform.bypass-port.tcp`, ... (the same four) | 1 to 65535 | the ports when bypassing the load balancer |
/// | `web.host`, `web.secondary.host`, `test.web.host` | host, optionally ":port" | the web hosts |
/// | `backoffice.host`, `test.backoffice.host` | host, optionally ":port" | the back-office hosts |
/// | `privacy.url`, `store.play.url`, `store.app.free.url`, `store.app.paid.url` | an https address | the privacy page and the store pages |
/// | `trust.extra-authority` | a PEM file of certificates (relative to the file's folder) | none: trusted besides the system's authorities |
///
/// A key left out keeps the build's value. The game has a server only when the file names the
/// platform host of its server choice (`platform.host`, or `test.platform.host` with
/// `servers = test`); otherwise it starts no network. Every endpoint keeps TLS and its
/// certificate checks: the extra authority only adds a trusted root. An unknown key, a key given
/// twice, an empty or malformed value, or a file that cannot be read (not a regular file, too
/// large, a read error) is refused whole with an Error naming the file and the key (and the lines
/// where it helps): nothing of it is used and the start stops. A UTF-8 byte-order mark before the
/// first line is skipped. Texts from the file are quoted cut short, with control characters and
/// bytes above 0x7f shown as '?'.
///
/// Reading touches nothing of the game's storage and logs nothing (the log lives in that
/// storage); the caller reports the error.
class Deployment {
public:
    static constexpr std::string_view FILE_NAME = "deployment.properties";
    /// A larger file is refused (it is a few lines).
    static constexpr int64_t MAX_FILE_BYTES = 64 * 1024;
    /// A larger extra authority is refused before it is read: a system's whole bundle of
    /// authorities is a few hundred KiB.
    static constexpr int64_t MAX_AUTHORITY_BYTES = 1024 * 1024;

    /// Why a deployment file is refused; the text names the file and the key.
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    /// What a deployment gives the start.
    struct Values {
        gamesettings::Settings::BuildSettings build;
        /// The extra trusted authorities (an absolute path), or empty.
        std::string extraAuthorityFile;
        /// Their PEM text, read once here: the connections never read the file again.
        std::string extraAuthorities;
        /// The file read, or empty when there was none.
        std::string source;
    };

    /// The file's usual place: $XDG_CONFIG_HOME/brisora/deployment.properties, else
    /// $HOME/.config/brisora/deployment.properties; empty when neither variable names a folder.
    static std::string defaultPath();

    /// The values of the file at `path` over `build`. A file that does not exist gives `build`
    /// with no game server, unless `required` (a file a person named), which is an Error.
    static Values load(const std::string& path, bool required, gamesettings::Settings::BuildSettings build);

    /// The values of the file's text over `build`; a relative authority file is taken from
    /// `folder`. `source` names the file in errors.
    static Values parse(std::string_view text, const std::string& folder, const std::string& source,
                        gamesettings::Settings::BuildSettings build);

    /// Every key the file may hold, in the order of the table above.
    static std::vector<std::string> keys();
};

}  // namespace brisora::launcher
