#pragma once
// Puts the player's key bindings from the settings into the input actions: at start-up (the
// first use) and again on each "SettingsChanged". A document read once is not read again until
// it changes, so its problems are logged once.

#include <any>
#include <vector>

#include "frame/Singleton.h"
#include "platform/input/KeyBindings.h"
#include "services/GameSettings.h"

namespace gyro {

class InputSettings : public Util::Singleton<InputSettings> {
public:
    // The bindings in force.
    static const platform::KeyBindings& bindings();
    // Stores the bindings in the settings (only what differs from the defaults); they apply
    // through the change event.
    static void store(const platform::KeyBindings& bindings);

    // Applies the bindings of `settings` to the input of the current world.
    void apply(const GameSettings& settings);

protected:
    void Init() override;

private:
    void read(const GameSettings& settings);
    void onSettingsChanged(const std::any& data);

    std::vector<ActionBinding> m_document;
    platform::KeyBindings m_bindings;
};

}  // namespace gyro
