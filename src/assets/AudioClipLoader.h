#pragma once
// Sound clips: from their bundle when the asset list knows the path, else built in, at once.

#include <string>

#include "assets/LoadRequests.h"

namespace Engine {

class AudioClipLoader {
public:
    static void LoadAudioClip(const std::string& path, LoadOverCall callback, std::any data = {});
};

}  // namespace Engine
