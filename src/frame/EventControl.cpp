/*
 * Plays an effect for two of the six common UI events; the other four handlers are empty. One
 * table pairs each event key with a member function, and attaching and detaching both walk it, so
 * the two cannot drift apart. A published key reaches its handler through EventsMgr, and the click
 * handlers pass a fixed effect on to EventsAudio.
 */
#include "frame/EventControl.h"

#include <array>
#include <string>
#include <utility>

#include "frame/EventType.h"
#include "frame/EventsAudio.h"
#include "frame/EventsMgr.h"

namespace gyro {

namespace {
using Handler = void (EventControl::*)(const std::any&);

const std::array<std::pair<PUBLIC_EVENT_TYPE, Handler>, 6>& handlers() {
    static const std::array<std::pair<PUBLIC_EVENT_TYPE, Handler>, 6> table{{
        {PUBLIC_EVENT_TYPE::COMMON_BUTTON_CLICK, &EventControl::onButtonClick},
        {PUBLIC_EVENT_TYPE::COMMON_CLOSEBUTTON_CLICK, &EventControl::onCloseButtonClick},
        {PUBLIC_EVENT_TYPE::COMMON_LIST_MOVE, &EventControl::onListMove},
        {PUBLIC_EVENT_TYPE::COMMON_MENU_CHANGE, &EventControl::onMenuChange},
        {PUBLIC_EVENT_TYPE::COMMON_DIALOG_OPEN, &EventControl::onDialogOpen},
        {PUBLIC_EVENT_TYPE::COMMON_DIALOG_CLOSE, &EventControl::onDialogClose},
    }};
    return table;
}
}  // namespace

void EventControl::Init() {
    if (m_isInit) return;
    m_isInit = true;
    InitEventListener();
}

// Has no guard of its own: called again without a removal in between, it attaches each handler a
// second time, and one click then plays its sound twice.
void EventControl::InitEventListener() {
    for (const auto& [key, handler] : handlers())
        Engine::EventsMgr::Instance().AttachEvent(std::string(toString(key)), Engine::CommonEvent(this, handler));
}

// The listeners built here equal the attached ones, so no handles are stored. m_isInit stays true,
// so only InitEventListener() attaches again, not Init().
void EventControl::RemoveEventListener() {
    for (const auto& [key, handler] : handlers())
        Engine::EventsMgr::Instance().DetachEvent(std::string(toString(key)), Engine::CommonEvent(this, handler));
}

void EventControl::onButtonClick(const std::any&) { EventsAudio::playEffect("B02", false, 0.6f, false); }

void EventControl::onCloseButtonClick(const std::any&) { EventsAudio::playEffect("B01", false, 0.6f, false); }

void EventControl::onListMove(const std::any&) {}
void EventControl::onMenuChange(const std::any&) {}
void EventControl::onDialogOpen(const std::any&) {}
void EventControl::onDialogClose(const std::any&) {}

}  // namespace gyro
