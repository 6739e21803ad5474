#pragma once

namespace tt {

class Engine;
class ScriptRunner;

// Script lines that choose what the demo ad networks and consent SDK do, and end the video on
// show: "ads first|second ready|fail", "ad-watch", "ad-close", "consent OUTCOME".
void add_demo_ad_commands(ScriptRunner& runner, Engine& engine);

}  // namespace tt
