/*
 * Captures a new key or pad button for one action and shows the outcome. beginCapture suspends the
 * input actions, update then polls the raw input each frame until the capture is cancelled or a
 * press reaches offer, and offer checks, stores and reports it. The ways out go through
 * endCapture, which gives the actions back. The tip is kept as a function rather than as text, so
 * that it can be made again in another language.
 */
#include "screens/KeyBindingsView.h"

#include "frame/Texts.h"
#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"
#include "services/AudioManager.h"
#include "services/InputSettings.h"

namespace gyro {
namespace {

using platform::KeyBindings;
using Trigger = KeyBindings::Trigger;

std::string keysOf(const KeyBindings& kb, std::size_t row) {
    std::string out;
    for (const Trigger& t : kb.triggers(row)) out += (out.empty() ? "" : ", ") + std::string(t.label());
    return out;
}

bool cancels(const Trigger& t) {
    return t == Trigger::key(platform::KeyCode::Escape) || t == Trigger::pad(platform::PadButton::B);
}

bool held(const platform::Input& in, const Trigger& t) {
    return t.source == platform::Binding::Source::PadButton ? in.getPadButton(static_cast<platform::PadButton>(t.code))
                                                            : in.getKey(static_cast<platform::KeyCode>(t.code));
}

// The first key or pad button that went down this frame.
std::optional<Trigger> firstPress(const platform::Input& in) {
    // When several go down in one frame, the lowest key code wins, and a key wins over a pad
    // button.
    for (int k = 0; k < platform::kKeyCount; ++k)
        if (in.getKeyDown(static_cast<platform::KeyCode>(k))) return Trigger::key(static_cast<platform::KeyCode>(k));
    for (int b = 0; b < platform::kPadButtonCount; ++b)
        if (in.getPadButtonDown(static_cast<platform::PadButton>(b))) return Trigger::pad(static_cast<platform::PadButton>(b));
    return std::nullopt;
}

}  // namespace

std::string KeyBindingsView::actionKey(std::size_t rebindable) {
    return "keys.action." + std::string(KeyBindings::rebindables().at(rebindable).name);
}

std::string KeyBindingsView::actionLabel(std::size_t rebindable) { return tr(actionKey(rebindable)); }

void KeyBindingsView::onEnable() {
    showRows();
    setTip(nullptr);
}

void KeyBindingsView::onDisable() {
    // Hiding the page in mid-capture has to end the capture, or the input actions would stay
    // suspended after the page is gone.
    if (capturing()) endCapture(nullptr);
}

void KeyBindingsView::showRows() {
    const KeyBindings& kb = InputSettings::bindings();
    for (std::size_t r = 0; r < m_keyTxts.size() && r < KeyBindings::rebindables().size(); ++r)
        if (platform::Text* t = m_keyTxts[r].get()) t->setText(keysOf(kb, r));
}

void KeyBindingsView::setTip(Tip tip) {
    m_tip = std::move(tip);
    // Noting the revision here makes update rebuild the tip once per change of texts, not each
    // frame. An empty tip clears the line.
    m_textsShown = Texts::Instance().revision();
    if (platform::Text* t = m_tipTxt.get()) t->setText(m_tip ? m_tip() : std::string());
}

void KeyBindingsView::beginCapture(std::size_t row, bool add) {
    // A row outside the table is turned away before anything is suspended.
    if (row >= KeyBindings::rebindables().size()) return;
    AudioManager::PlayEffectAudio("ButtonTAp", false, false);
    m_row = row;
    m_add = add;
    m_startFrame = platform::Time::frameCount();
    m_holding.reset();
    m_heldFor = 0.0f;
    platform::Input::current().setActionsSuspended(true);
    setTip([row] { return tr("keys.pressFor", {{"action", actionLabel(row)}}); });
}

void KeyBindingsView::endCapture(Tip tip) {
    m_row.reset();
    m_holding.reset();
    platform::Input::current().setActionsSuspended(false);
    setTip(std::move(tip));
}

void KeyBindingsView::update() {
    // Comes before the capturing check, so that a result left standing after a capture also
    // follows the language.
    if (m_textsShown != Texts::Instance().revision()) setTip(m_tip);
    if (!capturing()) return;
    const platform::Input& in = platform::Input::current();
    const Tip cancelled = [] { return tr("keys.cancelled"); };
    // The press that started the capture (a Return on the focused Set) is not its answer.
    if (platform::Time::frameCount() == m_startFrame) return;
    if (in.getMouseButtonDown(0)) {
        endCapture(cancelled);
        return;
    }
    if (m_holding) {
        if (!held(in, *m_holding)) {
            endCapture(cancelled);
            return;
        }
        // Unscaled time keeps the hold counting while game time is slowed or stopped. At 60 frames
        // a second the trigger is offered after about 60 frames; letting go earlier cancels.
        m_heldFor += platform::Time::unscaledDeltaTime();
        if (m_heldFor >= kHoldToBindSeconds) offer(*m_holding);
        return;
    }
    const std::optional<Trigger> press = firstPress(in);
    if (!press) return;
    if (!cancels(*press)) {
        offer(*press);
        return;
    }
    if (!held(in, *press)) {
        endCapture(cancelled);  // tapped between two frames
        return;
    }
    m_holding = press;
    m_heldFor = 0.0f;
}

void KeyBindingsView::offer(Trigger t) {
    // Copied out because endCapture empties m_row before it runs the tip, and the tips may run
    // again much later.
    const std::size_t row = *m_row;
    // Works on a copy: a conflict leaves the stored bindings untouched, and only a finished change
    // is stored.
    KeyBindings kb = InputSettings::bindings();
    if (const auto other = kb.conflict(row, t)) {
        endCapture([t, other = *other] {
            return tr("keys.conflict", {{"key", std::string(t.label())}, {"action", actionLabel(other)}});
        });
        return;
    }
    kb.bind(row, t, m_add);
    InputSettings::store(kb);
    // Has to follow the store, since showRows reads the stored bindings.
    showRows();
    endCapture([row] {
        return tr("keys.bound", {{"action", actionLabel(row)}, {"keys", keysOf(InputSettings::bindings(), row)}});
    });
}

void KeyBindingsView::clickReset() {
    AudioManager::PlayEffectAudio("ButtonTAp", false, false);
    // Ended first, so that the next press is not bound on top of the fresh defaults.
    if (capturing()) endCapture(nullptr);
    InputSettings::store(KeyBindings());
    showRows();
    setTip([] { return tr("keys.reset"); });
}

void KeyBindingsView::clickBack() {
    AudioManager::PlayEffectAudio("ButtonTAp", false, false);
    gameObject().setActive(false);
}

void KeyBindingsView::onCloned(const platform::CloneMap& map) {
    for (auto& t : m_keyTxts) t = map.remap(t);
    m_tipTxt = map.remap(m_tipTxt);
}

}  // namespace gyro
