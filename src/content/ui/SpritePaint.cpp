/*
 * Makes a sprite spanning a whole texture, moving the caller's shared pointer along.
 */
#include "content/ui/SpritePaint.h"

#include <utility>

#include "platform/render/Sprite.h"

namespace gyro::content {

std::shared_ptr<platform::Sprite> sprite(std::shared_ptr<platform::Texture> texture) {
    return platform::Sprite::whole(std::move(texture));
}

}  // namespace gyro::content
