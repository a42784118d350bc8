/*
 * Fills the panel after a win and turns a press into one way out of the run scene. show sets up
 * the buttons and the focus; after it clickNext and clickHome share m_chosen as a latch, so the
 * first accepted choice wins and later presses do nothing. Both also cancel MainView's pending
 * "backHome" call.
 */
#include "screens/CompleteView.h"

#include <string>

#include "frame/LocalizedText.h"
#include "levels/AppConst.h"
#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/GameManager.h"
#include "run/MainView.h"
#include "services/AudioManager.h"

namespace gyro {
namespace {

// The challenge after the one just won, or 0 when there is none (the last one, a custom level).
int nextChallenge(const GameManager& gm) {
    // Type kChallengeCount - 1 still leads to kChallengeCount, which itself gives 0, as do endless
    // runs (type 0).
    if (gm.m_custom || gm.m_gameTp < 1 || gm.m_gameTp >= AppConst::kChallengeCount) return 0;
    return gm.m_gameTp + 1;
}

}  // namespace

void CompleteView::onCloned(const platform::CloneMap& map) {
    m_mainView = map.remap(m_mainView);
    m_levelTxt = map.remap(m_levelTxt);
    m_nextBtn = map.remap(m_nextBtn);
    m_homeBtn = map.remap(m_homeBtn);
    m_card = map.remap(m_card);
}

void CompleteView::show() {
    // Cleared on each show, or a choice made earlier would block both buttons.
    m_chosen = false;
    const GameManager& gm = GameManager::Instance();
    gameObject().setActive(true);
    if (platform::Text* t = m_levelTxt.get()) {
        if (gm.m_custom)
            LocalizedText::showPlain(*t, gm.m_custom->levelName);
        else
            LocalizedText::show(*t, "complete.challenge", {{"number", gm.m_gameTp}});
    }
    platform::Button* next = m_nextBtn.get();
    // Set before the focus is chosen, because the choice below reads activeSelf.
    if (next) next->gameObject().setActive(nextChallenge(gm) != 0);
    // Return takes the way on: Next when there is one, else Home.
    platform::Button* first = next && next->gameObject().activeSelf() ? next : m_homeBtn.get();
    if (first) platform::FocusNavigation::current().setFocus(&first->gameObject());
}

void CompleteView::update() {
    if (platform::Input::current().actionPressed(platform::Action::Back)) clickHome();
}

void CompleteView::clickNext() {
    const int next = nextChallenge(GameManager::Instance());
    // A refused press returns before the latch is set, so Home still works.
    if (m_chosen || next == 0) return;
    m_chosen = true;
    // Left pending, this call could still send the player home after the next challenge was
    // chosen.
    if (MainView* view = m_mainView.get()) view->cancelInvoke("backHome");
    AudioManager::PlayEffectAudio("ButtonTAp", false, false);
    GameManager::Instance().initGame(next);
}

void CompleteView::clickHome() {
    if (m_chosen) return;
    m_chosen = true;
    AudioManager::PlayEffectAudio("ButtonTAp", false, false);
    if (MainView* view = m_mainView.get()) {
        // The delayed call is dropped before the direct one, so going home happens once.
        view->cancelInvoke("backHome");
        view->backHome();
    }
}

}  // namespace gyro
