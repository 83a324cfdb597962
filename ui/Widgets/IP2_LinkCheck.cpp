/*
 * Looks the linked item up by the index half alone, so an item that holds the index under another
 * ID is still found and goes into the report.
 */
#include "ui/Widgets/IP2_LinkCheck.h"

#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/IP2_CallbackIDs.h"

bool IP2_ReportBadLink(const cIP2_2DP& item, const char* label, uint32_t id, uint16_t type)
{
    if (!IP2_IsRealID(id))
        return false;
    const cIP2_2DP* found = cIP2_2DScene::FindItemByIndex(item.GetScene(), id & 0xFFFFu);
    if (found != nullptr && found->GetFullID() == id && (type == 0 || (id >> 16) == type))
        return false;
    item.ReportBadID(label, &item, found, id);
    return true;
}
