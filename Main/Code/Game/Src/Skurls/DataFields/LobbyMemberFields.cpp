#include "Skurls/DataFields/LobbyMemberFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"

namespace
{
uint32_t LobbyMemberField210(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyMemberField211(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyMemberField212(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyMemberField213(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyMemberField214(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyMemberField215(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyMemberField216(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyMemberField217(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyMemberField223(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyMemberField307(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyMemberField526(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyMemberField527(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyMemberField675(cNDS_FieldRequest*)
{
    return 0;
}

uint32_t LobbyMemberField676(cNDS_FieldRequest*)
{
    return 0;
}

constexpr DataFieldRow kFields[] = {
    {210, &LobbyMemberField210},
    {211, &LobbyMemberField211},
    {212, &LobbyMemberField212},
    {213, &LobbyMemberField213},
    {214, &LobbyMemberField214},
    {215, &LobbyMemberField215},
    {216, &LobbyMemberField216},
    {217, &LobbyMemberField217},
    {223, &LobbyMemberField223},
    {307, &LobbyMemberField307},
    {526, &LobbyMemberField526},
    {527, &LobbyMemberField527},
    {675, &LobbyMemberField675},
    {676, &LobbyMemberField676},
};
} // namespace

bool RegisterLobbyMemberFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
