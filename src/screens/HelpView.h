#pragma once
// The help panel: pages with one dot each; the lit dot marks the page shown. The scene's
// paging control reports page changes through onChangePage.

#include <cstdint>
#include <vector>

#include "frame/ViewBase.h"
#include "platform/core/Object.h"

namespace platform {
class Image;
}

namespace gyro {

class HelpView : public ViewBase<HelpView> {
public:
    static constexpr const char* kDotOff = "Texture/UI/Help/point_1";
    static constexpr const char* kDotOn = "Texture/UI/Help/point_2";

    // One dot per page, in page order.
    std::vector<platform::Ref<platform::Image>> m_Point;

    // Lights the dot of `index`; an index outside the dots lights none.
    void onChangePage(std::int32_t index);
    // Frees the whole panel that holds the view.
    void ClickBack();

    void onCloned(const platform::CloneMap& map) override;
};

}  // namespace gyro
