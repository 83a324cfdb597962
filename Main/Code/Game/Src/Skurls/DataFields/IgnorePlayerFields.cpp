#include "Skurls/DataFields/IgnorePlayerFields.h"

#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/DataFields/FieldRequestSteps.h"
#include "ui/DataBinding/cNDS_ID_Store.h"
#include "ui/DataBinding/cNDS_Store.h"

// The ignore-player dialog keeps no list of its own: its fields only pass the chosen player's id
// on, for the fields bound to it through the hinge table.
namespace
{
bool NamesAPlayer(const cNDS_FieldRequest& request)
{
    return (request.m_InID >> 16) == g_XIDTypeNumbers.GAME_XGLOBAL_PLAYER;
}

// The list: its store becomes an id store and keeps what rows it has.
uint32_t IgnoreList(cNDS_FieldRequest* request)
{
    if (request == nullptr || request->m_pStore == nullptr ||
        !request->m_pStore->Create(cNDS_Store::kType_ID) ||
        request->m_pStore->GetTyped()->GetIDArray() == nullptr)
        return 0;
    CopyContext(*request);
    SetText(*request, "");
    return 1;
}

uint32_t IgnoreName(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    BlankText(*request);
    if (NamesAPlayer(*request))
        CopyContext(*request);
    return 1;
}

// The fields that show no text write an empty one (the item keeps its own) and pass a player's
// id on when they are asked for one: always, or only when the item was activated. False for no
// request.
bool PassPlayer(cNDS_FieldRequest* request, bool asked)
{
    if (request == nullptr)
        return false;
    SetText(*request, "");
    if (asked && NamesAPlayer(*request))
        CopyContext(*request);
    return true;
}

uint32_t IgnoreNothing(cNDS_FieldRequest* request)
{
    return PassPlayer(request, false) ? 1u : 0u;
}

uint32_t IgnoreTitle(cNDS_FieldRequest* request)
{
    if (!PassPlayer(request, true))
        return 0;
    if (NamesAPlayer(*request))
        ShowTextID(*request, "FE.Ignore.Title");
    return 1;
}

uint32_t IgnorePlayer(cNDS_FieldRequest* request)
{
    return PassPlayer(request, true) ? 1u : 0u;
}

uint32_t IgnoreConfirm(cNDS_FieldRequest* request)
{
    return PassPlayer(request, request != nullptr && request->m_bSet) ? 1u : 0u;
}

constexpr DataFieldRow kFields[] = {
    {652, &IgnoreList},  {653, &IgnoreName},   {659, &IgnoreNothing},
    {660, &IgnoreTitle}, {661, &IgnorePlayer}, {662, &IgnoreConfirm},
};
} // namespace

bool RegisterIgnorePlayerFields(cIP2_CallbackInterface* callbacks)
{
    return RegisterFieldRows(callbacks, kFields);
}
