// The callback a registrar registers at a data-field index, taken from a recording of its
// registrations.
#pragma once

#include <cstdint>

#include "Main/Code/Game/Src/Skurls/Screens/RecordingCallbacks.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "ui/DataBinding/cNDS_System.h"

inline cNDS_FieldCallback FieldCallback(cIP2_RegisterFunc registrar, uint32_t index)
{
    XID_TypeIDSystem::GetInstance();
    RecordingCallbacks callbacks;
    registrar(&callbacks);
    for (const RecordingCallbacks::Call& call : callbacks.calls)
        if ((call.global & 0xFFFFu) == index)
            return reinterpret_cast<cNDS_FieldCallback>(call.function);
    return nullptr;
}
