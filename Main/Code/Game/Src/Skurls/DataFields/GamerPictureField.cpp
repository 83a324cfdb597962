/*
 * Sets the default texture first and replaces it once the cache knows a picture, so a failed
 * lookup still leaves something to show.
 */
#include "Skurls/DataFields/GamerPictureField.h"

#include "Skurls/DataFields/FieldRequestSteps.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"

uint32_t GamerPictureField(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    ShowPlaceholder(*request, " ");
    request->m_MaxValue = 0;
    request->SetDefaultTexture();
    const NUI_Cache* cache = NUI_Cache::GetInstance();
    const uint32_t picture = cache != nullptr ? cache->GetGamerPicture(request->m_InID) : 0u;
    // An id needs both halves: 0x00050000 has no index and is refused.
    if ((picture >> 16) == 0 || (picture & 0xFFFFu) == 0)
        return 0;
    request->SetTexture(picture);
    return 1;
}
