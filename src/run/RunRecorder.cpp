/*
 * Records a run frame by frame, or checks a replayed run against its recording. beginRun picks the
 * mode by whether play has set a run, so play has to come before it. While recording, frameDone
 * appends the frame and the note methods add events; while playing, frameDone only advances the
 * position and noteOutcome compares. An end marks the run as due, and the next frameDone, or
 * endRun, publishes it to the session file and the store.
 */
#include "run/RunRecorder.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "run/ReplayCodec.h"
#include "run/ReplayStore.h"

namespace gyro {
namespace {

bool isOutcome(ReplayEventKind k) { return !RunRecorder::isInput(k); }

// Leaves at least `room` free places, at least doubling the capacity when it grows. With capacity
// 100, size 95 and room 10, it reserves max(200, 105) = 200.
template <class V>
void keepRoom(V& v, std::size_t room) {
    if (v.capacity() - v.size() >= room) return;
    v.reserve(std::max(2 * v.capacity(), v.size() + room));
}

std::string describe(const ReplayEvent& e) {
    switch (e.kind) {
        case ReplayEventKind::Point: return fmt::format("a point at frame {}", e.frame);
        case ReplayEventKind::Coin: return fmt::format("a coin at frame {}", e.frame);
        case ReplayEventKind::End:
            return fmt::format("the end at frame {} ({}, {} points, {} coins)", e.frame, e.won ? "won" : "lost", e.points,
                               e.coins);
        default: return fmt::format("an event at frame {}", e.frame);
    }
}

}  // namespace

// Starts an empty session and drops the runs gathered so far. The game version is copied now, so
// it must be set beforehand.
void RunRecorder::setSessionFile(std::string path) {
    m_sessionPath = std::move(path);
    m_session = {};
    m_session.gameVersion = s_gameVersion;
    m_sessionIndex.reset();
}

void RunRecorder::play(ReplayRun run) {
    m_play = std::move(run);
    m_verdict = {};
    m_nextOutcome = 0;
    m_held = false;
    m_begun = false;
    m_frame = 0;
}

void RunRecorder::stopPlaying() {
    m_play.reset();
    m_held = false;
}

void RunRecorder::beginRun(ReplayRun header, double fixedPhase) {
    m_frame = 0;
    // No real frame count matches this, so events ahead of the first update count as before it, at
    // frame 0.
    m_updatedAtFrameCount = UINT64_MAX;
    m_publishDue = false;
    m_keepName.clear();
    m_keptPath.clear();
    if (m_play) {
        m_verdict = {};
        m_nextOutcome = 0;
        m_recording = false;
        m_begun = true;
        // Without frames there is nothing to wait for, so the verdict is settled at once.
        if (m_play->frameDt.empty()) finishPlayback();
        return;
    }
    m_run = std::move(header);
    m_run.fixedPhase = fixedPhase;
    m_recording = true;
    m_sessionIndex.reset();
    makeRoom();
}

// Grows the lists here so that the appends during frames need not reallocate while the room lasts.
void RunRecorder::makeRoom() {
    if (!m_recording) return;
    keepRoom(m_run.frameDt, kRoomFrames);
    keepRoom(m_run.turns, kRoomFrames);
    keepRoom(m_run.events, kRoomEvents);
}

float RunRecorder::turnOfFrame() const {
    if (!m_play || m_frame >= m_play->turns.size()) return 0.0f;
    return m_play->turns[m_frame];
}

// frameDone has already advanced m_frame by the time a late event arrives. Once frame 7 is
// recorded m_frame is 8: an event in the same engine frame gets 7 and AfterUpdate, one before the
// next update gets 8 and BeforeUpdate.
std::uint32_t RunRecorder::eventFrame(ReplayPhase& phase) const {
    const bool updated = m_updatedAtFrameCount == platform::Time::frameCount();
    phase = updated ? ReplayPhase::AfterUpdate : ReplayPhase::BeforeUpdate;
    return updated ? m_frame - 1 : m_frame;
}

void RunRecorder::frameDone(float scaledDt, float turn) {
    if (m_play) {
        // A held playback stays on its frame, so the recorded turns remain in step with the game.
        if (m_held || m_verdict.finished) return;
        ++m_frame;
        if (m_frame >= m_play->frameDt.size()) finishPlayback();
        return;
    }
    if (!m_recording) return;
    m_run.frameDt.push_back(scaledDt);
    m_run.turns.push_back(turn);
    ++m_frame;
    m_updatedAtFrameCount = platform::Time::frameCount();
    if (m_publishDue) {
        m_publishDue = false;
        publish();
    }
}

void RunRecorder::noteInput(ReplayEventKind kind) {
    if (!m_recording) return;
    ReplayEvent e;
    e.kind = kind;
    e.frame = eventFrame(e.phase);
    m_run.events.push_back(e);
}

void RunRecorder::noteOutcome(ReplayEventKind kind, bool won, std::int32_t points, std::int32_t coins) {
    ReplayEvent e;
    e.kind = kind;
    e.won = won;
    e.points = points;
    e.coins = coins;
    if (m_play) {
        if (m_verdict.finished) return;
        e.frame = m_frame;
        compare(e);
        return;
    }
    if (!m_recording) return;
    e.frame = eventFrame(e.phase);
    m_run.events.push_back(e);
    // The frame of the end is complete once its update has run; the run is written then.
    if (kind == ReplayEventKind::End) m_publishDue = true;
}

void RunRecorder::compare(const ReplayEvent& seen) {
    // Only the first difference is reported, since what follows it is usually its result.
    if (m_verdict.diverged) return;
    const auto& events = m_play->events;
    while (m_nextOutcome < events.size() && !isOutcome(events[m_nextOutcome].kind)) ++m_nextOutcome;
    if (m_nextOutcome >= events.size()) {
        m_verdict.diverged = true;
        m_verdict.firstDifferentFrame = seen.frame;
        m_verdict.what = fmt::format("the replay produced {}, the recording nothing more", describe(seen));
        return;
    }
    const ReplayEvent& want = events[m_nextOutcome++];
    ReplayEvent a = seen, b = want;
    // Playback does not work out a phase, so it is levelled on both sides; frame, kind and result
    // must still match.
    a.phase = b.phase = ReplayPhase::BeforeUpdate;
    if (a == b) return;
    m_verdict.diverged = true;
    // The earlier of the two frames: a coin recorded at 40 but replayed at 38 reports 38.
    m_verdict.firstDifferentFrame = std::min(seen.frame, want.frame);
    m_verdict.what = fmt::format("recorded {}, replayed {}", describe(want), describe(seen));
}

void RunRecorder::finishPlayback() {
    m_verdict.finished = true;
    if (m_verdict.diverged) return;
    const auto& events = m_play->events;
    // Outcomes not yet matched when the frames run out never happened in the replay; the first of
    // them is the difference.
    for (std::size_t i = m_nextOutcome; i < events.size(); ++i) {
        if (!isOutcome(events[i].kind)) continue;
        m_verdict.diverged = true;
        m_verdict.firstDifferentFrame = events[i].frame;
        m_verdict.what = fmt::format("recorded {}, the replay ended without it", describe(events[i]));
        return;
    }
}

// Can run more than once for a run, for example when a revive leads to a second end. The session
// slot and the kept path are reused, so the longer version replaces the shorter one.
void RunRecorder::publish() {
    if (!m_sessionPath.empty()) {
        if (!m_sessionIndex) {
            m_sessionIndex = m_session.runs.size();
            m_session.runs.emplace_back();
        }
        m_session.runs[*m_sessionIndex] = m_run;
        if (ReplayCodec::writeFile(m_sessionPath, m_session))
            platform::log::infof("Recorded run {} written to {}", *m_sessionIndex + 1, m_sessionPath);
    }
    if (m_store && !m_keepName.empty()) m_keptPath = m_store->keep(m_run, m_keepName, m_keptPath);
}

void RunRecorder::endRun() {
    // Catches an end that no further frameDone followed.
    if (m_recording && m_publishDue) publish();
    // A run left before it ended still belongs to the session's recording.
    if (m_recording && !m_sessionPath.empty() && !m_sessionIndex && !m_run.frameDt.empty()) publish();
    m_recording = false;
    m_publishDue = false;
}

}  // namespace gyro
