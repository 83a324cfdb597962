#include "ui/Items/IP2_FocusOrder.h"

#include "ui/Items/cIP2_2DP.h"

IP2_FocusKey IP2_MakeFocusKey(const cIP2_2DP* item, const cIP2_2DScene* activeScene)
{
    IP2_FocusKey key;
    IP2_ReadFocusKey(item, activeScene, &key);
    return key;
}

bool IP2_FocusCandidateBefore(const cIP2_2DP* a, const cIP2_2DP* b, const cIP2_2DScene* activeScene)
{
    return IP2_FocusKeyBefore(IP2_MakeFocusKey(a, activeScene), IP2_MakeFocusKey(b, activeScene));
}
