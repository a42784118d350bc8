/*
 * Writes the platform clock's local hour and minute into a text, taking the one on its own object
 * in start when none was set; with no text at all, update does nothing.
 */
#include "ui/ShowTime.h"

#include <cmath>
#include <ctime>

#include <fmt/format.h>

#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace gyro {

void ShowTime::start() {
    if (!m_UILabel.get()) m_UILabel = gameObject().getComponent<platform::Text>();
}

void ShowTime::update() {
    platform::Text* label = m_UILabel.get();
    if (!label) return;
    // Floored before the cast, which alone would round a time before 1970 toward zero and so to
    // the later second.
    const auto now = static_cast<std::time_t>(std::floor(platform::Clock::now()));
    std::tm t{};
    localtime_r(&now, &t);
    label->setText(fmt::format("{:02}:{:02}", t.tm_hour, t.tm_min));
}

void ShowTime::onCloned(const platform::CloneMap& map) { m_UILabel = map.remap(m_UILabel); }

}  // namespace gyro
