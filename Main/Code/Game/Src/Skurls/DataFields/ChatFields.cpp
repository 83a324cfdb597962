#include "Skurls/DataFields/ChatFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"

namespace
{
uint32_t ChatInput(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t ChatPlayerList(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t ChatPlayerName(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t ChatRowId(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t ChatMarkRead(cNDS_FieldRequest*)
{
    return 0;
}

constexpr DataFieldRow kFields[] = {
    {637, &ChatInput},
    {638, &ChatPlayerList},
    {639, &ChatPlayerName},
    {640, &ChatRowId},
    {649, &ChatMarkRead},
};
} // namespace

bool RegisterChatFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
