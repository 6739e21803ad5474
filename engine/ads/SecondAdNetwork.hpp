#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tt {

// The second ad network as the game sees its SDK: started with a game id, its videos are named
// placements that are loaded and then shown. Each call names a listener, which hears of the
// outcome on the main thread in a later frame; a listener that is gone by then hears nothing.

enum class SecondNetworkError {
    Internal,
    InvalidArgument,
    NotInitialized,
    NoFill,
    NotReady,
    Timeout
};
std::string_view error_kind_name(SecondNetworkError kind);

// How a shown video ended.
enum class ShowCompletion { Skipped, Completed, Unknown };

class SecondAdNetworkListener {
public:
    virtual ~SecondAdNetworkListener() = default;
    virtual void on_initialization_complete() = 0;
    virtual void on_initialization_failed(SecondNetworkError kind, const std::string& message) = 0;
    virtual void on_ad_loaded(const std::string& placement) = 0;
    virtual void on_ad_failed_to_load(const std::string& placement, SecondNetworkError kind,
                                      const std::string& message) = 0;
    virtual void on_show_start(const std::string& placement) = 0;
    virtual void on_show_failure(const std::string& placement, SecondNetworkError kind,
                                 const std::string& message) = 0;
    virtual void on_show_click(const std::string& placement) = 0;
    virtual void on_show_complete(const std::string& placement, ShowCompletion state) = 0;
};

class SecondAdNetwork {
public:
    using Listener = std::weak_ptr<SecondAdNetworkListener>;

    virtual ~SecondAdNetwork() = default;
    virtual void initialize(const std::string& game_id, bool test_mode, Listener listener) = 0;
    virtual void load(const std::string& placement, Listener listener) = 0;
    virtual void show(const std::string& placement, Listener listener) = 0;
};

}  // namespace tt
