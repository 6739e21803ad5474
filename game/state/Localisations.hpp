#pragma once

#include <string>

#include "engine/Object.hpp"

namespace game {

// The interface language: "eng" or "rus".
class Localisations : public tt::ComponentOf<Localisations> {
public:
    static inline std::string lang = "eng";
};

}  // namespace game
