/*
 * Mirrors the state of a watched replay in the bar's texts and passes the bar's buttons on to
 * ReplayWatch. start decides once whether the bar is visible; update then reads speed, pause and
 * progress anew each frame, so the click handlers need not touch the texts.
 */
#include "screens/WatchView.h"

#include <fmt/format.h>

#include "frame/LocalizedText.h"
#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "run/GameManager.h"
#include "screens/ReplayWatch.h"

namespace gyro {

void WatchView::onCloned(const platform::CloneMap& map) {
    m_bar = map.remap(m_bar);
    // Goes by pointer so that the assignment changes the members themselves and not copies.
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
    // showPlain takes finished text, whereas show takes a text key, as for the pause label below.
    if (platform::Text* t = m_speedTxt.get()) LocalizedText::showPlain(*t, fmt::format("{}x", watch.speed()));
    if (platform::Text* t = m_pauseTxt.get()) LocalizedText::show(*t, watch.paused() ? "watch.play" : "watch.pause");
    const ReplayRun* run = recorder.playingRun();
    // With no run playing, the state text keeps what it last showed.
    if (!run) return;
    std::string state;
    const RunRecorder::Verdict& v = recorder.verdict();
    // Until the verdict is in, the text counts frames, with one entry of frameDt per recorded
    // frame as the total.
    if (!v.finished) {
        state = tr("watch.progress", {{"frame", static_cast<std::int64_t>(recorder.frame())},
                                      {"frames", static_cast<std::int64_t>(run->frameDt.size())}});
    } else {
        const ReplayEvent* end = run->lastEnd();
        // A recording without an end event gets the neutral wording, since neither a pass nor a
        // loss is known.
        const char* key = !end ? "watch.over" : end->won ? "watch.overPassed" : "watch.overLost";
        state = tr(key, {{"points", gm.m_gamePoints}, {"coins", gm.m_gameScore}});
        // The outcome is not replaced but placed inside the longer text, together with the first
        // frame that differed.
        if (v.diverged)
            state = tr("watch.differs", {{"state", state}, {"frame", static_cast<std::int64_t>(v.firstDifferentFrame)}});
    }
    if (platform::Text* t = m_stateTxt.get()) LocalizedText::showPlain(*t, state);
}

void WatchView::clickWatchSpeed() { ReplayWatch::Instance().nextSpeed(); }
void WatchView::clickWatchPause() { ReplayWatch::Instance().setPaused(!ReplayWatch::Instance().paused()); }
void WatchView::clickWatchRestart() { ReplayWatch::Instance().restart(); }
void WatchView::clickWatchLeave() { ReplayWatch::Instance().leave(); }

}  // namespace gyro
