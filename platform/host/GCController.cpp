/*
 * Keeps the connected controllers and the state of one wireless discovery in a single process-wide
 * ControllerState. A discovery lasts from the start call, which stores the completion, to
 * CompleteWirelessDiscovery, which clears the state and then runs it; stopping a running one takes
 * the same path. Element values and pauses go straight to a controller object, whether or not it
 * is in the list.
 */
#include "host/GCController.h"

#include <algorithm>

namespace host
{
namespace
{
struct ControllerState
{
    std::vector<std::shared_ptr<GCController>> connected;
    std::function<void()> completion;
    bool discovering = false;
};

ControllerState& State()
{
    static ControllerState state;
    return state;
}
} // namespace

void GCControllerDirectionPad::SetValues(float x, float y)
{
    m_x.setValue(x);
    m_y.setValue(y);
    // Each axis feeds two buttons, of which at most one is above zero: x = -0.5 gives left 0.5 and
    // right 0. Values are not clamped here.
    m_right.setValue(x > 0.0f ? x : 0.0f);
    m_left.setValue(x < 0.0f ? -x : 0.0f);
    m_up.setValue(y > 0.0f ? y : 0.0f);
    m_down.setValue(y < 0.0f ? -y : 0.0f);
}

const std::vector<std::shared_ptr<GCController>>& GCController::controllers()
{
    return State().connected;
}

void GCController::startWirelessControllerDiscoveryWithCompletionHandler(std::function<void()> completion)
{
    State().discovering = true;
    State().completion = std::move(completion);
}

void GCController::stopWirelessControllerDiscovery()
{
    if (State().discovering)
        CompleteWirelessDiscovery();
}

std::shared_ptr<GCController> GCController::Make(const std::string& vendor, bool attached, bool basic,
                                                 bool extended, int playerIndex)
{
    auto controller = std::make_shared<GCController>();
    controller->m_vendorName = vendor;
    controller->m_attached = attached;
    controller->m_playerIndex = playerIndex;
    if (extended)
        controller->m_extended = std::make_unique<GCExtendedGamepad>();
    // An extended controller also gets a separate basic profile, so a value set on one is not seen
    // through the other.
    if (basic || extended)
        controller->m_gamepad = std::make_unique<GCGamepad>();
    return controller;
}

void GCController::Connect(const std::shared_ptr<GCController>& controller)
{
    // Null and an already listed controller are ignored, so the list holds neither nulls nor
    // duplicates.
    if (controller &&
        std::find(State().connected.begin(), State().connected.end(), controller) == State().connected.end())
        State().connected.push_back(controller);
}

void GCController::Disconnect(const GCController* controller)
{
    auto& list = State().connected;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [controller](const std::shared_ptr<GCController>& c)
                              { return c.get() == controller; }),
               list.end());
}

void GCController::DisconnectAll()
{
    State().connected.clear();
    State().discovering = false;
    // The waiting completion is dropped here without being run.
    State().completion = nullptr;
}

bool GCController::IsDiscovering()
{
    return State().discovering;
}

void GCController::CompleteWirelessDiscovery()
{
    State().discovering = false;
    // Taken first: the completion may start another discovery.
    std::function<void()> completion = std::move(State().completion);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly.
    State().completion = nullptr;
    if (completion)
        completion();
}

void GCController::PressPause()
{
    if (m_pausedHandler)
        m_pausedHandler(this);
}
} // namespace host
