#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "game/play/LocationCatalogue.hpp"

namespace testing_support {

// A scene that holds the eleven location catalogues, filled from the content folder given (the
// build's content by default), with every error line of the run collected.
class CatalogueFixture : public testing::Test {
protected:
    explicit CatalogueFixture(std::filesystem::path content = TT_TEST_CONTENT_DIR)
        : engine({.content_dir = std::move(content), .quiet_log = true}) {
        engine.log().add_receiver(
            [this](const std::string& message, const std::string&, tt::LogType type) {
                if (type == tt::LogType::Error) {
                    errors.push_back(message);
                }
            });
        engine.register_scene("Catalogues", [this](tt::Scene& scene) {
            tt::Object& holder = scene.root().add_child("Catalogues");
            for (int location = 1; location <= 11; ++location) {
                catalogues.at(static_cast<std::size_t>(location - 1)) =
                    &holder.add<game::LocationCatalogue>(location);
            }
        });
        engine.load_scene("Catalogues");
        engine.frame(1.0 / 60.0);
    }

    game::LocationCatalogue& location(int number) {
        return *catalogues.at(static_cast<std::size_t>(number - 1));
    }

    tt::Engine engine;
    std::array<game::LocationCatalogue*, 11> catalogues{};
    std::vector<std::string> errors;
};

}  // namespace testing_support
