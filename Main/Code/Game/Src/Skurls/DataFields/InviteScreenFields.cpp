/*
 * Answers the invite screen's fields with constants: blank texts, values of 0, fixed icons and a
 * list without rows, while three of the ids do nothing but return 1. No field reads or changes
 * s_state; GetInviteScreenState hands it out by reference, so its callers all share one object.
 */
#include "Skurls/DataFields/InviteScreenFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/DataFields/FieldRequestSteps.h"

namespace
{
constexpr uint16_t kFixedIcon = 1018;

InviteScreenState s_state;

uint32_t InviteBlankText(cNDS_FieldRequest* request)
{
    // A null request counts as handled here and in InviteFixedIcon, whereas InviteDefaultIcon,
    // InviteRowId and InviteEmptyList return 0 for it.
    if (request == nullptr)
        return 1;
    CopyContext(*request);
    request->m_Text.Set("");
    request->m_bTextLocalised = 0;
    return 1;
}

// The icon fields' neutral state: no value, nothing shown.
void NeutralIcon(cNDS_FieldRequest& request, uint32_t texture)
{
    request.m_TextureID = texture;
    CopyContext(request);
    request.m_Value = 0;
    request.m_MaxValue = 0;
    BlankText(request);
}

uint32_t InviteDefaultIcon(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    NeutralIcon(*request, cNDS_CallbackData::kDefaultTexture);
    return 1;
}

uint32_t InviteEmptyList(cNDS_FieldRequest* request)
{
    return request != nullptr && BeginIdList(*request, 0) != nullptr ? 1 : 0;
}

uint32_t InviteHandled(cNDS_FieldRequest*)
{
    return 1;
}

uint32_t InviteRowId(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    return 1;
}

uint32_t InviteFixedIcon(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 1;
    // Keeps the type half of the default texture's id and replaces the index in the low half with
    // 1018.
    NeutralIcon(*request, (cNDS_CallbackData::kDefaultTexture & 0xFFFF0000u) | kFixedIcon);
    return 1;
}

constexpr DataFieldRow kFields[] = {
    {713, &InviteBlankText},
    {714, &InviteDefaultIcon},
    {715, &InviteEmptyList},
    {716, &InviteHandled},
    {717, &InviteHandled},
    {718, &InviteHandled},
    {719, &InviteRowId},
    {720, &InviteFixedIcon},
};
} // namespace

InviteScreenState& GetInviteScreenState()
{
    return s_state;
}

bool RegisterInviteScreenFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
