// The key bindings page: one row per rebindable action (its name, its keys and pad buttons, Set
// and Add), the tip line, Reset to defaults and Back, in a page that fits the 720x1280 layout.

#include <string>

#include "frame/LocalizedText.h"
#include "platform/core/GameObject.h"
#include "platform/input/KeyBindings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/MenuPopups.h"
#include "scenes/UiBuild.h"
#include "screens/KeyBindingsView.h"
#include "ui/SecPagePop.h"

namespace gyro {
namespace {

constexpr platform::Color kKeys{1.0f, 0.85f, 0.3f, 1.0f};
constexpr float kKeysPageWidth = 680.0f, kKeysPageHeight = 1200.0f;
constexpr float kFirstRowY = -140.0f, kRowPitch = 92.0f, kButtonHeight = 72.0f;
constexpr float kMargin = 30.0f, kSetWidth = 110.0f, kAddWidth = 90.0f, kGap = 10.0f;

platform::Text* leftText(platform::GameObject* parent, const std::string& name, const ui::Place& place, const std::string& s,
                         int size, platform::Color color) {
    platform::Text* t = ui::text(parent, name, place, s, size, color);
    t->setAlignment(platform::Text::Alignment::MiddleLeft);
    return t;
}

}  // namespace

platform::GameObject* buildKeyBindingsView(platform::GameObject& canvas) {
    platform::GameObject* root = popupRoot(canvas, "m_keyBindingsView");
    auto* view = root->addComponent<KeyBindingsView>();
    platform::Image* pageImg =
        ui::image(root, "Page", ui::at({0.5f, 0.5f}, {0, 0}, {kKeysPageWidth, kKeysPageHeight}), kPopupPanelSprite, kPopupPanel);
    platform::GameObject* page = &pageImg->gameObject();
    root->addComponent<SecPagePop>(page);
    ui::label(page, "Title", ui::at({0.5f, 1.0f}, {0, -60}, {600, 80}), "keys.title", 56, kKeys);

    // The button callbacks keep this Ref and look the view up at each press, instead of holding a
    // bare pointer that could outlive it.
    const platform::Ref<KeyBindingsView> ref(view);
    // The columns are worked out from the row's right edge inwards. Add is centred at -30 - 45 =
    // -75, Set at -75 - 45 - 10 - 55 = -185, and the text gets what is left: 680 - 185 - 55 - 10 -
    // 30 = 400.
    const float addX = -kMargin - kAddWidth / 2.0f;
    const float setX = addX - kAddWidth / 2.0f - kGap - kSetWidth / 2.0f;
    const float textWidth = kKeysPageWidth + setX - kSetWidth / 2.0f - kGap - kMargin;
    const auto& all = platform::KeyBindings::rebindables();
    // The index r ties a row together: its action, label key, entry in m_keyTxts and the argument
    // of both clicks, so no row may be skipped. Nine rows fit: the ninth ends 922 below the page's
    // top, and the tip line begins at 945.
    for (std::size_t r = 0; r < all.size(); ++r) {
        const float y = kFirstRowY - kRowPitch * static_cast<float>(r);
        platform::GameObject* row =
            ui::panel(page, std::string("Row_") + all[r].name, ui::at({0.5f, 1.0f}, {0, y}, {kKeysPageWidth, kRowPitch}));
        // Turns the text's left edge into an offset from the row's centre: 30 + 200 - 340 = -110.
        // The text then runs from 30 to 430, and Set begins at 440.
        const float textX = kMargin + textWidth / 2.0f - kKeysPageWidth / 2.0f;
        LocalizedText::show(*leftText(row, "Label", ui::at({0.5f, 0.5f}, {textX, 20}, {textWidth, 40}), "", 32, kPopupLabel),
                            KeyBindingsView::actionKey(r));
        view->m_keyTxts.emplace_back(
            leftText(row, "m_keyTxts", ui::at({0.5f, 0.5f}, {textX, -22}, {textWidth, 36}), "", 22, kKeys));
        labelButton(row, "clickSet", ui::at({1.0f, 0.5f}, {setX, 0}, {kSetWidth, kButtonHeight}), "keys.set", [ref, r] {
            if (KeyBindingsView* v = ref.get()) v->clickSet(r);
        });
        labelButton(row, "clickAdd", ui::at({1.0f, 0.5f}, {addX, 0}, {kAddWidth, kButtonHeight}), "keys.add", [ref, r] {
            if (KeyBindingsView* v = ref.get()) v->clickAdd(r);
        });
    }

    view->m_tipTxt = ui::text(page, "m_tipTxt", ui::at({0.5f, 0.0f}, {0, 210}, {620, 90}), "", 28, kPopupLabel);
    platform::Button* reset =
        labelButton(page, "clickReset", ui::at({0.5f, 0.0f}, {-150, 80}, {340, 90}), "keys.resetButton", [ref] {
            if (KeyBindingsView* v = ref.get()) v->clickReset();
        });
    // labelButton() returns the button and not its caption, so the caption is looked up among the
    // children to bring its size down from 40.
    for (platform::Text* t : reset->gameObject().getComponentsInChildren<platform::Text>()) t->setFontSize(30);
    // Reset covers -320 to 20 from the page's centre and Back 90 to 310, so both stay inside the
    // half width of 340.
    labelButton(page, "clickBack", ui::at({0.5f, 0.0f}, {200, 80}, {220, 90}), "common.back", [ref] {
        if (KeyBindingsView* v = ref.get()) v->clickBack();
    });
    return root;
}

}  // namespace gyro
