#include "Skurls/DataFields/SchemeListFields.h"

#include <string>
#include <vector>

#include "HuxScript/Datum.h"
#include "Skurls/DataFields/DataFieldRegistry.h"
#include "Skurls/DataFields/FieldRequestSteps.h"
#include "Skurls/DataFields/SchemeFieldSteps.h"
#include "Skurls/Gui/GuiLanguage.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "Skurls/Schemes/SchemeList.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"

namespace
{
using namespace SchemeFieldSteps;

constexpr int32_t kPressedEvent = 9;
constexpr const char* kStar = "Gui.Common.Star";

int32_t CurrentEntry()
{
    return SchemeList::FindScheme(g_CurrentScheme.GetDisplayName());
}

bool IsListed(uint32_t index, const HuxPlatform::Gamer& gamer)
{
    const Scheme scheme = SchemeList::GetScheme(index);
    return scheme.IsDefault() || !scheme.IsEditable() || scheme.GetOwner() == gamer;
}

uint32_t SchemeRows(cNDS_FieldRequest* request)
{
    if (request == nullptr || request->m_pStore == nullptr)
        return 0;
    const HuxPlatform::Gamer gamer = UserMan::GetUserGamerSibling(UserMan::GetPrimaryUser()).GetGamerHandle();
    const int32_t current = CurrentEntry();
    std::vector<uint32_t> ids;
    // The cursor goes on the current scheme's row among those listed: its place in the whole
    // list differs once another gamer's schemes come before it.
    int32_t selected = -1;
    const uint32_t count = SchemeList::GetCount();
    for (uint32_t i = 0; i < count; ++i)
    {
        if (!IsListed(i, gamer))
            continue;
        if (static_cast<int32_t>(i) == current)
            selected = static_cast<int32_t>(ids.size());
        ids.push_back(SchemeRow(i));
    }
    if (BeginIdList(*request, static_cast<uint32_t>(ids.size()) + 1) == nullptr)
        return 0;
    return FillRows(*request, ids.data(), static_cast<uint32_t>(ids.size()), selected);
}

uint32_t PressEvent(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    if (request->m_bSet && request->m_pItem != nullptr)
        request->m_pItem->PlayEvent(kPressedEvent, 0, 0, request->m_pItem->GetFullID(), 0.0f);
    return 1;
}

// The 0-based scheme a scheme row names; -1 for another row type or index 0.
int32_t RowScheme(cNDS_FieldRequest& request)
{
    BlankText(request);
    return ContextRow(request, SchemeRowType());
}

std::string RowName(uint32_t index)
{
    XString name;
    SchemeList::GetDisplayName(index, &name);
    const std::string translated = Gui::Translate(name);
    return SchemeList::IsBuiltInScheme(index) ? "[" + translated + "]" : translated;
}

// A scheme row's field: the answer id and a blank text, then the body with the 0-based scheme
// the row names (no body for another row type or index 0). A list keeps its rows until its next
// update, so a row may still name a scheme deleted since: it shows nothing and picks nothing,
// where picking it would put an empty scheme on show and into the lobby.
template <void (*Body)(cNDS_FieldRequest&, uint32_t)> uint32_t OnSchemeRow(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    const int32_t row = RowScheme(*request);
    if (row >= 0 && static_cast<uint32_t>(row) < SchemeList::GetCount())
        Body(*request, static_cast<uint32_t>(row));
    return 1;
}

void PickRow(cNDS_FieldRequest& request, uint32_t row)
{
    if (request.m_bSet)
    {
        const uint32_t user = UserMan::GetPrimaryUser();
        // Unsaved edits of the user's own scheme are kept; a built-in scheme's are dropped.
        const int32_t current = CurrentEntry();
        if (current >= 0 && SchemeList::IsUserScheme(static_cast<uint32_t>(current)))
            SchemeListFields::StoreAndReselect(user, static_cast<uint32_t>(current));
        SchemeList::SelectScheme(row);
        PublishCurrentScheme();
        g_CurrentScheme.SetModified(false);
    }
    SetText(request, RowName(row).c_str());
}

void ShowStarredRow(cNDS_FieldRequest& request, uint32_t row)
{
    std::string text = RowName(row);
    if (SchemeList::IsUserDefaultScheme(UserMan::GetPrimaryUser(), row))
        text = std::string(Gui::Translate(kStar)) + " " + text;
    SetText(request, text.c_str());
}

uint32_t Save(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    const int32_t current = CurrentEntry();
    if (request->m_bSet && current >= 0 && SchemeList::IsUserScheme(static_cast<uint32_t>(current)))
        SchemeListFields::StoreAndReselect(UserMan::GetPrimaryUser(), static_cast<uint32_t>(current));
    return 1;
}

uint32_t Delete(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    if (!request->m_bSet)
        return 1;
    const uint32_t user = UserMan::GetPrimaryUser();
    if (SchemeList::IsUserDefaultSchemeName(user, g_CurrentScheme.GetDisplayName()))
        SchemeList::SetUserDefaultScheme(user, 0);
    const Scheme removed = g_CurrentScheme;
    SchemeList::DeleteUserScheme(user, removed);
    SchemeList::SaveUserSchemes(user);
    SchemeList::SelectScheme(0);
    g_CurrentScheme.SetModified(false);
    if (request->m_pItem != nullptr && request->m_pItem->GetScene() != nullptr)
        request->m_pItem->GetScene()->SetInterceptionTarget(0);
    PublishCurrentScheme();
    return 1;
}

uint32_t Revert(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    cIP2_2DScene* scene = request->m_pItem != nullptr ? request->m_pItem->GetScene() : nullptr;
    if (request->m_bSet && scene != nullptr && !IsModifiedLockReleased(*scene))
    {
        ReleaseModifiedLock(*scene);
        SchemeList::SelectSchemeByName(g_CurrentScheme.GetDisplayName());
        g_CurrentScheme.SetModified(false);
    }
    return 1;
}

uint32_t MakeDefault(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    CopyContext(*request);
    if (request->m_bSet)
    {
        SchemeList::SetUserDefaultSchemeByName(UserMan::GetPrimaryUser(), g_CurrentScheme.GetDisplayName());
        SaveGameMan::RequestSave();
    }
    return 1;
}

constexpr DataFieldRow kFields[] = {
    {6, &SchemeRows}, {7, &PressEvent}, {8, &OnSchemeRow<&PickRow>},          {289, &Save},
    {290, &Delete},   {529, &Revert},   {551, &OnSchemeRow<&ShowStarredRow>}, {677, &MakeDefault},
};
} // namespace

namespace SchemeListFields
{
cNDS_FieldCallback Find(uint16_t index)
{
    return FindFieldRow(kFields, index);
}

void StoreAndReselect(uint32_t user, uint32_t index)
{
    SchemeList::StoreUserScheme(user, g_CurrentScheme);
    SchemeList::SaveUserSchemes(user);
    SchemeList::SelectScheme(index);
    g_CurrentScheme.SetModified(false);
}
} // namespace SchemeListFields
