/*
 * Downloads pictures by address, decodes them as PNG and hands the sprites to UI images, keeping
 * each sprite in a numbered slot. A request is answered from a slot, joins a running download, or
 * starts a routine that polls once per frame and then fills the next slot. The hash map leads to
 * the slot number, which indexes both the sprite and address tables. Pictures on disk take a
 * separate path that uses no slot.
 */
#include "util/WeChatImageDownload.h"

#include <filesystem>

#include "platform/bundle/PngTexture.h"
#include "platform/core/AppFolders.h"
#include "platform/core/GameObject.h"
#include "platform/core/Utf8.h"
#include "platform/core/World.h"
#include "platform/fetch/UrlFetch.h"
#include "platform/log/Log.h"

namespace gyro {
namespace {

// Appends the UTF-16 units of a UTF-8 text to the hash (each ill-formed sequence counts as U+FFFD).
std::int32_t hashUtf16(const std::string& s) {
    // Unsigned, so overflow wraps by definition. "ab" gives 97 * 31 + 98 = 3105.
    std::uint32_t h = 0;
    auto add = [&h](std::uint32_t unit) { h = h * 31u + unit; };
    for (std::size_t i = 0; i < s.size();) {
        std::uint32_t c = platform::Utf8::next(s, i);
        // Code points past 16 bits count as a surrogate pair: U+1F600 leaves 0xF600, which adds
        // 0xD83D and then 0xDE00.
        if (c >= 0x10000) {
            c -= 0x10000;
            add(0xD800 + (c >> 10));
            add(0xDC00 + (c & 0x3FF));
        } else {
            add(c);
        }
    }
    return static_cast<std::int32_t>(h);
}

}  // namespace

std::int32_t WeChatImageDownload::HashCode(const std::string& text) { return hashUtf16(text); }

// Returns null without a current world. An object already due for destruction is passed over and a
// new one made, which is kept across scene switches.
WeChatImageDownload* WeChatImageDownload::Instance() {
    platform::World* world = platform::World::current();
    if (!world) return nullptr;
    if (platform::GameObject* found = world->find("WeChatImageDownload"))
        if (auto* c = found->getComponent<WeChatImageDownload>(); c && !found->destroyPending()) return c;
    platform::GameObject* object = world->createObject("WeChatImageDownload");
    object->setKeptAcrossSwitches(true);
    auto* c = object->addComponent<WeChatImageDownload>();
    c->Init();
    return c;
}

// Empties the tables and makes the cache folder; a folder failure is only logged. spriteCnt is
// static, so it must be reset together with the tables it indexes.
bool WeChatImageDownload::Init() {
    m_path = platform::AppFolders::persistentDataPath() + "/ImageCache/";
    std::error_code ec;
    std::filesystem::create_directories(m_path, ec);
    if (ec) platform::log::errorf("Image cache folder {} cannot be made: {}", m_path, ec.message());
    wxPic.assign(kSlots, nullptr);
    m_slotUrl.assign(kSlots, "");
    spriteCnt = 0;
    code2PicID.clear();
    m_pending.clear();
    return true;
}

// Null when the bytes cannot be decoded; otherwise the sprite covers the whole texture.
std::shared_ptr<platform::Sprite> WeChatImageDownload::spriteOf(const std::string& bytes, const std::string& source) {
    auto texture = platform::PngTexture::decode(bytes, source);
    if (!texture) return nullptr;
    return std::make_shared<platform::Sprite>(
        texture, platform::Rect{0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())},
        glm::vec2{0.0f, 0.0f});
}

void WeChatImageDownload::SetAsyncImage(const std::string& url, platform::Image* image) {
    const std::int32_t code = HashCode(url);
    // Two addresses can share a hash, so the slot's own address must match too.
    if (auto it = code2PicID.find(code); it != code2PicID.end() && m_slotUrl[static_cast<std::size_t>(it->second)] == url) {
        if (image) image->setSprite(wxPic[static_cast<std::size_t>(it->second)]);
        return;
    }
    if (auto pending = m_pending.find(code); pending != m_pending.end()) {
        pending->second.emplace_back(image);
        return;
    }
    // With 50 sprites kept and 4 on their way the limit of 54 is reached: a new address is dropped
    // and the image stays unchanged.
    if (spriteCnt + static_cast<int>(m_pending.size()) >= kMaxKept) return;
    // The entry reserves the slot, so it must exist before the routine starts.
    m_pending[code].emplace_back(image);
    startRoutine(download(url, code));
}

// Takes the address by value, because the routine outlives the call that started it.
platform::Routine WeChatImageDownload::download(std::string url, std::int32_t code) {
    auto fetch = platform::UrlFetch::start(url);
    while (!fetch->isDone()) co_await platform::nextFrame();
    // The list is taken and the entry erased before the result is looked at, so a failed download
    // gives its reservation back and a later request can try again.
    std::vector<platform::Ref<platform::Image>> waiting = std::move(m_pending[code]);
    m_pending.erase(code);
    std::shared_ptr<platform::Sprite> sprite;
    if (!fetch->error().empty())
        platform::log::warnf("Picture {} not downloaded ({}); the image keeps its picture", url, fetch->error());
    else
        sprite = spriteOf(fetch->bytes(), url);
    if (!sprite) co_return;
    if (spriteCnt >= kSlots) co_return;  // cannot happen while slots are reserved; never overrun
    const int slot = spriteCnt++;
    wxPic[static_cast<std::size_t>(slot)] = sprite;
    m_slotUrl[static_cast<std::size_t>(slot)] = url;
    code2PicID[code] = slot;
    // Images destroyed during the wait yield null and are skipped.
    for (auto& ref : waiting)
        if (platform::Image* image = ref.get()) image->setSprite(sprite);
}

void WeChatImageDownload::LoadLocalImage(const std::string& url, platform::Image* image) { startRoutine(loadLocal(url, image)); }

// The file is named by the decimal hash of the address, inside the cache folder.
platform::Routine WeChatImageDownload::loadLocal(std::string url, platform::Ref<platform::Image> image) {
    const std::string file = m_path + std::to_string(HashCode(url));
    auto fetch = platform::UrlFetch::start("file://" + file);
    while (!fetch->isDone()) co_await platform::nextFrame();
    if (!fetch->error().empty()) {
        platform::log::warnf("Cached picture {} not read ({})", file, fetch->error());
        co_return;
    }
    auto sprite = spriteOf(fetch->bytes(), file);
    // The image is tested only now because it may have gone during the wait.
    if (sprite && image) image->setSprite(sprite);
}

}  // namespace gyro
