#pragma once
// The key bindings page over the settings: each action with its keys and pad buttons, a Set
// button (the next press replaces the action's keys, or its pad buttons for a pad button) and
// an Add button (the next press is added), and Reset to defaults. A binding another action of
// the same context holds is refused, naming that action.
//
// While a press is awaited nothing else reads input actions. Escape and the pad's B are
// bindable too, so they follow one rule: a tap cancels the capture, holding for
// kHoldToBindSeconds binds them. A pointer press anywhere cancels as well.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "frame/ViewBase.h"
#include "platform/core/Object.h"
#include "platform/input/KeyBindings.h"

namespace platform {
class Text;
}

namespace gyro {

class KeyBindingsView : public ViewBase<KeyBindingsView> {
public:
    static constexpr float kHoldToBindSeconds = 1.0f;

    // One text per row of KeyBindings::rebindables(), in that order.
    std::vector<platform::Ref<platform::Text>> m_keyTxts;
    // The prompt while capturing, then what happened.
    platform::Ref<platform::Text> m_tipTxt;

    // The label a player reads for each rebindable action, and its text key.
    static std::string actionLabel(std::size_t rebindable);
    static std::string actionKey(std::size_t rebindable);

    void clickSet(std::size_t row) { beginCapture(row, false); }
    void clickAdd(std::size_t row) { beginCapture(row, true); }
    void clickReset();
    void clickBack();
    bool capturing() const { return m_row.has_value(); }

    void onEnable() override;
    void onDisable() override;
    void update() override;
    void onCloned(const platform::CloneMap& map) override;

private:
    void beginCapture(std::size_t row, bool add);
    // A tip is made in the language shown, and made again when the language changes.
    using Tip = std::function<std::string()>;
    void endCapture(Tip tip);
    void offer(platform::KeyBindings::Trigger t);
    void showRows();
    void setTip(Tip tip);

    std::optional<std::size_t> m_row;
    bool m_add = false;
    std::uint64_t m_startFrame = 0;
    // Escape or the pad's B, held down since the capture saw it go down.
    std::optional<platform::KeyBindings::Trigger> m_holding;
    float m_heldFor = 0.0f;
    Tip m_tip;
    std::uint64_t m_textsShown = 0;  // the texts' revision the tip was written at
};

}  // namespace gyro
