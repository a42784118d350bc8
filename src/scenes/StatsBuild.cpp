/*
 * Builds the statistics popup and opens it on demand. The builder makes an inactive frame, adds
 * the StatisticsView, and then fills in the view's tabs, summary text and list. Opening looks for
 * a page already under the canvas and builds one only when there is none, so closing and reopening
 * can reuse the same object. The page is activated last, once the view's fields are set.
 */
#include "scenes/StatsBuild.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/MenuScene.h"
#include "scenes/UiBuild.h"
#include "screens/StatisticsView.h"
#include "services/AudioManager.h"

namespace gyro {
namespace {
// The builder names the page with this and openStatistics finds it by the same name; if the two
// differed, every opening would build another page.
constexpr const char* kName = "m_statisticsView";
}  // namespace

platform::GameObject* buildStatisticsView(platform::GameObject& canvas) {
    platform::GameObject* root = popupFrame(&canvas, kName, {680, 1160}, "stats.title");
    // Inactive before the view is added: its first showing must find the list in place.
    root->setActive(false);
    // The controls go into the frame's second child, so this depends on the order in which
    // popupFrame makes its children.
    platform::GameObject* page = &root->transform().child(1)->gameObject();
    auto* view = root->addComponent<StatisticsView>();
    // The button callbacks hold this reference instead of the raw pointer and check it at each
    // click, so a click after the view is gone does nothing.
    platform::Ref<StatisticsView> ref(view);
    ui::button(page, "clickBack", ui::at({0.0f, 1.0f}, {70, -56}, {90, 90}), "Texture/Ui/menu/back", {1, 1, 1, 1}, [ref] {
        if (StatisticsView* v = ref.get()) v->clickBack();
    });
    struct Tab {
        const char* name;
        const char* word;
        float x;
        std::int32_t page;
    };
    // Tabs 200 wide at steps of 212 leave gaps of 12 between them.
    const Tab tabs[] = {{"clickFigures", "stats.figures", -212, StatisticsView::kFiguresPage},
                        {"clickBalls", "stats.balls", 0, StatisticsView::kBallsPage},
                        {"clickReplays", "stats.replays", 212, StatisticsView::kReplaysPage}};
    for (const Tab& t : tabs) {
        platform::Button* b = ui::button(page, t.name, ui::at({0.5f, 1.0f}, {t.x, -160}, {200, 84}), "Texture/Ui/menu/bg_3",
                                         {1, 1, 1, 1}, [ref, p = t.page] {
                                             if (StatisticsView* v = ref.get()) v->loadPage(p);
                                         });
        ui::label(&b->gameObject(), "Text", ui::stretch(), t.word, 34, {1, 1, 1, 1})->setOutline(2.0f);
        // Page 1 fills slot 0. A page constant of 0 would turn into a huge index in the cast, so
        // the numbers must start at 1.
        view->m_tabs[static_cast<std::size_t>(t.page - 1)] = b->gameObject().getComponent<platform::Image>();
    }
    view->m_summaryTxt = ui::text(page, "m_summaryTxt", ui::at({0.5f, 1.0f}, {0, -236}, {560, 44}), "", 32, {1, 1, 1, 1});
    platform::GameObject* list = buildScrollGrid(*page, "m_list", 270, 30, 112, 12, 1);
    view->m_list = list;
    return root;
}

void openStatistics(platform::GameObject& canvas) {
    platform::GameObject* panel = nullptr;
    // A page waiting to be destroyed is still among the children; reusing it would show a panel
    // that is about to vanish.
    for (platform::Transform* c : canvas.transform().children())
        if (c->gameObject().name() == kName && !c->gameObject().destroyPending()) panel = &c->gameObject();
    if (!panel) panel = buildStatisticsView(canvas);
    panel->transform().setAsLastSibling();
    panel->setActive(true);
    AudioManager::PlayEffectAudio("ButtonTAp", false, false);
}

}  // namespace gyro
