// Shared set-up of the world resource targets: the type registry, and the world resource system
// with its path table and the one theme "china", made once per process.
#pragma once

#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Resources/WSRM_System.h"
#include "WorldSystem/Resources/WSRM_Theme.h"

namespace Fuzz
{
inline WSRM_System* WorldResourcesOnce()
{
    static WSRM_System* const system = [] {
        XID_TypeIDSystem::GetInstance();
        WSRM_System* made = WSRM_System::GetInstance();
        made->GetThemeManager().Initialise();
        if (WSRM_Theme* china = made->GetThemeManager().CreateTheme(XID(2007, 1)))
            china->SetName("china");
        return made;
    }();
    return system;
}
} // namespace Fuzz
