#include <emscripten.h>

#include <sstream>
#include <string>

#include "app/ExitReport.hpp"
#include "app/PageObjects.hpp"

namespace {

tt::Engine* shown_engine = nullptr;

}  // namespace

// The text stays valid until the next call; the page copies it out at once. Empty once the
// game has ended.
extern "C" EMSCRIPTEN_KEEPALIVE const char* toontiles_object_tree() {
    static std::string tree;
    std::ostringstream out;
    if (shown_engine != nullptr) {
        print_object_tree(*shown_engine, out);
    }
    tree = out.str();
    return tree.c_str();
}

ObjectsShownToPage::ObjectsShownToPage(tt::Engine& engine) {
    shown_engine = &engine;
}

ObjectsShownToPage::~ObjectsShownToPage() {
    shown_engine = nullptr;
}
