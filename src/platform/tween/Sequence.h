#pragma once
// A timeline of tweens and callbacks. Its ease bends the whole timeline (on top of each
// tween's own ease); loops replay the timeline from its start, with every tween back at its
// start value. Build it in the call that creates it: once it runs, it takes nothing more.

#include <functional>
#include <memory>
#include <vector>

#include "platform/tween/Tween.h"

namespace platform::tween {

class Sequence final : public Tween {
public:
    explicit Sequence(const Target& target);
    ~Sequence() override;

    // Each takes over a free tween that has not run yet; false (with a warning) when refused.
    bool append(Tween& tween);             // after everything so far
    bool join(Tween& tween);               // at the start of the last thing added
    bool insert(double at, Tween& tween);  // at a time from the start
    void appendInterval(float seconds);
    void appendCallback(std::function<void()> fn);
    void insertCallback(double at, std::function<void()> fn);

    double cycleLength() const override;
    std::size_t itemCount() const { return m_items.size(); }

protected:
    void captureStart() override;
    void render(double c) override;
    void showStart() override;
    void restartCycle() override { showStart(); }
    bool isLeaf() const override { return false; }

private:
    struct Item {
        double start = 0.0;
        double end = 0.0;
        std::unique_ptr<Tween> tween;  // or else
        std::function<void()> callback;
        bool fired = false;
    };

    bool building(const char* what) const;
    bool adopt(Tween& tween, double at);
    void place(Item item);
    void renderTimeline(double to);

    std::vector<Item> m_items;  // by start time; equal starts in the order added
    double m_intervalEnd = 0.0;
    double m_lastStart = 0.0;
    double m_length = 0.0;
    double m_rendered = -1.0;  // timeline time last shown in this loop; < 0: nothing yet
    bool m_frozen = false;
};

}  // namespace platform::tween
