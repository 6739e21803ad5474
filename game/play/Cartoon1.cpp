/*
 * Fetches the picture through the current engine's resources while the cartoon is constructed.
 */
#include "game/play/Cartoon1.hpp"

#include "engine/Engine.hpp"

namespace game {

Cartoon1::Cartoon1(std::string name, std::string_view path)
    : Name(std::move(name)), Photo(tt::Engine::current().resources().picture(path)) {}

}  // namespace game
