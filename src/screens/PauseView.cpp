/*
 * Runs the pause panel as two states, the buttons on show or the count running, told apart by
 * m_counting. show() enters the first, clickResume() the second, and update() moves between them
 * from key presses and real time until it hands control back with the main view's resume().
 * m_countLeft holds the seconds left and means something only while m_counting is true.
 */
#include "screens/PauseView.h"

#include <cmath>
#include <string>

#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/Text.h"
#include "run/MainView.h"
#include "services/AudioManager.h"

namespace gyro {

void PauseView::onCloned(const platform::CloneMap& map) {
    m_mainView = map.remap(m_mainView);
    m_buttons = map.remap(m_buttons);
    m_resumeBtn = map.remap(m_resumeBtn);
    m_countTxt = map.remap(m_countTxt);
}

void PauseView::show() {
    m_counting = false;
    m_shownFrame = platform::Time::frameCount();
    if (platform::GameObject* b = m_buttons.get()) b->setActive(true);
    if (platform::Text* t = m_countTxt.get()) t->gameObject().setActive(false);
    // Return resumes at once; the arrows reach Home.
    if (platform::Button* resume = m_resumeBtn.get()) platform::FocusNavigation::current().setFocus(&resume->gameObject());
}

void PauseView::update() {
    // The press that paused the run (this frame) is not also the one that resumes it.
    if (platform::Time::frameCount() == m_shownFrame) return;
    const platform::Input& in = platform::Input::current();
    const bool toggle = in.actionPressed(platform::Action::Pause) || in.actionPressed(platform::Action::Back);
    if (!m_counting) {
        if (toggle) clickResume();
        return;
    }
    // A press during the count goes back to the buttons through show(), which also stamps the
    // frame again. The next resume starts from the full count, not from where this one stopped.
    if (toggle) {
        show();
        return;
    }
    m_countLeft -= platform::Time::unscaledDeltaTime();
    if (m_countLeft > 0.0f) {
        showCount();
        return;
    }
    // Cleared before resuming: left set, with no time remaining, the next update() would call
    // resume() again.
    m_counting = false;
    if (MainView* view = m_mainView.get()) view->resume();
}

void PauseView::clickResume() {
    // A second call during the count would otherwise refill m_countLeft and start it over.
    if (m_counting) return;
    m_counting = true;
    m_countLeft = static_cast<float>(kCount) * kCountStepSeconds;
    if (platform::GameObject* b = m_buttons.get()) b->setActive(false);
    if (platform::Text* t = m_countTxt.get()) t->gameObject().setActive(true);
    showCount();
    AudioManager::PlayEffectAudio("ButtonTAp", false, false);
}

void PauseView::clickHome() {
    if (m_counting) return;
    if (MainView* view = m_mainView.get()) view->quitRun();
}

void PauseView::showCount() {
    // Rounding up keeps each number on screen for its whole step: 3.0 and 2.4 both show 3, 2.0
    // shows 2 and 0.1 shows 1. The lower bound of 1 keeps a zero from being drawn.
    const int shown = static_cast<int>(std::ceil(m_countLeft / kCountStepSeconds));
    if (platform::Text* t = m_countTxt.get()) t->setText(std::to_string(shown < 1 ? 1 : shown));
}

}  // namespace gyro
