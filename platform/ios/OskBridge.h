// OskBridge: the host shell's keyboard joined to the game's keyboard requests. Once per frame it
// takes the oldest open game request into the platform's keyboard state (requested, the limit,
// the text it opens with), publishing a system object of its own when none is published; the
// view controller then shows the text field. What the player types reaches the request as its
// new text, and the return key closes it with that text. A request the game kills or lets go
// asks the keyboard down. Main thread.
#pragma once

#include <memory>

#include "Skurls/Online/PlatformHandles.h"
#include "ios/IOSOpSysImpl.h"
#include "ios/OskImpl.h"

class OskBridge
{
public:
    OskBridge() = default;
    ~OskBridge();
    OskBridge(const OskBridge&) = delete;
    OskBridge& operator=(const OskBridge&) = delete;

    // Between the game's tick and the view controller's keyboard update.
    void Step();
    // The request being answered, or null.
    const HuxPlatform::Osk::Request* GetRequest() const { return m_request.get(); }
    const HuxPlatform::OskImpl& GetState() const { return m_state; }

private:
    HuxPlatform::IOSOpSysImpl* System();
    void Open();
    // Drops the request; the keyboard state goes once the keyboard is down.
    void Let();

    std::shared_ptr<HuxPlatform::Osk::Request> m_request;
    HuxPlatform::OskImpl m_state;
    // The state stays with the system until the view controller has hidden the keyboard.
    bool m_stateHeld = false;
    HuxPlatform::IOSOpSysImpl m_system;
};
