/*
 * Fills one list with the rows or cells of the chosen tab and writes a summary line beneath the
 * tabs. All building goes through loadPage, which clears the list, then hands over to buildRows or
 * buildReplays. m_showPage remembers the page that is built, and 0 means that none is, so onEnable
 * and update set it to 0 to force a rebuild of the same page. m_textsShown holds the text revision
 * of the last build, which lets update notice a language switch.
 */
#include "screens/StatisticsView.h"

#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "frame/ResourcesLoad.h"
#include "frame/Texts.h"
#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/resources/Prefab.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/AchieveManager.h"
#include "progress/PlayStats.h"
#include "progress/UserInfo.h"
#include "run/GameManager.h"
#include "run/ReplayStore.h"
#include "screens/MissonItemView.h"
#include "screens/ViewSupport.h"
#include "services/AudioManager.h"

namespace gyro {
namespace {

constexpr const char* kRowTemplate = "Prefab/Stats/statRow";
constexpr glm::vec2 kRowSize{620.0f, 56.0f};
constexpr glm::vec2 kCellSize{112.0f, 112.0f};

// The achievement counters, by condition kind 1 to 12; each kind's label is the text
// "stats.counter<kind>".
constexpr std::size_t kCounterKinds = UserInfo::kAchieveInfoLen - 1;

// Position 0 of ChaPass is no challenge, so counting starts at 1 and the total shown beside it is
// kChaPassLen - 1. A list shorter than that counts its absent entries as not passed.
std::int32_t challengesPassed(const UserInfo& u) {
    std::int32_t n = 0;
    for (std::int32_t i = 1; i < static_cast<std::int32_t>(UserInfo::kChaPassLen); ++i) n += flagAt(u.ChaPass, i) == 1 ? 1 : 0;
    return n;
}

// A record whose counter list is too short for this kind reads as 0 instead of reaching past its
// end.
std::int64_t counterOf(const UserInfo& u, std::size_t kind) { return kind < u.AchieveInfos.size() ? u.AchieveInfos[kind] : 0; }

// A template without the named child, or a child without a Text, is left alone silently.
void setText(platform::GameObject& row, const char* child, const std::string& text) {
    if (platform::Transform* t = row.transform().find(child))
        if (auto* label = t->gameObject().getComponent<platform::Text>()) label->setText(text);
}

}  // namespace

// Fractions are dropped and negative input counts as 0. For example 3725.9 becomes 3725, which
// gives 1 hour, 3725 / 60 % 60 = 2 minutes and 5 seconds: "1:02:05". Hours are neither padded nor
// wrapped at 24.
std::string StatisticsView::playTime(double seconds) {
    const auto total = static_cast<std::int64_t>(std::floor(std::max(0.0, seconds)));
    return fmt::format("{}:{:02}:{:02}", total / 3600, total / 60 % 60, total % 60);
}

// Needs a loaded player record, since m_UserInfo is dereferenced unchecked. The keys end up in the
// names of the row objects, so they must stay unique within a page. A page without rows of its
// own, such as the replays, gives an empty result.
std::vector<StatisticsView::Row> StatisticsView::rows(std::int32_t page) {
    const UserInfo& u = *GameManager::Instance().m_UserInfo;
    std::vector<Row> out;
    if (page == kFiguresPage) {
        const PlayStatsData& s = PlayStats::Instance().data();
        out = {
            {"best", tr("stats.best"), std::to_string(u.BestScore)},
            {"level", tr("stats.level"), std::to_string(u.Lv)},
            {"experience", tr("stats.experience"), fmt::format("{} / {}", u.LvExp, u.LvExpMax)},
            {"runs", tr("stats.runs"), std::to_string(s.runsPlayed)},
            {"challenges", tr("stats.challenges"), fmt::format("{} / {}", challengesPassed(u), UserInfo::kChaPassLen - 1)},
            {"coinsEarned", tr("stats.coinsEarned"), std::to_string(s.coinsEarned)},
            {"coinsSpent", tr("stats.coinsSpent"), std::to_string(s.coinsSpent)},
            {"adverts", tr("stats.adverts"), std::to_string(s.advertsWatched)},
            {"spins", tr("stats.spins"), std::to_string(s.wheelSpins)},
            {"time", tr("stats.time"), playTime(s.secondsPlayed)},
        };
        return out;
    }
    if (page != kBallsPage) return out;
    // Exactly kCounterKinds rows come first, whatever the record holds; loadPage subtracts that
    // number to find how many balls are locked, so an extra row here must be matched there.
    for (std::size_t kind = 1; kind <= kCounterKinds; ++kind)
        out.push_back(
            {"counter_" + std::to_string(kind), tr("stats.counter" + std::to_string(kind)), std::to_string(counterOf(u, kind))});
    // Ball 1 is never listed and therefore counts as unlocked. From 2 on, a ball gets a row unless
    // its flag is 1.
    for (std::int32_t ball = 2; ball <= UserInfo::kBallACount; ++ball) {
        if (flagAt(u.BallABuyTp, ball) == 1) continue;
        out.push_back({"ball_" + std::to_string(ball),
                       tr("stats.ball", {{"ball", ball}, {"condition", AchieveManager::GetBallReLockStr(ball)}}),
                       AchieveManager::GetBallReLockJinduStr(ball)});
    }
    return out;
}

// Passes every reference the view holds through the map; a new Ref field needs its line here too.
void StatisticsView::onCloned(const platform::CloneMap& map) {
    m_list = map.remap(m_list);
    m_summaryTxt = map.remap(m_summaryTxt);
    for (auto& t : m_tabs) t = map.remap(t);
}

// The figures move between showings (a run, a purchase), so every showing reads them again.
void StatisticsView::onEnable() {
    // loadPage ignores a request for the page already built, so the number is set aside and
    // cleared first. Without that, reopening the view would keep the old figures.
    const std::int32_t page = m_showPage;
    m_showPage = 0;
    loadPage(page);
}

// The rows are written in the language shown when the page is built: a switch builds it again.
void StatisticsView::update() {
    // Cheap on most frames: it goes on only when the text revision has moved since the last build
    // and a page is there to be rebuilt.
    if (m_textsShown == Texts::Instance().revision() || m_showPage == 0) return;
    const std::int32_t page = m_showPage;
    m_showPage = 0;
    loadPage(page);
}

void StatisticsView::loadPage(std::int32_t page) {
    // Runs before the comparison with m_showPage, so a bad number can never be stored; even 0
    // turns into the figures page.
    if (page < kFiguresPage || page > kReplaysPage) {
        platform::log::warnf("StatisticsView: no page {}; showing the figures", page);
        page = kFiguresPage;
    }
    // Pressing the tab that is already open builds nothing.
    if (page == m_showPage) return;
    m_showPage = page;
    // Noted at each build, or update would rebuild the page every frame after a language switch.
    m_textsShown = Texts::Instance().revision();
    // Tabs are counted from 0 and pages from 1, so tab 0 lights up for page 1.
    for (std::size_t i = 0; i < m_tabs.size(); ++i)
        if (platform::Image* tab = m_tabs[i].get())
            tab->setColor(static_cast<std::int32_t>(i) + 1 == page ? platform::Color{0.27f, 0.72f, 1.0f, 1.0f}
                                                                   : platform::Color{0.45f, 0.5f, 0.65f, 1.0f});
    // The old children must be gone before a builder runs, because both builders append to this
    // list and then lay it out.
    clearChildren(m_list.get());
    // The replays write their own summary line, hence the early return.
    if (page == kReplaysPage) {
        buildReplays();
        return;
    }
    const std::vector<Row> shown = rows(page);
    buildRows(shown);
    // Stays empty for the figures page, which wipes the line another tab left behind.
    std::string summary;
    if (page == kBallsPage) {
        // What follows the counters is one row per locked ball. With 12 counters and 15 rows, 3
        // balls are locked and kBallACount - 3 are shown as unlocked.
        const std::size_t locked = shown.size() - kCounterKinds;
        summary = tr("stats.ballsUnlocked",
                     {{"unlocked", UserInfo::kBallACount - static_cast<std::int64_t>(locked)}, {"total", UserInfo::kBallACount}});
    }
    if (platform::Text* t = m_summaryTxt.get()) t->setText(summary);
}

void StatisticsView::buildRows(const std::vector<Row>& shown) {
    platform::GameObject* list = m_list.get();
    auto templ = ResourcesLoad::Load<platform::Prefab>(kRowTemplate);
    // The list was cleared by loadPage, so after this error the page stays empty.
    if (!list || !templ) {
        platform::log::errorf("The statistics page cannot build its rows: {}", templ ? "no list" : "no row template");
        return;
    }
    auto* layout = list->getComponent<platform::GridLayoutGroup>();
    // Both builders share one grid, so each sets the cell size and column count anew; otherwise
    // rows would inherit the five columns of the replay cells.
    if (layout) {
        layout->cellSize = kRowSize;
        layout->constraintCount = 1;
    }
    for (const Row& r : shown) {
        platform::GameObject* row = platform::instantiate(templ->root(), &list->transform());
        row->setName("row_" + r.key);
        setText(*row, "Label", r.label);
        setText(*row, "Value", r.value);
    }
    // Placed after the loop so that one pass arranges all the new rows.
    if (layout) layout->layout();
}

void StatisticsView::buildReplays() {
    std::vector<ReplayStore::Entry> entries;
    // Without a store the entries stay empty, and the page shows no cells and a count of 0.
    if (const ReplayStore* store = GameManager::Instance().m_recorder.store()) entries = store->list();
    platform::GameObject* list = m_list.get();
    auto templ = ResourcesLoad::Load<platform::Prefab>(kCellTemplate);
    if (templ && list) {
        auto* layout = list->getComponent<platform::GridLayoutGroup>();
        if (layout) {
            layout->cellSize = kCellSize;
            layout->constraintCount = 5;
        }
        // Cells are numbered from 1 in the order the store lists them, and the number goes into
        // both the object's name and m_ind.
        std::int32_t n = 0;
        for (const ReplayStore::Entry& e : entries) {
            ++n;
            platform::GameObject* cell = platform::instantiate(templ->root(), &list->transform());
            cell->setName("replayItem_" + std::to_string(n));
            // The label is kept as a text key with its arguments, not as finished text. Run type 0
            // is endless and kCustomRunType a pack's level; any other value is itself the
            // challenge number.
            if (auto* item = cell->getComponent<MissonItemView>()) {
                item->m_ind = n;
                item->m_replayPath = e.path;
                // E: endless (its points), C: a challenge (its number), P: a pack's level (its points).
                if (e.runType == 0)
                    item->m_label = {"levels.replayEndless", {{"points", e.points}}};
                else if (e.runType == GameManager::kCustomRunType)
                    item->m_label = {"levels.replayPack", {{"points", e.points}}};
                else
                    item->m_label = {"levels.replayChallenge", {{"number", e.runType}}};
            }
        }
        if (layout) layout->layout();
    } else {
        platform::log::errorf("The statistics page cannot list the replays: {}", templ ? "no list" : "no cell template");
    }
    // Written even when the cells could not be built, since the count comes from the store. One
    // replay has its own wording; 0 uses the counted form.
    if (platform::Text* t = m_summaryTxt.get())
        t->setText(entries.size() == 1 ? tr("stats.oneReplay")
                                       : tr("stats.replayCount", {{"count", static_cast<std::int64_t>(entries.size())}}));
}

void StatisticsView::clickBack() {
    gameObject().setActive(false);
    AudioManager::PlayEffectAudio("ButtonTAp", false, false);
}

}  // namespace gyro
