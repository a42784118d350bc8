#pragma once
// Toasts: tips wait in a queue and each is shown for one 3 s turn in m_showText, with the
// toast's panel (the label's object unless told otherwise) shown while a tip is up and hidden
// when the queue has run dry. A tip comes from AddTips or from the event bus key "ShowTips"
// with a string, so any screen can raise one.

#include <any>
#include <deque>
#include <string>

#include "frame/EventType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Text;
}

namespace gyro {

class ShowTips : public platform::ComponentOf<ShowTips> {
public:
    static constexpr const char* kEventKey = kShowTipsEvent;
    static constexpr float kTurnSeconds = 3.0f;
    // More tips than this waiting: the oldest waiting one is dropped (logged).
    static constexpr std::size_t kMaxWaiting = 8;

    platform::Ref<platform::Text> m_showText;
    platform::Ref<platform::GameObject> m_panel;

    // Queues a tip; when none is up it is shown at once and the 3 s turns start from now.
    void AddTips(std::string tip);
    // The next turn: shows the next waiting tip, or hides the panel when there is none.
    void ChangeTips();
    std::size_t waiting() const { return m_showInfos.size(); }

    void start() override;
    void onDestroy() override;
    void onCloned(const platform::CloneMap& map) override;

private:
    void onTipEvent(const std::any& data);
    void showPanel(bool on);
    std::deque<std::string> m_showInfos;
    bool m_showing = false;
    bool m_listening = false;
};

}  // namespace gyro
