/*
 * Makes a test's own world the current one and puts the former one back afterwards, resetting the
 * clock and the fed random values at both ends. The log is shared by the process, so a test
 * remembers the line count at its start and reads from there.
 */
#include "support/TestWorld.h"

namespace testing_support {

TestWorld::TestWorld() : m_logStart(platform::log::lineCount()), m_previous(platform::World::current()) {
    platform::World::setCurrent(&world);
    platform::Random::clearFed();
    platform::Clock::set(nullptr);
}

TestWorld::~TestWorld() {
    platform::World::setCurrent(m_previous == &world ? nullptr : m_previous);
    platform::Clock::set(nullptr);
    platform::Random::clearFed();
}

void TestWorld::frames(int n, float dt) {
    for (int i = 0; i < n; ++i) world.step(dt);
}

std::vector<platform::log::Line> TestWorld::logLines() const { return platform::log::linesSince(m_logStart); }

bool TestWorld::logged(platform::log::Level level, const std::string& fragment) const {
    for (const auto& l : logLines())
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

void TestWorld::clearLog() { m_logStart = platform::log::lineCount(); }

}  // namespace testing_support
