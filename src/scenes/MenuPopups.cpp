/*
 * Builds the settings and help popups, and supplies the dimmed root and the captioned button that
 * the key bindings page uses too. Two static tables list the settings pages and the help pages;
 * one loop over each makes a page together with its tab or dot, so a single index means the same
 * page in the table, the tree and the view. Popups are built hidden. Buttons reach their view
 * through a Ref tested at each press, and panels opened from the settings become children of the
 * canvas beside the settings, not inside them.
 */
#include "scenes/MenuPopups.h"

#include <cassert>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/StatsBuild.h"
#include "scenes/UiBuild.h"
#include "screens/HelpView.h"
#include "screens/SettingRows.h"
#include "screens/SysSetView.h"
#include "services/AudioManager.h"
#include "ui/OnButtonPressed.h"
#include "ui/ScrollViewListener.h"
#include "ui/SecPagePop.h"

namespace gyro {
namespace {

constexpr platform::Color kPanel = kPopupPanel;
constexpr platform::Color kAccent{0.27f, 0.72f, 1.0f, 1.0f};
constexpr platform::Color kLabel = kPopupLabel;
using ui::kPanelSprite;

// The picture is a texture path; title and line are text keys that ui::label() is given.
struct HelpPage {
    const char* picture;
    const char* title;
    const char* line;
};

// Made at the first call and kept, so the reference stays valid. The page count, the dots and the
// list's limit follow from its size.
const std::vector<HelpPage>& helpPages() {
    static const std::vector<HelpPage> pages = {
        {"Texture/UI/Help/page_1", "help.steer", "help.steerLine"},
        {"Texture/UI/Help/page_2", "help.score", "help.scoreLine"},
        {"Texture/UI/Help/page_3", "help.collect", "help.collectLine"},
    };
    return pages;
}

// Shows a panel over the settings, built at its first showing. The help panel frees itself when
// closed (HelpView), so a later press builds it anew.
void openPanel(platform::GameObject& canvas, const char* name, platform::GameObject* (*build)(platform::GameObject&)) {
    platform::GameObject* panel = nullptr;
    // Finds an earlier panel among the canvas's direct children, so `name` must be the one the
    // builder gives its root; otherwise each press would build another. A panel that was closed
    // but is still waiting to be destroyed is passed over, since showing it again would lose it
    // moments later.
    for (platform::Transform* c : canvas.transform().children())
        if (c->gameObject().name() == name && !c->gameObject().destroyPending()) panel = &c->gameObject();
    if (!panel) panel = build(canvas);
    // A panel found again may lie below the settings by now. The last sibling is drawn on top.
    panel->transform().setAsLastSibling();
    panel->setActive(true);
    AudioManager::PlayEffectAudio("ButtonTAp", false, false);
}

}  // namespace

platform::GameObject* popupRoot(platform::GameObject& canvas, const char* name) {
    // The dim image covers the whole canvas and stays a raycast target, so presses beside the page
    // do not reach the screen below. It is itself the returned root: activating it shows the
    // dimming and the page together.
    platform::Image* dim = ui::image(&canvas, name, ui::stretch(), "Texture/Ui/common/white", {0, 0, 0, 0.7f});
    platform::GameObject* root = &dim->gameObject();
    root->setActive(false);
    return root;
}

platform::Button* labelButton(platform::GameObject* parent, const std::string& name, const ui::Place& place,
                              const std::string& labelKey, std::function<void()> onClick) {
    platform::Button* b = ui::button(parent, name, place, kPanelSprite, kAccent, std::move(onClick));
    // The caption is a child that fills the button, at size 40. A caller that wants another size
    // has to find it among the children or build the button with ui::button(), as the settings
    // tabs do.
    ui::label(&b->gameObject(), "Text", ui::stretch(), labelKey, 40, {1, 1, 1, 1});
    b->gameObject().addComponent<OnButtonPressed>();
    return b;
}

namespace {

// The pages of the settings popup: the tab's title and the rows, by setting key (SettingRows).
// The first page also holds the record's two switches above its rows.
struct SettingsPage {
    const char* name;
    const char* tab;  // the tab's text key
    std::vector<const char*> rows;
};

// The order here is the order of the tabs from left to right. The record's switches go to
// whichever page is first, by index and not by name. Each row key has to be one that
// findSettingRow() knows.
const std::vector<SettingsPage>& settingsPages() {
    static const std::vector<SettingsPage> pages = {
        {"PageSound", "settings.tabSound", {"musicVolume", "effectsVolume"}},
        {"PageControls", "settings.tabControls", {"steerDegreesPerPixel", "keyTurnDegreesPerSecond"}},
        {"PageDisplay", "settings.tabDisplay", {"fullscreen", "vsync", "frameCap", "showFps"}},
        {"PageMore",
         "settings.tabMore",
         {"language", "reducedMotion", "colourIndependentObstacles", "highContrastHud", "largerText"}},
    };
    return pages;
}

// The popup's page in layout pixels (it fits the 720x1280 safe area at every window shape).
constexpr float kPageWidth = 660.0f;
constexpr float kPageHeight = 1120.0f;
// Row centres from the top of the page, one row under the other; the first page's record
// switches take the space above its rows.
constexpr float kRowsTop = -250.0f;
// Rows are 84 high, so 12 stay free between two. The lower buttons begin 885 below the page's top,
// which leaves room for seven rows from -250, the last one centred at -826 and ending at 868.
constexpr float kRowHeight = 96.0f;
// The first page's rows start at -250 - 250 = -500. The switch labels end at 450 and the first row
// begins at 458.
constexpr float kSwitchesHeight = 250.0f;

// The record's sound and vibration switches: icons that show their state, with a label under.
void recordSwitches(platform::GameObject* page, SysSetView* view, float y) {
    // Pointers to members let one loop build both switches: `handler` is the view's method for a
    // press, `field` the view's Ref that receives the icon.
    struct Switch {
        const char* button;
        const char* icon;
        const char* label;
        float x;
        void (SysSetView::*handler)();
        platform::Ref<platform::Image> SysSetView::*field;
    };
    const Switch switches[] = {
        {"clickSound", "m_soundSp", "settings.sound", -120.0f, &SysSetView::clickSound, &SysSetView::m_soundSp},
        {"clickYao", "m_yaoSp", "settings.vibration", 120.0f, &SysSetView::clickYao, &SysSetView::m_yaoSp},
    };
    for (const Switch& s : switches) {
        platform::Button* b = ui::button(page, s.button, ui::at({0.5f, 1.0f}, {s.x, y + 25.0f}, {160, 160}), kPanelSprite,
                                         {1, 1, 1, 0.08f}, [ref = platform::Ref<SysSetView>(view), h = s.handler] {
                                             // The brackets around v->*h are needed, because a
                                             // call binds more tightly than ->*.
                                             if (SysSetView* v = ref.get()) (v->*h)();
                                         });
        platform::Image* icon = ui::image(&b->gameObject(), s.icon, ui::at({0.5f, 0.5f}, {0, 0}, {120, 120}), "");
        // The icon covers most of its button and would otherwise take the press in the button's
        // place.
        icon->setRaycastTarget(false);
        // The view gets the icon here so that it can change the picture with the state.
        view->*s.field = icon;
        ui::label(page, std::string(s.button) + "Label", ui::at({0.5f, 1.0f}, {s.x, y - 85.0f}, {220, 50}), s.label, 34, kLabel);
    }
}

// One settings row: the label on the left; on the right either "-", the value and "+", or one
// button that shows the value and moves it on. Its buttons are named after the setting
// ("musicVolumeDown", "musicVolumeUp", "vsyncSwitch"), its value text "<key>Value".
void settingRow(platform::GameObject* page, const platform::Ref<SysSetView>& view, const SettingRow& row, float y) {
    // Copied into a string because it names the parts and is also kept by the button callbacks,
    // which outlive this call.
    const std::string key = row.key;
    platform::GameObject* r = ui::panel(page, "Row_" + key, ui::at({0.5f, 1.0f}, {0, y}, {kPageWidth - 40.0f, 84}));
    ui::label(r, "Label", ui::at({0.0f, 0.5f}, {165, 0}, {320, 70}), row.label, 32, kLabel)
        ->setAlignment(platform::Text::Alignment::MiddleLeft);
    // Makes a callback for one direction. Each holds its own copies of the view's Ref and the key,
    // so nothing refers back to this function's locals.
    auto step = [view, key](int direction) {
        return [view, key, direction] {
            if (SysSetView* v = view.get()) v->stepSetting(key, direction);
        };
    };
    platform::Text* value = nullptr;
    // Both forms fill the same span of the 620 wide row. Down covers 335 to 415, the value 420 to
    // 530 and Up 535 to 615; the single button covers 335 to 615. The label ends at 325.
    if (row.kind == SettingRow::Kind::Steps) {
        labelButton(r, key + "Down", ui::at({1.0f, 0.5f}, {-245, 0}, {80, 72}), "settings.down", step(-1));
        value = ui::text(r, key + "Value", ui::at({1.0f, 0.5f}, {-145, 0}, {110, 70}), "", 32, {1, 1, 1, 1});
        labelButton(r, key + "Up", ui::at({1.0f, 0.5f}, {-45, 0}, {80, 72}), "settings.up", step(1));
    } else {
        platform::Button* b =
            ui::button(r, key + "Switch", ui::at({1.0f, 0.5f}, {-145, 0}, {280, 72}), kPanelSprite, kAccent, step(1));
        b->gameObject().addComponent<OnButtonPressed>();
        value = ui::text(&b->gameObject(), key + "Value", ui::stretch(), "", 32, {1, 1, 1, 1});
    }
    // The value text is built empty and handed over with its key, which tells the view which
    // setting it belongs to.
    if (SysSetView* v = view.get()) v->m_values.push_back({key, value});
}

}  // namespace

platform::GameObject* buildSysSetView(platform::GameObject& canvas) {
    platform::GameObject* root = popupRoot(canvas, "m_sysSetView");
    auto* view = root->addComponent<SysSetView>();
    const platform::Ref<SysSetView> ref(view);

    platform::Image* page =
        ui::image(root, "SecPage", ui::at({0.5f, 0.5f}, {0, 0}, {kPageWidth, kPageHeight}), kPanelSprite, kPanel);
    root->addComponent<SecPagePop>(&page->gameObject());
    platform::GameObject* p = &page->gameObject();
    ui::label(p, "Title", ui::at({0.5f, 1.0f}, {0, -60}, {480, 80}), "settings.title", 56, {1.0f, 0.85f, 0.3f, 1.0f});

    const auto& pages = settingsPages();
    const float gap = 10.0f;
    // Shares the width between the side margins among the tabs: with four pages (660 - 40 - 30) /
    // 4 = 147.5. Another page narrows them all.
    const float tabWidth = (kPageWidth - 40.0f - gap * static_cast<float>(pages.size() - 1)) / static_cast<float>(pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // Centre of tab i from the page's middle: -310 + 73.75 = -236.25 for the first, then 157.5
        // further for each, up to 236.25. The last tab thus ends at 310, level with the rows.
        const float x = -(kPageWidth - 40.0f) / 2.0f + tabWidth / 2.0f + static_cast<float>(i) * (tabWidth + gap);
        const int index = static_cast<int>(i);
        platform::Button* tab = ui::button(p, std::string("click") + pages[i].name,
                                           ui::at({0.5f, 1.0f}, {x, -150}, {tabWidth, 76}), kPanelSprite, kAccent, [ref, index] {
                                               if (SysSetView* v = ref.get()) v->clickPage(index);
                                           });
        ui::label(&tab->gameObject(), "Text", ui::stretch(), pages[i].tab, 32, {1, 1, 1, 1});
        tab->gameObject().addComponent<OnButtonPressed>();

        // Every page fills the same area of the popup, so only one may be active at a time.
        platform::GameObject* pg = ui::panel(p, pages[i].name, ui::stretch());
        float y = kRowsTop;
        // The switches are centred around -340, and the rows then start below them instead of at
        // kRowsTop.
        if (i == 0) {
            recordSwitches(pg, view, y - 90.0f);
            y -= kSwitchesHeight;
        }
        for (const char* key : pages[i].rows) {
            // The row is dereferenced just below, so the key must exist in the settings' row
            // table.
            const SettingRow* row = findSettingRow(key);
            assert(row && "a settings page names a row that does not exist");
            settingRow(pg, ref, *row, y);
            y -= kRowHeight;
        }
        // Pushed in loop order, so that the index given to clickPage() finds its own page and tab.
        // The tab's image is kept for recolouring.
        view->m_pages.push_back({pg, tab->gameObject().getComponent<platform::Image>()});
    }
    // The first page shows until a tab is pressed.
    for (std::size_t i = 0; i < view->m_pages.size(); ++i) {
        // The pages were built active and the tabs in kAccent, so both are set here for each page,
        // not only for the first.
        view->m_pages[i].page->setActive(i == 0);
        view->m_pages[i].tab->setColor(i == 0 ? SysSetView::kTabOn : SysSetView::kTabOff);
    }

    // Under every page: the statistics and key bindings pages, opened over the settings, Help and Back.
    const platform::Ref<platform::GameObject> canvasRef(&canvas);
    labelButton(p, "clickStatistics", ui::at({0.5f, 0.0f}, {-155, 190}, {300, 90}), "settings.statistics", [canvasRef] {
        if (platform::GameObject* c = canvasRef.get()) openStatistics(*c);
    });
    labelButton(p, "clickKeyBindings", ui::at({0.5f, 0.0f}, {155, 190}, {300, 90}), "settings.keys", [canvasRef] {
        // The name must match the one buildKeyBindingsView() gives its root, as openPanel()
        // searches by it. The same holds for the help panel below.
        if (platform::GameObject* c = canvasRef.get()) openPanel(*c, "m_keyBindingsView", buildKeyBindingsView);
    });
    labelButton(p, "clickHelp", ui::at({0.5f, 0.0f}, {-155, 80}, {300, 90}), "settings.help", [canvasRef] {
        if (platform::GameObject* c = canvasRef.get()) openPanel(*c, "m_helpView", buildHelpView);
    });
    labelButton(p, "clickBack", ui::at({0.5f, 0.0f}, {155, 80}, {300, 90}), "common.back", [ref] {
        if (SysSetView* v = ref.get()) v->clickBack();
    });
    return root;
}

platform::GameObject* buildHelpView(platform::GameObject& canvas) {
    platform::GameObject* root = popupRoot(canvas, "m_helpView");
    platform::Image* pageImg = ui::image(root, "HelpView", ui::at({0.5f, 0.5f}, {0, 0}, {620, 880}), kPanelSprite, kPanel);
    platform::GameObject* page = &pageImg->gameObject();
    root->addComponent<SecPagePop>(page);
    // The view sits on the page here, whereas the settings and key bindings views sit on the
    // popup's root.
    auto* view = page->addComponent<HelpView>();
    ui::label(page, "Title", ui::at({0.5f, 1.0f}, {0, -70}, {480, 80}), "help.title", 54, {1.0f, 0.85f, 0.3f, 1.0f});

    // The page area takes the drags and shows one page through its mask; the pages sit side by
    // side on the content, 600 apart, which the list slides to the current page.
    platform::Image* area =
        ui::image(page, "Pages", ui::at({0.5f, 0.5f}, {0, 30}, {560, 600}), "Texture/Ui/common/white", {1, 1, 1, 0});
    area->gameObject().addComponent<platform::Mask>();
    platform::GameObject* content = ui::panel(&area->gameObject(), "Content", ui::stretch());
    auto* list = area->gameObject().addComponent<ScrollViewListener>();
    list->content = content->getComponent<platform::RectTransform>();
    const auto& pages = helpPages();
    list->SetMaxIndex(static_cast<std::int32_t>(pages.size()));
    // The second page lies at -290 and is centred when the content stands at 290; the third lies
    // at 310 and needs -310. Pages are 560 wide and 600 apart, so a neighbour starts 40 beyond the
    // mask's edge. A different spacing has to agree with the step by which the list slides.
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // Content x 890 shows the first page: page i lies at -890 + 600 i on the content.
        platform::GameObject* pg = ui::panel(content, "Page" + std::to_string(i + 1),
                                             ui::at({0.5f, 0.5f}, {-890.0f + 600.0f * static_cast<float>(i), 0}, {560, 600}));
        // The picture is no raycast target, so a drag that begins on it goes to the page area.
        ui::image(pg, "Picture", ui::at({0.5f, 1.0f}, {0, -185}, {340, 340}), pages[i].picture)->setRaycastTarget(false);
        ui::label(pg, "Heading", ui::at({0.5f, 0.0f}, {0, 185}, {520, 60}), pages[i].title, 46, kAccent);
        ui::label(pg, "Line", ui::at({0.5f, 0.0f}, {0, 100}, {540, 110}), pages[i].line, 34, kLabel);
    }

    platform::GameObject* dots = ui::panel(page, "m_Point", ui::at({0.5f, 0.0f}, {0, 168}, {300, 40}));
    const float spacing = 56.0f;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        // Centres the row of dots whatever their number: three lie at -56, 0 and 56.
        const float x = (static_cast<float>(i) - (pages.size() - 1) * 0.5f) * spacing;
        platform::Image* d =
            ui::image(dots, "Point" + std::to_string(i + 1), ui::at({0.5f, 0.5f}, {x, 0}, {32, 32}), HelpView::kDotOff);
        d->setRaycastTarget(false);
        // The same dot goes to the view as an image and to the list as an object. Both are filled
        // in page order, so index i is the dot of page i.
        view->m_Point.emplace_back(d);
        list->m_diandain.emplace_back(&d->gameObject());
    }
    list->OnPageChange = [ref = platform::Ref<HelpView>(view)](std::int32_t index) {
        AudioManager::PlayEffectAudio("ButtonTAp", false, false);
        if (HelpView* v = ref.get()) v->onChangePage(index);
    };
    // Called on the view directly and after the dots exist. Going through OnPageChange would play
    // the button sound while the popup is being built.
    view->onChangePage(0);

    // The arrows turn one page within the pages there are.
    auto turn = [ref = platform::Ref<ScrollViewListener>(list)](int by) {
        ScrollViewListener* l = ref.get();
        if (!l) return;
        // A step past either end is dropped and does not wrap round: from index 0 the left arrow
        // gives -1 and nothing happens.
        const std::int32_t next = l->CurIndex + by;
        if (next >= 0 && next <= l->MaxIndex) l->SetCurIndex(next);
    };
    platform::Button* prev = ui::button(page, "clickPrev", ui::at({0.0f, 0.0f}, {70, 168}, {72, 72}), "Texture/UI/Help/arrow",
                                        kAccent, [turn] { turn(-1); });
    prev->transform().setLocalScale({-1.0f, 1.0f, 1.0f});  // the arrow picture points right
    prev->gameObject().addComponent<OnButtonPressed>();
    platform::Button* next = ui::button(page, "clickNext", ui::at({1.0f, 0.0f}, {-70, 168}, {72, 72}), "Texture/UI/Help/arrow",
                                        kAccent, [turn] { turn(1); });
    next->gameObject().addComponent<OnButtonPressed>();

    labelButton(page, "ClickBack", ui::at({0.5f, 0.0f}, {0, 80}, {260, 90}), "common.close",
                [ref = platform::Ref<HelpView>(view)] {
                    if (HelpView* v = ref.get()) v->ClickBack();
                });
    return root;
}

}  // namespace gyro
