#include "game/scene/LocationCompleteCard.hpp"

#include <cstdint>
#include <limits>
#include <string>

#include "engine/Engine.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/Animator.hpp"
#include "game/progress/RestartLocations.hpp"
#include "game/scene/Widgets.hpp"
#include "game/state/GameSession.hpp"
#include "game/state/Locations.hpp"
#include "game/state/Sounds.hpp"
#include "game/state/StoreKeys.hpp"
#include "game/state/Texts.hpp"

namespace game {

namespace {
// Any tap closes the card, wherever it lands: the engine counts the pointer's downs as it routes
// them, and no scene holds that count.
std::uint64_t pointer_downs() {
    return tt::Engine::current().pointer_downs();
}
}  // namespace

void LocationCompleteCard::update() {
    const GameSession& session = GameSession::of(object());
    // A restarted location can end again.
    if (shown_ != 0 && session.store().get_int(keys::complited(shown_)) != 1) {
        shown_ = 0;
    }
    // The end is signalled again when the last star lands after the OK: one card an end.
    const bool ending = session.restart_locations.end_loc;
    if (ending && ended_ == 0 && session.global_script.curr_loc != shown_) {
        ended_ = session.global_script.curr_loc;
    }
    // The list asked for by the end is on show and no longer asked for.
    if (ended_ != 0 && !ending && list != nullptr && list->active_in_hierarchy()) {
        show(ended_);
        shown_ = ended_;
        ended_ = 0;
    }
    if (card != nullptr && card->active_self() &&
        (session.clock().time() >= close_at_ || pointer_downs() != downs_at_show_)) {
        close();
    }
}

void LocationCompleteCard::show(int loc) {
    if (card == nullptr || !locations::valid(loc)) {
        return;
    }
    heading->text = text(TextKey::location_complete);
    name->text = text(location_name(loc));
    // A location ends when its stars reach its questions, the last star perhaps still flying
    // to the counter when the card shows.
    const std::string all = std::to_string(RestartLocations::completion_target(loc));
    stars->text = "★ " + all + "/" + all;
    card->set_active(true);
    card->get<tt::Animator>()->set_bool("start", true);
    card->takes_input = false;  // opening the popup lets it take taps
    const GameSession& session = GameSession::of(object());
    close_at_ = session.clock().time() + seconds;
    downs_at_show_ = pointer_downs();
    session.audio().play(sounds::location_complete);
}

void LocationCompleteCard::close() {
    if (card != nullptr && card->active_self()) {
        close_at_ = std::numeric_limits<double>::infinity();
        widgets::close_popup(*card);
    }
}

}  // namespace game
