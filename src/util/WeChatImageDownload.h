#pragma once
// Pictures from web addresses shown in UI images: each address is downloaded once and its
// sprite kept in a table of 55 slots for the life of the process. Lives on a kept scene
// object "WeChatImageDownload" in the current world; downloads step once per frame.
//
// A slot is reserved when a download starts, so downloads running together never take more
// slots than the table holds; requests for an address already on its way wait for that
// download instead of starting another. A failed download leaves the image as it was.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

namespace gyro {

class WeChatImageDownload : public platform::ComponentOf<WeChatImageDownload> {
public:
    static constexpr int kSlots = 55;
    // New downloads start only while fewer than this many sprites are kept or coming.
    static constexpr int kMaxKept = 54;

    static WeChatImageDownload* Instance();
    static WeChatImageDownload* GetInstance() { return Instance(); }

    bool Init();
    void SetAsyncImage(const std::string& url, platform::Image* image);
    void LoadLocalImage(const std::string& url, platform::Image* image);

    // The address text's hash code (31-polynomial over its UTF-16 units, 32-bit).
    static std::int32_t HashCode(const std::string& text);
    const std::string& path() const { return m_path; }
    int pendingCount() const { return static_cast<int>(m_pending.size()); }

    std::vector<std::shared_ptr<platform::Sprite>> wxPic;
    static inline std::int32_t spriteCnt = 0;
    std::map<std::int32_t, int> code2PicID;

private:
    platform::Routine download(std::string url, std::int32_t code);
    platform::Routine loadLocal(std::string url, platform::Ref<platform::Image> image);
    static std::shared_ptr<platform::Sprite> spriteOf(const std::string& bytes, const std::string& source);

    std::string m_path;
    // Address hash -> images waiting for its download.
    std::map<std::int32_t, std::vector<platform::Ref<platform::Image>>> m_pending;
    std::vector<std::string> m_slotUrl;  // the address each slot was filled from
};

}  // namespace gyro
