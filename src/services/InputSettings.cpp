/*
 * Turns the bindings stored in the settings into a KeyBindings table and gives it to the input
 * actions. Changes go the long way round: store() only edits the settings, and the change event
 * leads back through apply() and read().
 */
#include "services/InputSettings.h"

#include "frame/EventsMgr.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "services/SettingsService.h"

namespace gyro {

void InputSettings::Init() {
    Engine::EventsMgr::Instance().AttachEvent(SettingsService::kChangedEvent,
                                              Engine::CommonEvent(this, &InputSettings::onSettingsChanged));
    apply(SettingsService::Instance().current());
}

const platform::KeyBindings& InputSettings::bindings() {
    InputSettings& self = Instance();
    // The data folder may have changed since (tests, --data-dir): read what is current.
    self.read(SettingsService::Instance().current());
    return self.m_bindings;
}

void InputSettings::store(const platform::KeyBindings& bindings) {
    std::vector<ActionBinding> doc;
    for (platform::BindingEntry& e : bindings.toDocument()) doc.push_back({std::move(e.action), std::move(e.inputs)});
    // Bindings equal to the stored ones raise no event.
    SettingsService::Instance().change([&](GameSettings& s) { s.bindings = doc; });
}

void InputSettings::read(const GameSettings& settings) {
    // At first both sides are empty when nothing was rebound, and m_bindings stays as constructed.
    if (settings.bindings == m_document) return;
    std::vector<platform::BindingEntry> entries;
    for (const ActionBinding& b : settings.bindings) entries.push_back({b.action, b.inputs});
    m_bindings = platform::KeyBindings::fromDocument(entries);
    m_document = settings.bindings;
}

void InputSettings::apply(const GameSettings& settings) {
    read(settings);
    // Set even when read() found nothing new, so a new world gets its table too. Without a world
    // only m_bindings is updated.
    if (platform::World* w = platform::World::current()) w->service<platform::Input>().actions().setBindings(m_bindings.table());
}

void InputSettings::onSettingsChanged(const std::any& data) {
    if (const auto* s = std::any_cast<GameSettings>(&data)) apply(*s);
}

}  // namespace gyro
