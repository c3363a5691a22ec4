/*
 * Decides, before the toolkit opens a window, whether any display can be reached, and builds the
 * one-line message to print when none can. missingDisplayMessage checks in turn a "-platform"
 * option, QT_QPA_PLATFORM, a Wayland display that answers, then the X display named by "-display"
 * or DISPLAY. Answering is judged by the probe it is given, by default displayAnswers, which tries
 * a real connection. On Windows and macOS both functions accept without checking.
 */
#include "startup/display_check.h"

#include <charconv>
#include <string_view>
#include <system_error>
#include <vector>

#if !defined(_WIN32) && !defined(__APPLE__)
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#endif

namespace qalcor {

namespace {

#if !defined(_WIN32) && !defined(__APPLE__)

constexpr const char* kHowToRunOffscreen =
    "; to run without one, start it as QT_QPA_PLATFORM=offscreen qalcor";

bool isSet(const EnvironmentLookup& getenv, const char* name) {
    const char* value = getenv(name);
    return value != nullptr && value[0] != '\0';
}

// An abstract socket name starts with a zero byte in sun_path, hence the offset of one. The length
// given to connect counts only the bytes used, because an abstract name has no terminating zero.
// The size check keeps room for that zero byte on a filesystem path. The socket is closed at once,
// since only whether it connects matters.
bool connectUnix(const std::string& path, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    if (path.size() + offset >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const auto length =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + path.size());
    const bool ok = connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0;
    close(fd);
    return ok;
}

// A TCP connection that gives up after two seconds.
bool connectTcp(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return false;
    bool ok = false;
    // Each resolved address is tried until one connects. A non-blocking connect that reports
    // EINPROGRESS is waited on for up to 2000 ms, and SO_ERROR then tells whether it really
    // succeeded.
    for (addrinfo* a = found; a != nullptr && !ok; a = a->ai_next) {
        const int fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) continue;
        if (connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
            ok = true;
        } else if (errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            int error = 0;
            socklen_t size = sizeof error;
            ok = poll(&p, 1, 2000) == 1 &&
                 getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
        }
        close(fd);
    }
    freeaddrinfo(found);
    return ok;
}

// The value of the toolkit's option `name` ("-platform"; "--platform" too), the last given,
// or nullptr.
const std::string_view* optionValue(const std::vector<std::string_view>& arguments,
                                    std::string_view name) {
    const std::string_view* value = nullptr;
    // An option in the last place has no value and is ignored. ++i steps over the value so it is
    // never read as an option. For {"--platform", "xcb", "-platform", "offscreen"} the result is
    // "offscreen".
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        std::string_view option = arguments[i];
        if (option.size() > 2 && option.substr(0, 2) == "--") option.remove_prefix(1);
        if (option == name) value = &arguments[++i];
    }
    return value;
}

std::string cannotConnect(std::string_view display) {
    return "qalcor: cannot connect to the display '" + std::string(display) + "'" +
           kHowToRunOffscreen;
}

#endif

}  // namespace

bool displayAnswers(const std::string& name, bool wayland) {
#if defined(_WIN32) || defined(__APPLE__)
    (void)name;
    (void)wayland;
    return true;
#else
    if (wayland) {
        // An absolute Wayland name is used as it stands; otherwise it lies in XDG_RUNTIME_DIR, and
        // an unset XDG_RUNTIME_DIR means no answer.
        if (!name.empty() && name[0] == '/') return connectUnix(name, false);
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        return runtime != nullptr && connectUnix(std::string(runtime) + "/" + name, false);
    }
    // [host]:display[.screen]
    const std::size_t colon = name.rfind(':');
    // rfind takes the last colon, so a host with colons of its own keeps them.
    if (colon == std::string::npos) return false;
    const std::string host = name.substr(0, colon);
    // The display number, before any ".screen"; X's TCP port is 6000 plus it, so a number
    // past the last port names no display (atoi and the sum overflowed for huge ones).
    constexpr int kLastDisplay = 65535 - 6000;
    int number = 0;
    const char* digits = name.c_str() + colon + 1;
    const char* end = name.c_str() + name.size();
    const auto [stop, ec] = std::from_chars(digits, end, number);
    // ":1.0" gives display 1 and stops at the '.', so it is accepted. ":1x" is rejected, and so is
    // ":", which has no digits.
    if (ec != std::errc() || number < 0 || number > kLastDisplay || (stop != end && *stop != '.')) {
        return false;
    }
    if (host.empty() || host == "unix") {
        const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
        // An empty host or "unix" means the local socket: ":0" tries the abstract
        // "/tmp/.X11-unix/X0", then the file of that name.
        return connectUnix(path, true) || connectUnix(path, false);
    }
    // "host:2" connects to port 6002.
    return connectTcp(host, 6000 + number);
#endif
}

std::optional<std::string> missingDisplayMessage(const EnvironmentLookup& getenv,
                                                 const std::vector<std::string_view>& arguments,
                                                 const DisplayProbe& answers) {
#if defined(_WIN32) || defined(__APPLE__)
    (void)getenv;
    (void)arguments;
    (void)answers;
    return std::nullopt;  // the desktop is always there
#else
    // A platform named on the command line or in the environment is the toolkit's to open.
    if (const std::string_view* platform = optionValue(arguments, "-platform");
        platform != nullptr && !platform->empty()) {
        return std::nullopt;
    }
    if (isSet(getenv, "QT_QPA_PLATFORM")) return std::nullopt;
    // Wayland is tried first; if it does not answer, an X display may still do.
    if (isSet(getenv, "WAYLAND_DISPLAY") && answers(getenv("WAYLAND_DISPLAY"), true)) {
        return std::nullopt;
    }
    // "-display" names the X display in place of DISPLAY.
    const std::string_view* displayOption = optionValue(arguments, "-display");
    // A "-display" option wins over DISPLAY. If its value is empty, no X display is named and the
    // checks below decide.
    const std::string display = displayOption != nullptr   ? std::string(*displayOption)
                                : isSet(getenv, "DISPLAY") ? std::string(getenv("DISPLAY"))
                                                           : std::string();
    if (!display.empty()) {
        if (answers(display, false)) return std::nullopt;
        return cannotConnect(display);
    }
    // The Wayland name is reported only when no X display was named at all.
    if (isSet(getenv, "WAYLAND_DISPLAY")) return cannotConnect(getenv("WAYLAND_DISPLAY"));
    return std::string("qalcor: no display available (DISPLAY and WAYLAND_DISPLAY are unset)") +
           kHowToRunOffscreen;
#endif
}

}  // namespace qalcor
