#include "support/shell/XvfbServer.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

// Last: Xlib's macros must not meet the headers above.
#include <X11/Xlib.h>

extern char** environ;

namespace doz::support {

namespace {

struct Server {
    pid_t pid = 0;
    std::string display;
    std::string failure;
    bool tried = false;
};

Server& server() {
    static Server state;
    return state;
}

// Generous: a loaded CI machine may take seconds to start the server.
constexpr int START_TIMEOUT_MILLISECONDS = 30000;

bool startOnce(Server& state) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        state.failure = "pipe failed";
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string fd = std::to_string(pipeEnds[1]);
    std::string program = "Xvfb";
    std::string displayFd = "-displayfd";
    std::string screenFlag = "-screen";
    std::string screen = "0";
    std::string geometry = "1280x1024x24";
    std::string noTcp = "-nolisten";
    std::string tcp = "tcp";
    // Without -noreset the server resets whenever its last client leaves, and refuses the
    // clients that come during the reset.
    std::string noReset = "-noreset";
    char* arguments[] = {program.data(),  displayFd.data(), fd.data(),  screenFlag.data(), screen.data(),
                         geometry.data(), noTcp.data(),     tcp.data(), noReset.data(),    nullptr};
    const int spawned = posix_spawnp(&state.pid, "Xvfb", &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        state.pid = 0;
        state.failure = "cannot start Xvfb; install xvfb (scripts/deps.sh)";
        return false;
    }
    // The server writes its display number and a newline once it accepts connections.
    std::string number;
    pollfd waiting{pipeEnds[0], POLLIN, 0};
    while (number.find('\n') == std::string::npos && poll(&waiting, 1, START_TIMEOUT_MILLISECONDS) == 1) {
        char buffer[16];
        const ssize_t count = read(pipeEnds[0], buffer, sizeof(buffer));
        if (count <= 0) break;
        number.append(buffer, static_cast<size_t>(count));
    }
    close(pipeEnds[0]);
    if (number.find('\n') == std::string::npos) {
        state.failure = "Xvfb did not report its display";
        XvfbServer::stop();
        return false;
    }
    state.display = ":" + number.substr(0, number.find('\n'));
    // The server must take a client before the tests count on it.
    Display* client = XOpenDisplay(state.display.c_str());
    if (client == nullptr) {
        state.failure = "Xvfb on " + state.display + " takes no connection";
        XvfbServer::stop();
        return false;
    }
    XCloseDisplay(client);
    setenv("DISPLAY", state.display.c_str(), 1);
    return true;
}

// Servers that start at the same moment can trip over each other's sockets while they look for a
// free display: starts are taken one at a time (a lock shared by every test program on the
// machine), and a server that takes no connection is replaced.
void start(Server& state) {
    const int lock = open("/tmp/doz-xvfb-start.lock", O_CREAT | O_RDWR | O_CLOEXEC, 0666);
    if (lock >= 0) flock(lock, LOCK_EX);
    for (int attempt = 0; attempt < 3 && !startOnce(state); ++attempt) {
    }
    if (lock >= 0) {
        flock(lock, LOCK_UN);
        close(lock);
    }
}

// Stops the server after the last test.
class StopAtEnd : public ::testing::Environment {
public:
    void TearDown() override { XvfbServer::stop(); }
};

[[maybe_unused]] const auto* const registered = ::testing::AddGlobalTestEnvironment(new StopAtEnd);

}  // namespace

bool XvfbServer::ensure() {
    Server& state = server();
    if (!state.tried) {
        state.tried = true;
        setenv("ALSOFT_DRIVERS", "null", 1);
        start(state);
    }
    return !state.display.empty();
}

const std::string& XvfbServer::failure() { return server().failure; }
const std::string& XvfbServer::display() { return server().display; }

void XvfbServer::stop() {
    Server& state = server();
    if (state.pid == 0) return;
    kill(state.pid, SIGTERM);
    waitpid(state.pid, nullptr, 0);
    state.pid = 0;
    state.display.clear();
}

}  // namespace doz::support

// SDL's D-Bus helper keeps a buffer for the process's life; LeakSanitizer must not count it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
