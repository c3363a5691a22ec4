#include "session_bus.h"

#include <cstdlib>

namespace qalcor {

std::optional<std::pair<std::string, std::string>> sessionBusSetting(
    const std::function<const char*(const char*)>& getenv) {
    const char* address = getenv("DBUS_SESSION_BUS_ADDRESS");
    // An empty address is no address: D-Bus autolaunches then too.
    if (address != nullptr && *address != '\0') return std::nullopt;
    return std::make_pair(std::string("DBUS_SESSION_BUS_ADDRESS"), std::string(kNoSessionBus));
}

void preventBusAutolaunch() {
#if defined(__unix__)
    // Only where D-Bus is the desktop's bus; elsewhere nothing autolaunches.
    const auto setting = sessionBusSetting(
        [](const char* name) { return static_cast<const char*>(std::getenv(name)); });
    if (setting) setenv(setting->first.c_str(), setting->second.c_str(), 1);
#endif
}

}  // namespace qalcor
