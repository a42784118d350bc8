#pragma once
// The statistics page of the main menu, opened from the settings.

namespace platform {
class GameObject;
}

namespace gyro {

// The page, inactive, under the menu's canvas ("m_statisticsView").
platform::GameObject* buildStatisticsView(platform::GameObject& canvas);
// Shows the page above whatever the canvas shows (the settings stay open beneath it).
void openStatistics(platform::GameObject& canvas);

}  // namespace gyro
