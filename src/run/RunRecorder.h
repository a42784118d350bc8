#pragma once
// Records every run as it is played, and plays a recorded run back in place of the player.
//
// A run is replayed exactly when it gets the same random seed, ball and skin, the same
// fixed-step phase at its start, the same game time in every frame, the same steering turn in
// every frame and the same revive and challenge start at the same place in the same frame.
// The run screen reports each frame after its update; the run state reports inputs (start,
// revive) and outcomes (points, coins, ends). Frames count from the one in which the run
// screen started. While playing back, the outcomes seen are compared with the recorded ones:
// the first that differs is a divergence (a determinism fault).

#include <cstdint>
#include <optional>
#include <string>

#include "run/Replay.h"
#include "run/ReplayStore.h"

namespace gyro {

class RunRecorder {
public:
    // The game's version written into every replay (set once at start-up).
    static inline std::string s_gameVersion = "0.0.0";
    // The session file of --record, taken up by the run state when it is made.
    static inline std::string s_sessionFileAtStart;

    struct Verdict {
        bool finished = false;  // every recorded frame has been played
        bool diverged = false;
        std::uint32_t firstDifferentFrame = 0;
        std::string what;  // how it differs
    };

    // --- sinks of recorded runs ---
    // Every run of the session goes to this file, rewritten after each end (empty: none).
    void setSessionFile(std::string path);
    // Runs worth keeping (best endless run, first pass of a challenge) go to the store.
    void setStoreFolder(std::string folder) { m_store.emplace(std::move(folder)); }
    const ReplayStore* store() const { return m_store ? &*m_store : nullptr; }

    // --- playing back ---
    // The next run scene plays `run` instead of taking the player's input.
    void play(ReplayRun run);
    void stopPlaying();
    bool playing() const { return m_play.has_value(); }
    const ReplayRun* playingRun() const { return m_play ? &*m_play : nullptr; }
    const Verdict& verdict() const { return m_verdict; }
    // The run scene of the playback has started (its first frame is under way or done).
    bool playbackBegun() const { return m_play && m_begun; }
    // While held, the run screen's frames do not count (a paused watch).
    void setHeld(bool held) { m_held = held; }
    bool held() const { return m_held; }

    // --- reports of the run screen and the run state ---
    // The run screen started: a new recording begins, or playback begins at frame 0.
    void beginRun(ReplayRun header, double fixedPhase);
    // Frames whose update has run so far in this run screen.
    std::uint32_t frame() const { return m_frame; }
    // The recorded turn of the coming frame (playback).
    float turnOfFrame() const;
    // Recorded inputs due at this point of the coming (BeforeUpdate) or last (AfterUpdate) frame.
    template <class F>
    void forEachInputDue(ReplayPhase phase, F&& fn) const {
        if (!m_play || m_held) return;
        const std::uint32_t frame = phase == ReplayPhase::BeforeUpdate ? m_frame : m_frame - 1;
        if (phase == ReplayPhase::AfterUpdate && m_frame == 0) return;
        for (const ReplayEvent& e : m_play->events)
            if (e.frame == frame && e.phase == phase && isInput(e.kind)) fn(e.kind);
    }
    // After the run screen's update: the frame's game time and steering turn.
    void frameDone(float scaledDt, float turn);
    // Grows the recording ahead of need, to room for kRoomFrames more frames and kRoomEvents
    // more events. The run screen calls it when it places a segment, a frame that allocates
    // anyway, so the frames between segments record without allocating.
    void makeRoom();
    static constexpr std::size_t kRoomFrames = 4096;
    static constexpr std::size_t kRoomEvents = 64;
    static bool isInput(ReplayEventKind k) {
        return k != ReplayEventKind::Point && k != ReplayEventKind::Coin && k != ReplayEventKind::End;
    }
    void noteInput(ReplayEventKind kind);
    void noteOutcome(ReplayEventKind kind, bool won = false, std::int32_t points = 0, std::int32_t coins = 0);
    // A settled end worth keeping: the run goes to the store under this name.
    void keepAs(std::string name) { m_keepName = std::move(name); }
    // The run screen is gone: the run is complete.
    void endRun();

    bool recording() const { return m_recording; }
    const ReplayRun& current() const { return m_run; }

private:
    std::uint32_t eventFrame(ReplayPhase& phase) const;
    void compare(const ReplayEvent& seen);
    void finishPlayback();
    void publish();

    std::optional<ReplayRun> m_play;
    Verdict m_verdict;
    std::size_t m_nextOutcome = 0;
    bool m_held = false;
    bool m_begun = false;

    ReplayRun m_run;
    bool m_recording = false;
    bool m_publishDue = false;
    std::uint32_t m_frame = 0;
    std::uint64_t m_updatedAtFrameCount = UINT64_MAX;
    std::string m_keepName;
    std::string m_keptPath;

    std::string m_sessionPath;
    ReplayFile m_session;
    std::optional<std::size_t> m_sessionIndex;
    std::optional<ReplayStore> m_store;
};

}  // namespace gyro
