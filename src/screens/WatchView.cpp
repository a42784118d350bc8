#include "screens/WatchView.h"

#include <fmt/format.h>

#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "run/GameManager.h"
#include "screens/ReplayWatch.h"

namespace gyro {

void WatchView::onCloned(const platform::CloneMap& map) {
    m_bar = map.remap(m_bar);
    for (auto* ref : {&m_speedTxt, &m_pauseTxt, &m_stateTxt}) *ref = map.remap(*ref);
}

void WatchView::start() {
    if (platform::GameObject* bar = m_bar.get()) bar->setActive(ReplayWatch::Instance().watching());
}

void WatchView::update() {
    ReplayWatch& watch = ReplayWatch::Instance();
    if (!watch.watching()) return;
    GameManager& gm = GameManager::Instance();
    const RunRecorder& recorder = gm.m_recorder;
    if (platform::Text* t = m_speedTxt.get()) t->setText(fmt::format("{}x", watch.speed()));
    if (platform::Text* t = m_pauseTxt.get()) t->setText(watch.paused() ? "PLAY" : "PAUSE");
    const ReplayRun* run = recorder.playingRun();
    if (!run) return;
    std::string state;
    const RunRecorder::Verdict& v = recorder.verdict();
    if (!v.finished) {
        state = fmt::format("REPLAY  {} / {}", recorder.frame(), run->frameDt.size());
    } else {
        const ReplayEvent* end = run->lastEnd();
        state = fmt::format("REPLAY OVER: {} points, {} coins{}", gm.m_gamePoints, gm.m_gameScore,
                            end ? (end->won ? ", passed" : ", lost") : "");
        if (v.diverged) state += fmt::format(" (differs from the recording at frame {})", v.firstDifferentFrame);
    }
    if (platform::Text* t = m_stateTxt.get()) t->setText(state);
}

void WatchView::clickWatchSpeed() { ReplayWatch::Instance().nextSpeed(); }
void WatchView::clickWatchPause() { ReplayWatch::Instance().setPaused(!ReplayWatch::Instance().paused()); }
void WatchView::clickWatchRestart() { ReplayWatch::Instance().restart(); }
void WatchView::clickWatchLeave() { ReplayWatch::Instance().leave(); }

}  // namespace gyro
