#include "engine/Engine.hpp"

int main() {
    tt::Engine engine(tt::EngineConfig{});
    engine.frame(1.0 / 60.0);
    return 0;
}
