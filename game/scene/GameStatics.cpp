/*
 * Writes start values straight into single static flags and pointers, and leaves classes that
 * provide a reset_statics to clear themselves. The language goes back to English through the
 * reference that current_language returns. Nothing here finds statics by itself: a new one has to
 * be added by hand, either to this list or to its class's reset_statics.
 */
#include "game/scene/GameStatics.hpp"

#include "game/diagnostics/Logger.hpp"
#include "game/hints/Podskazki.hpp"
#include "game/packs/AssetsDownload.hpp"
#include "game/payout/payoutscripts.hpp"
#include "game/play/FirstGameScreen.hpp"
#include "game/play/GridAnim.hpp"
#include "game/play/Zatemnenie.hpp"
#include "game/progress/DayCalculator.hpp"
#include "game/progress/RestartLocations.hpp"
#include "game/progress/WinPopUp.hpp"
#include "game/progress/WinTable.hpp"
#include "game/screens/Button_Block.hpp"
#include "game/state/GlobalScript.hpp"
#include "game/state/Language.hpp"
#include "game/state/PendingBookings.hpp"

namespace game {

void reset_game_statics() {
    Button_Block::block = false;
    WinPopUp::reset_statics();
    WinTable::win_start = false;
    current_language() = Language::English;
    Logger::reset_statics();
    GlobalScript::reset_statics();
    PendingBookings::reset_statics();
    FirstGameScreen::instace = nullptr;
    Podskazki::instance = nullptr;
    HintLists::panel = nullptr;
    GridAnim::start_anim = false;
    GridAnim::active = false;
    Zatemnenie::exit_anim = false;
    RestartLocations::end_loc = false;
    DayCalculator::reset_statics();
    AssetsDownload::reset_statics();
    payoutscripts::reset_statics();
}

}  // namespace game
