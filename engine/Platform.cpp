/*
 * Opens links through SDL and judges from the system's network interfaces whether a connection
 * looks possible.
 */
#include "engine/Platform.hpp"

#include <SDL.h>
#include <ifaddrs.h>
#include <net/if.h>

namespace tt {

void Platform::open_url(const std::string& url) {
    log_.info("open: " + url);
    opened_urls_.push_back(url);
    if (open_for_real_ && SDL_OpenURL(url.c_str()) != 0) {
        log_.warning("open: the system could not open " + url + " (" + SDL_GetError() + ")");
    }
}

bool Platform::network_reachable() const {
    // A negative override means none is set; 1 reports reachable and 0 unreachable without asking
    // the system.
    if (network_override_ >= 0) {
        return network_override_ == 1;
    }
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return false;
    }
    bool up = false;
    for (ifaddrs* it = list; it != nullptr; it = it->ifa_next) {
        // Loopback runs even on an offline machine, so counting it would always report a network.
        if (it->ifa_addr != nullptr && (it->ifa_flags & IFF_UP) && (it->ifa_flags & IFF_RUNNING) &&
            !(it->ifa_flags & IFF_LOOPBACK)) {
            up = true;
            break;
        }
    }
    freeifaddrs(list);
    return up;
}

}  // namespace tt
