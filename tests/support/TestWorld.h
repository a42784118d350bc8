#pragma once
// A fresh live world per test, made current, with helpers to run frames and read the log.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace testing_support {

class TestWorld : public ::testing::Test {
protected:
    TestWorld();
    ~TestWorld() override;

    // Runs n frames of dt seconds each.
    void frames(int n, float dt = 1.0f / 60.0f);

    // Log lines written since the test began (or since the last clearLog()).
    std::vector<platform::log::Line> logLines() const;
    bool logged(platform::log::Level level, const std::string& fragment) const;
    void clearLog();

    platform::World world;

private:
    std::size_t m_logStart;
    platform::World* m_previous;
};

}  // namespace testing_support
