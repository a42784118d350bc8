#pragma once
// Picks the scale the 3D view is drawn at from the lengths of the last frames: a step down when
// most frames of a window miss the frame budget, a step back up once a window's frames all fit it
// again. A single hitch changes nothing. A step up that misses at once waits twice as long before
// it is tried again, so a view that only just fits does not swing between two scales.

namespace platform {

class DynamicResolution {
public:
    static constexpr float kStep = 0.1f;
    static constexpr float kMinScale = 0.5f;
    static constexpr int kWindow = 30;       // frames judged together
    static constexpr int kHoldFrames = 120;  // frames at a scale before a step up is tried
    static constexpr int kMaxHoldFrames = 120 * 32;

    // `budgetSeconds`: the time a frame may take (one over the frame rate the loop is held to);
    // `maxScale`: the scale to start at and never go above (the chosen render scale, 0.5 to 1).
    DynamicResolution(double budgetSeconds, float maxScale);

    // Takes the length of the frame just shown. True when the scale changed.
    bool onFrame(double seconds);
    float scale() const { return m_scale; }
    double budget() const { return m_budget; }

private:
    void step(int direction);

    double m_budget;
    float m_max;
    float m_scale;
    int m_frames = 0;  // of the current window
    int m_missed = 0;  // frames of the window over the budget
    int m_framesAtScale = 0;
    int m_hold = kHoldFrames;
    bool m_trying = false;  // the last change was a step up, not yet confirmed by a window that fits
};

}  // namespace platform
