#pragma once
// Larger menu texts while the option is on: every label under the object grows by
// Accessibility::kLargerTextScale, or as far toward that as its rectangle holds it on one line.
// Labels made later (cells of a list) grow as they appear, and a label given a new text is
// fitted again. A label that does not fit its rectangle on one line even at its own size (a
// paragraph that wraps) keeps its size. Off, each label gets back its own size.

#include <string>
#include <unordered_map>

#include "platform/core/Object.h"
#include "ui/AccessibilityStyle.h"

namespace platform {
class Text;
}  // namespace platform

namespace gyro {

class LargerText : public platform::ComponentOf<LargerText, AccessibilityStyle> {
public:
    void lateUpdate() override;
    void onCloned(const platform::CloneMap& map) override;

    // The largest size from `size` up to `size` x `scale` at which the text fits its
    // rectangle on one line; `size` itself when it does not fit even there.
    static int fittingSize(platform::Text& text, int size, float scale);

protected:
    void restyle() override;

private:
    struct Sized {
        platform::Ref<platform::Text> text;
        int own;  // the size the label had before it grew
        int shown;
        std::string fittedTo;
    };
    void growNew();

    bool m_on = false;
    std::unordered_map<const platform::Text*, Sized> m_sized;
};

}  // namespace gyro
