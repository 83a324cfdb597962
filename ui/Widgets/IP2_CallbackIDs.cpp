/*
 * Looks callback IDs up in the 2D system's registry and answers from the record found. Both
 * lookups go through RecordOf, so without a 2D system an ID counts as unknown.
 */
#include "ui/Widgets/IP2_CallbackIDs.h"

#include "WorldSystem/Ids/XID.h"
#include "ui/Base/cIPB_Log.h"
#include "ui/Flow/cIP2_CallbackRecord.h"
#include "ui/Flow/cIP2_RFlowSystem.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DSystem.h"

namespace
{
// The largest type number the registry holds; an ID above it was never a real one.
constexpr uint32_t kLargestType = 14006;

const cIP2_CallbackRecord* RecordOf(uint32_t id)
{
    cIP2_2DSystem* system = cIP2_2DSystem::GetInstance();
    return system != nullptr ? system->GetCallbackRegistry().Find(id) : nullptr;
}
} // namespace

bool IP2_HasCallbackRecord(uint32_t id)
{
    return RecordOf(id) != nullptr;
}

// Null has two causes, no record or a record without a function; IP2_HasCallbackRecord tells them
// apart.
cIP2_CallbackFunc IP2_FindCallbackFunction(uint32_t id)
{
    const cIP2_CallbackRecord* record = RecordOf(id);
    return record != nullptr ? record->GetCallback() : nullptr;
}

bool IP2_IsLoadingScreenShown()
{
    const cIP2_RFlowSystem* flow = cIP2_RFlowSystem::GetInstance();
    return flow != nullptr && flow->IsLoadingScreenShown();
}

void IP2_ReportBadCallbackID(const cIP2_2DP& item, const char* what, uint32_t id)
{
    const unsigned index = item.GetFullID() & 0xFFFFu;
    // The type's name is looked up only up to the limit: 0x36B70005 has type 14007 and is logged
    // as ID[14007][5], while type 14006 still goes by name.
    if ((id >> 16) > kLargestType)
    {
        cIPB_LogMessage("AnalyseID Item[%d][%s] --> %s ID[%d][%d]", index, item.GetName(), what, id >> 16,
                        id & 0xFFFFu);
        return;
    }
    XID xid;
    xid.SetFull(id);
    const char* name = xid.GetTypeName();
    cIPB_LogMessage("AnalyseID Item[%d][%s] --> %s ID[%s][%d]", index, item.GetName(), what,
                    name != nullptr ? name : "", id & 0xFFFFu);
}
