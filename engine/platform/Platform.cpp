/*
 * Passes web addresses to the system and judges whether a network is there, each behind a switch:
 * addresses are only logged and recorded until real opening is turned on, and an override of zero
 * or more settles the network answer without asking the system.
 */
#include "engine/platform/Platform.hpp"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#endif

namespace tt {

void Platform::open_url(const std::string& url) {
    log_.info("open: " + url);
    opened_urls_.push_back(url);
    if (open_for_real_ && SDL_OpenURL(url.c_str()) != 0) {
        log_.warning("open: the system could not open " + url + " (" + SDL_GetError() + ")");
    }
}

bool Platform::network_reachable() const {
    if (network_override_ >= 0) {
        return network_override_ == 1;
    }
#ifdef __EMSCRIPTEN__
    // A page sees no interfaces; the browser knows whether it is online.
    return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) == 1;
#else
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        return false;
    }
    bool up = false;
    for (ifaddrs* it = list; it != nullptr; it = it->ifa_next) {
        // An interface entry can come without an address, so the pointer is tested as well as the
        // flags.
        if (it->ifa_addr != nullptr && (it->ifa_flags & IFF_UP) && (it->ifa_flags & IFF_RUNNING) &&
            !(it->ifa_flags & IFF_LOOPBACK)) {
            up = true;
            // Leaving by break, not return, lets the list reach freeifaddrs.
            break;
        }
    }
    freeifaddrs(list);
    return up;
#endif
}

}  // namespace tt
