#include "Skurls/DataFields/InviteScreenFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"

namespace
{
uint32_t InviteBlankText(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t InviteDefaultIcon(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t InviteEmptyList(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t InviteHandled(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t InviteRowId(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t InviteFixedIcon(cNDS_FieldRequest*)
{
    return 0;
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

bool RegisterInviteScreenFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
