#include "Skurls/Gui/NUI_Cache.h"

NUI_Cache* NUI_Cache::GetInstance()
{
    return nullptr;
}
