// The input actions the creature and the creature selection read, registered as the input
// system registers them, and events handed to a routing node as the input graph hands them.
#pragma once

#include <cstdint>

#include "Skurls/Input/InputActions.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Input/LogicalGuiInput.h"

namespace InputKit
{
inline const char* const kActions[] = {"SkurlLeft",       "SkurlRight",          "SkurlJumpPrimary",
                                       "SkurlJumpSecondary", "SkurlUp",         "SkurlDown",
                                       "SkurlFireWeapon", "SkurlEnterExitVehicle", "SkurlFlipFace",
                                       "FuseNext",        "SomethingElse"};

// A fresh table holding the actions above, in a different order than the slots (so that an
// action's index is not its slot).
inline void RegisterActions()
{
    ClearInputActions();
    UserMan::RegisterAction("SomethingElse", true, true);
    for (const char* name : kActions)
        UserMan::RegisterAction(name, true, true);
}

inline int32_t Action(const char* name)
{
    return FindInputAction(name);
}

inline void Send(uint32_t node, int32_t kind, const char* action, float value = 0.0f)
{
    LogicalGuiInput::DeliverToNode(node, kind, action != nullptr ? Action(action) : -1, value);
}
} // namespace InputKit
