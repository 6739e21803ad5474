#pragma once

namespace tt {
class Engine;
}

// In a browser page, while this lives, window.toontiles.objects() gives the live object trees as
// --list-objects prints them, so that the page's tests find where a finger must touch (a tile,
// a button) and touch there as a player does. On the desktop it does nothing.
class ObjectsShownToPage {
public:
    explicit ObjectsShownToPage(tt::Engine& engine);
    ~ObjectsShownToPage();
    ObjectsShownToPage(const ObjectsShownToPage&) = delete;
    ObjectsShownToPage& operator=(const ObjectsShownToPage&) = delete;
};
