#include "ui/Items/cIP2_InputSystem.h"

#include "ui/Items/cIP2_FocusSystem.h"

namespace
{
struct RepeatState
{
    int32_t heldType = 0;
    int32_t counter = 0;
    int32_t delay = cIP2_InputSystem::kRepeatDelay;
    bool blocked[cIP2_InputSystem::kDispatchTypes] = {};
};

RepeatState& State()
{
    static RepeatState state;
    return state;
}

bool InTable(int32_t type)
{
    return type >= 0 && type < cIP2_InputSystem::kDispatchTypes;
}
} // namespace

void cIP2_InputSystem::ResetRepeat()
{
    ClearRepeatBlocks();
    cIP2_FocusSystem::GetInstance().Adopt(nullptr);
    State().counter = 0;
    State().delay = kRepeatDelay;
}

void cIP2_InputSystem::ClearRepeatBlocks()
{
    for (bool& entry : State().blocked)
        entry = false;
}

void cIP2_InputSystem::ClearRepeatState()
{
    State() = RepeatState{};
}

bool cIP2_InputSystem::IsBlocked(int32_t type)
{
    return InTable(type) && State().blocked[type];
}

void cIP2_InputSystem::SetBlocked(int32_t type, bool blocked)
{
    if (InTable(type))
        State().blocked[type] = blocked;
}

int32_t cIP2_InputSystem::GetHeldType()
{
    return State().heldType;
}

void cIP2_InputSystem::SetHeldType(int32_t type)
{
    State().heldType = type;
}

int32_t cIP2_InputSystem::GetRepeatCounter()
{
    return State().counter;
}

void cIP2_InputSystem::SetRepeatCounter(int32_t count)
{
    State().counter = count;
}

int32_t cIP2_InputSystem::GetRepeatDelay()
{
    return State().delay;
}

void cIP2_InputSystem::SetRepeatDelay(int32_t delay)
{
    State().delay = delay;
}
