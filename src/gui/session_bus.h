#pragma once
// Qt's accessibility layer on Linux asks the D-Bus session bus for the screen reader's bus.
// Where no session bus runs, D-Bus "autolaunches" one (dbus-launch starts a dbus-daemon
// for the X display) that outlives the program. The calculator turns that off: without a
// session bus there is no screen reader to reach either. AT_SPI_BUS_ADDRESS, where set,
// still names the accessibility bus directly.
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace qalcor {

// The address D-Bus gets where it would autolaunch a bus: no transport it knows, so the
// connection fails at once and nothing is started.
inline constexpr const char* kNoSessionBus = "disabled:";

// The environment variable to set before the application starts, or nothing where a
// session bus is named. `getenv` reads a variable (nullptr when unset).
std::optional<std::pair<std::string, std::string>> sessionBusSetting(
    const std::function<const char*(const char*)>& getenv);

// Applies sessionBusSetting to this process's environment.
void preventBusAutolaunch();

}  // namespace qalcor
