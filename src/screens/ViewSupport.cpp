/*
 * Gives the screen views null-tolerant and range-tolerant forms of common steps, so that a missing
 * object, picture or list entry does not stop a screen. The Ref overloads unwrap the reference and
 * pass it to the pointer forms, which hold the checks.
 */
#include "screens/ViewSupport.h"

#include "frame/ResourcesLoad.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

namespace gyro {

void setShown(platform::GameObject* o, bool on) {
    if (o) o->setActive(on);
}

void setShown(const platform::Ref<platform::GameObject>& o, bool on) { setShown(o.get(), on); }

std::shared_ptr<platform::Sprite> loadPicture(const std::string& path, std::string_view owner) {
    auto s = ResourcesLoad::Load<platform::Sprite>(path);
    if (!s) platform::log::warnf("{} picture '{}' is missing", owner, path);
    return s;
}

void setPicture(platform::Image* image, const std::string& path, std::string_view owner) {
    if (!image) return;
    if (auto s = loadPicture(path, owner)) image->setSprite(std::move(s));
}

void setPicture(const platform::Ref<platform::Image>& image, const std::string& path, std::string_view owner) {
    setPicture(image.get(), path, owner);
}

// For the list {0, 1}, n = 1 gives 1, while n = -1 and n = 2 both give 0, the same as an entry not
// owned.
std::int32_t flagAt(const std::vector<std::int32_t>& list, std::int32_t n) {
    return n >= 0 && static_cast<std::size_t>(n) < list.size() ? list[static_cast<std::size_t>(n)] : 0;
}

void clearChildren(platform::GameObject* grid) {
    if (!grid) return;
    // Walks a copy, because destroying a child alters the parent's own list during the loop.
    const std::vector<platform::Transform*> children = grid->transform().children();
    for (platform::Transform* c : children) platform::destroyImmediate(&c->gameObject());
}

}  // namespace gyro
