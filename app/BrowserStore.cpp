/*
 * The desktop version, which does nothing, so callers need no platform check.
 */
#include "app/BrowserStore.hpp"

void keep_store_in_browser(tt::Engine&) {}
