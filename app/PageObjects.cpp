/*
 * The desktop version, which keeps no reference to the engine and has nothing to undo.
 */
#include "app/PageObjects.hpp"

ObjectsShownToPage::ObjectsShownToPage(tt::Engine&) {}

ObjectsShownToPage::~ObjectsShownToPage() = default;
