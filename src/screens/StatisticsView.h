#pragma once
// The statistics page, opened from the settings: three tabs over one scrolling list, each
// built afresh whenever it is shown.
//   Figures: best score, level and experience, runs played, challenges passed, coins earned and
//            spent, adverts watched, wheel spins, time played.
//   Balls:   the twelve achievement counters behind the ball unlocks, then each locked ball
//            with its condition and its progress ("12 / 50").
//   Replays: the kept replays, newest first; a cell watches its replay.
// A figure row is named "row_" + its key, with the texts "Label" and "Value".

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
class Image;
class Text;
}  // namespace platform

namespace gyro {

class StatisticsView : public platform::ComponentOf<StatisticsView> {
public:
    static constexpr std::int32_t kFiguresPage = 1;
    static constexpr std::int32_t kBallsPage = 2;
    static constexpr std::int32_t kReplaysPage = 3;
    static constexpr const char* kCellTemplate = "Prefab/Shop/missonItem";

    struct Row {
        std::string key;
        std::string label;
        std::string value;
    };
    // The rows of a figures or balls page, from the live record and the statistics document.
    static std::vector<Row> rows(std::int32_t page);
    // Seconds as hours, minutes and seconds: "0:03:07".
    static std::string playTime(double seconds);

    // The list the pages fill (it carries the grid layout), the line under the tabs, and the
    // tab backgrounds in page order.
    platform::Ref<platform::GameObject> m_list;
    platform::Ref<platform::Text> m_summaryTxt;
    std::array<platform::Ref<platform::Image>, 3> m_tabs;

    void onEnable() override;
    void update() override;
    void onCloned(const platform::CloneMap& map) override;

    void loadPage(std::int32_t page);
    void clickBack();
    std::int32_t shownPage() const { return m_showPage; }

private:
    void buildRows(const std::vector<Row>& rows);
    void buildReplays();

    std::int32_t m_showPage = kFiguresPage;
    std::uint64_t m_textsShown = 0;  // the texts' revision the page was built in
};

}  // namespace gyro
