/*
 * Turns a help-topic id into a how-to-play page and answers with that page's title, image or text.
 * HelpTopicList hands out the row ids; the other three fields take an id from the request's
 * context, ContextPage decodes it, and a request that names no page returns 0 untouched.
 */
#include "Skurls/DataFields/HelpTopicFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/DataFields/FieldRequestSteps.h"
#include "Skurls/Gui/FrontEnd/HowToPlay.h"
#include "XBase/XString.h"
#include "ui/Resources/cRM_Resource.h"
#include "ui/Resources/cRM_System.h"

namespace
{
// The page the request's context names: its type and its index both set; -1 otherwise.
int32_t ContextPage(const cNDS_FieldRequest& request)
{
    const uint32_t context = request.m_InID;
    if ((context >> 16) == 0 || (context & 0xFFFFu) == 0)
        return -1;
    // Ids count from 1 and pages from 0, which leaves a low half of 0 free to mean no page: index
    // 3 is page 2.
    return static_cast<int32_t>(context & 0xFFFFu) - 1;
}

uint32_t HelpTopicList(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    const int32_t pages = HowToPlay::GetPageCount();
    // A negative count would become a huge unsigned number, so it is taken as no rows.
    const uint32_t rows = pages > 0 ? static_cast<uint32_t>(pages) : 0u;
    return FillIdList(*request, g_XIDTypeNumbers.GAME_HELP_TOPIC, rows, rows);
}

// A text of the page the context names, with the context copied; 0 for no page.
uint32_t PageText(cNDS_FieldRequest* request, XString (*text)(uint32_t page))
{
    const int32_t page = request != nullptr ? ContextPage(*request) : -1;
    if (page < 0)
        return 0;
    CopyContext(*request);
    request->m_TextID.Set(text(static_cast<uint32_t>(page)));
    return 1;
}

uint32_t HelpTopicTitle(cNDS_FieldRequest* request)
{
    return PageText(request, &HowToPlay::GetPageTitle);
}

uint32_t HelpTopicImage(cNDS_FieldRequest* request)
{
    const int32_t page = request != nullptr ? ContextPage(*request) : -1;
    if (page < 0)
        return 0;
    CopyContext(*request);
    const XString name = HowToPlay::GetPageImage(static_cast<uint32_t>(page));
    cRM_System* resources = cRM_System::PeekInstance();
    cRM_Resource* texture =
        resources != nullptr ? resources->GetResourceByName(name, cRM_System::kType_Texture) : nullptr;
    // A missing resource system or an unknown name gives the default picture, and the field still
    // returns 1 because the context did name a page.
    if (texture != nullptr)
        request->SetTexture(texture->GetID()->GetFull());
    else
        request->SetDefaultTexture();
    return 1;
}

uint32_t HelpTopicText(cNDS_FieldRequest* request)
{
    return PageText(request, &HowToPlay::GetPageText);
}

constexpr DataFieldRow kFields[] = {
    {292, &HelpTopicList},
    {293, &HelpTopicTitle},
    {294, &HelpTopicImage},
    {295, &HelpTopicText},
};
} // namespace

bool RegisterHelpTopicFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
