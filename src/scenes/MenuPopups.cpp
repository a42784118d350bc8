#include "scenes/MenuPopups.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/UiBuild.h"
#include "screens/HelpView.h"
#include "screens/SysSetView.h"
#include "services/AudioManager.h"
#include "ui/OnButtonPressed.h"
#include "ui/SecPagePop.h"

namespace gyro {
namespace {

constexpr platform::Color kPanel{0.09f, 0.11f, 0.27f, 0.97f};
constexpr platform::Color kAccent{0.27f, 0.72f, 1.0f, 1.0f};
constexpr platform::Color kLabel{0.86f, 0.90f, 1.0f, 1.0f};
constexpr const char* kPanelSprite = "Texture/Ui/common/panel";

// The popup's root: a full-screen dimming image that also keeps presses off the menu below.
platform::GameObject* popupRoot(platform::GameObject& canvas, const char* name) {
    platform::Image* dim = ui::image(&canvas, name, ui::stretch(), "Texture/Ui/common/white", {0, 0, 0, 0.7f});
    platform::GameObject* root = &dim->gameObject();
    root->setActive(false);
    return root;
}

// A rounded button with a label; presses shrink it a little.
platform::Button* labelButton(platform::GameObject* parent, const std::string& name, const ui::Place& place,
                              const std::string& label, std::function<void()> onClick) {
    platform::Button* b = ui::button(parent, name, place, kPanelSprite, kAccent, std::move(onClick));
    ui::text(&b->gameObject(), "Text", ui::stretch(), label, 40, {1, 1, 1, 1});
    b->gameObject().addComponent<OnButtonPressed>();
    return b;
}

// Pages the help panel: the arrow buttons and a sideways drag over the page turn it; each
// change goes to the view's dots.
class HelpPager : public platform::ComponentOf<HelpPager> {
public:
    static constexpr float kDragToTurn = 80.0f;  // canvas units of sideways drag that turn a page

    platform::Ref<HelpView> view;
    std::vector<platform::Ref<platform::GameObject>> pages;
    int current = 0;

    void start() override { show(0); }

    void turn(int by) {
        const int count = static_cast<int>(pages.size());
        if (count == 0) return;
        const int next = std::clamp(current + by, 0, count - 1);
        if (next == current) return;
        AudioManager::PlayEffectAudio("ButtonTAp", false, false);
        show(next);
    }

    void show(int index) {
        current = index;
        for (std::size_t i = 0; i < pages.size(); ++i)
            if (platform::GameObject* p = pages[i].get()) p->setActive(static_cast<int>(i) == index);
        if (platform::GameObject* p = index >= 0 && index < static_cast<int>(pages.size()) ? pages[index].get() : nullptr)
            for (auto* img : p->getComponentsInChildren<platform::Image>()) {
                img->setAlpha(0.0f);
                platform::tween::fade(*img, 1.0f, 0.2f);
            }
        if (HelpView* v = view.get()) v->onChangePage(index);
    }

    void onCloned(const platform::CloneMap& map) override {
        view = map.remap(view);
        for (auto& p : pages) p = map.remap(p);
    }
};

struct HelpPage {
    const char* picture;
    const char* title;
    const char* line;
};

const std::vector<HelpPage>& helpPages() {
    static const std::vector<HelpPage> pages = {
        {"Texture/UI/Help/page_1", "Steer", "Drag left or right\nto turn the tube"},
        {"Texture/UI/Help/page_2", "Score", "Slip through the gaps:\neach one is a point"},
        {"Texture/UI/Help/page_3", "Collect", "Pick up gems for coins\nto spend in the shop"},
    };
    return pages;
}

// Shows the help panel over the settings. The panel frees itself when closed (HelpView), so a
// later press builds it anew.
void openHelp(platform::GameObject& canvas) {
    platform::GameObject* panel = nullptr;
    for (platform::Transform* c : canvas.transform().children())
        if (c->gameObject().name() == "m_helpView" && !c->gameObject().destroyPending()) panel = &c->gameObject();
    if (!panel) panel = buildHelpView(canvas);
    panel->transform().setAsLastSibling();
    panel->setActive(true);
    AudioManager::PlayEffectAudio("ButtonTAp", false, false);
}

}  // namespace

platform::GameObject* buildSysSetView(platform::GameObject& canvas) {
    platform::GameObject* root = popupRoot(canvas, "m_sysSetView");
    auto* view = root->addComponent<SysSetView>();

    platform::Image* page = ui::image(root, "SecPage", ui::at({0.5f, 0.5f}, {0, 0}, {560, 560}), kPanelSprite, kPanel);
    root->addComponent<SecPagePop>(&page->gameObject());
    platform::GameObject* p = &page->gameObject();
    ui::text(p, "Title", ui::at({0.5f, 1.0f}, {0, -70}, {480, 80}), "Settings", 56, {1.0f, 0.85f, 0.3f, 1.0f});

    struct Switch {
        const char* button;
        const char* icon;
        const char* label;
        float x;
        void (SysSetView::*handler)();
        platform::Ref<platform::Image> SysSetView::*field;
    };
    const Switch switches[] = {
        {"clickSound", "m_soundSp", "Sound", -120.0f, &SysSetView::clickSound, &SysSetView::m_soundSp},
        {"clickYao", "m_yaoSp", "Vibration", 120.0f, &SysSetView::clickYao, &SysSetView::m_yaoSp},
    };
    for (const Switch& s : switches) {
        platform::Button* b = ui::button(p, s.button, ui::at({0.5f, 0.5f}, {s.x, 30}, {180, 180}), kPanelSprite,
                                         {1, 1, 1, 0.08f}, [ref = platform::Ref<SysSetView>(view), h = s.handler] {
                                             if (SysSetView* v = ref.get()) (v->*h)();
                                         });
        platform::Image* icon = ui::image(&b->gameObject(), s.icon, ui::at({0.5f, 0.5f}, {0, 0}, {128, 128}), "");
        icon->setRaycastTarget(false);
        view->*s.field = icon;
        ui::text(p, std::string(s.button) + "Label", ui::at({0.5f, 0.5f}, {s.x, -90}, {220, 50}), s.label, 34, kLabel);
    }

    labelButton(p, "clickHelp", ui::at({0.5f, 0.0f}, {-130, 80}, {230, 90}), "Help", [ref = platform::Ref<platform::GameObject>(&canvas)] {
        if (platform::GameObject* c = ref.get()) openHelp(*c);
    });
    labelButton(p, "clickBack", ui::at({0.5f, 0.0f}, {130, 80}, {230, 90}), "Back", [ref = platform::Ref<SysSetView>(view)] {
        if (SysSetView* v = ref.get()) v->clickBack();
    });
    return root;
}

platform::GameObject* buildHelpView(platform::GameObject& canvas) {
    platform::GameObject* root = popupRoot(canvas, "m_helpView");
    platform::Image* pageImg = ui::image(root, "HelpView", ui::at({0.5f, 0.5f}, {0, 0}, {620, 880}), kPanelSprite, kPanel);
    platform::GameObject* page = &pageImg->gameObject();
    root->addComponent<SecPagePop>(page);
    auto* view = page->addComponent<HelpView>();
    ui::text(page, "Title", ui::at({0.5f, 1.0f}, {0, -70}, {480, 80}), "How to play", 54, {1.0f, 0.85f, 0.3f, 1.0f});

    // The page area takes the drags; the pages themselves take no pointer.
    platform::Image* area = ui::image(page, "Pages", ui::at({0.5f, 0.5f}, {0, 30}, {560, 600}), "Texture/Ui/common/white",
                                      {1, 1, 1, 0});
    auto* pager = page->addComponent<HelpPager>();
    pager->view = view;
    const auto& content = helpPages();
    for (std::size_t i = 0; i < content.size(); ++i) {
        platform::GameObject* pg = ui::panel(&area->gameObject(), "Page" + std::to_string(i + 1), ui::stretch());
        ui::image(pg, "Picture", ui::at({0.5f, 1.0f}, {0, -185}, {340, 340}), content[i].picture)->setRaycastTarget(false);
        ui::text(pg, "Heading", ui::at({0.5f, 0.0f}, {0, 185}, {520, 60}), content[i].title, 46, kAccent);
        ui::text(pg, "Line", ui::at({0.5f, 0.0f}, {0, 100}, {540, 110}), content[i].line, 34, kLabel);
        pager->pages.emplace_back(pg);
    }
    auto* drag = area->gameObject().addComponent<platform::EventTrigger>();
    drag->entry(platform::EventTriggerType::EndDrag).addListener([ref = platform::Ref<HelpPager>(pager)](platform::PointerEventData& e) {
        HelpPager* pg = ref.get();
        if (!pg) return;
        const float dx = e.position.x - e.pressPosition.x;
        if (dx <= -HelpPager::kDragToTurn) pg->turn(1);
        else if (dx >= HelpPager::kDragToTurn) pg->turn(-1);
    });

    platform::GameObject* dots = ui::panel(page, "m_Point", ui::at({0.5f, 0.0f}, {0, 168}, {300, 40}));
    const float spacing = 56.0f;
    for (std::size_t i = 0; i < content.size(); ++i) {
        const float x = (static_cast<float>(i) - (content.size() - 1) * 0.5f) * spacing;
        platform::Image* d = ui::image(dots, "Point" + std::to_string(i + 1), ui::at({0.5f, 0.5f}, {x, 0}, {32, 32}),
                                       HelpView::kDotOff);
        d->setRaycastTarget(false);
        view->m_Point.emplace_back(d);
    }

    platform::Button* prev = ui::button(page, "clickPrev", ui::at({0.0f, 0.0f}, {70, 168}, {72, 72}), "Texture/UI/Help/arrow",
                                        kAccent, [ref = platform::Ref<HelpPager>(pager)] {
                                            if (HelpPager* pg = ref.get()) pg->turn(-1);
                                        });
    prev->transform().setLocalScale({-1.0f, 1.0f, 1.0f});  // the arrow picture points right
    prev->gameObject().addComponent<OnButtonPressed>();
    platform::Button* next = ui::button(page, "clickNext", ui::at({1.0f, 0.0f}, {-70, 168}, {72, 72}), "Texture/UI/Help/arrow",
                                        kAccent, [ref = platform::Ref<HelpPager>(pager)] {
                                            if (HelpPager* pg = ref.get()) pg->turn(1);
                                        });
    next->gameObject().addComponent<OnButtonPressed>();

    labelButton(page, "ClickBack", ui::at({0.5f, 0.0f}, {0, 80}, {260, 90}), "Close", [ref = platform::Ref<HelpView>(view)] {
        if (HelpView* v = ref.get()) v->ClickBack();
    });
    return root;
}

}  // namespace gyro
