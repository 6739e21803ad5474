#pragma once

#include <string>

#include "engine/core/Object.hpp"
#include "game/packs/AssetsDownload.hpp"
#include "game/scene/ToastTexts.hpp"
#include "game/state/GameSession.hpp"
#include "game/state/Language.hpp"
#include "game/state/Texts.hpp"

namespace game {

// Under the download popup's "Error", why the download failed: no answer or a broken one, an
// answer the server refused with, or an answer that is no location pack.
class DownloadFailureWords : public tt::ComponentOf<DownloadFailureWords> {
public:
    AssetsDownload* download = nullptr;

    void update() override {
        if (download == nullptr || download->t_load == nullptr ||
            download->text_loaded == nullptr ||
            download->t_load->text != text(TextKey::download_error)) {
            return;
        }
        const auto& request =
            download->pack(GameSession::of(object()).assets_download.curr_loc_num).request;
        if (!request || !request->finished()) {
            return;
        }
        using toast_texts::DownloadFailure;
        const DownloadFailure why = request->succeeded()       ? DownloadFailure::NotAPack
                                    : request->status() >= 300 ? DownloadFailure::ServerRefused
                                                               : DownloadFailure::NoConnection;
        std::string words = toast_texts::download_failure(why, current_language());
        if (download->text_loaded->text != words) {
            download->text_loaded->text = std::move(words);
        }
    }
};

}  // namespace game
