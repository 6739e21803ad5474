#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/pictures/Picture.hpp"

namespace tt {

// Makes the pixels of the picture registered as `name`. A source runs on the picture worker
// thread (or on the main thread when a board needs its picture before the worker got to it), so
// it may use only what it captured: no game object, no engine service, no SDL video call. When it
// cannot give a picture it returns null with the reason in *why, which the main thread logs. It
// runs again whenever the picture is asked for after the cache has dropped it.
using PictureSource =
    std::function<std::shared_ptr<Picture>(const std::string& name, std::string* why)>;

// PNG or JPEG bytes held in memory (a pack's entry, say), decoded when the picture is needed.
// The bytes are shared with the caller, never copied.
PictureSource picture_bytes(std::shared_ptr<const std::vector<std::byte>> encoded);

}  // namespace tt
