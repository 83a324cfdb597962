#include "Skurls/DataFields/TeamListFields.h"

#include <vector>

#include "Skurls/DataFields/FieldRequestSteps.h"
#include "Skurls/DataFields/TeamNameKeyboard.h"
#include "Skurls/DataFields/TextEntryFields.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "Skurls/Screens/NameDialogs.h"
#include "WorldSystem/Ids/XID_TypeIDSystem.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/cIP2_2DButton.h"
#include "ui/Widgets/cIP2_2DTextEntry.h"

namespace
{
constexpr int32_t kDeletedTeamProgress = 5;

// What a create answers with, per field.
struct CreateEvents
{
    int32_t invalid;
    int32_t owned;
    int32_t created;
};
constexpr CreateEvents kBufferEvents = {10, 12, 9};
constexpr CreateEvents kKeyboardEvents = {9, 10, 11};

// What a save as from a text entry answers with.
constexpr int32_t kEntryInvalid = 10;
constexpr int32_t kEntryOwned = 12;
constexpr int32_t kEntryNoRoom = 13;
constexpr int32_t kEntryDone = 9;

// What a save as from a keyboard button answers with.
constexpr int32_t kKeyboardRefused = 11;
constexpr int32_t kKeyboardOwned = 9;
constexpr int32_t kKeyboardSaved = 10;

uint16_t TeamRowType()
{
    XID_TypeIDSystem::GetInstance();
    return g_XIDTypeNumbers.GAME_USER_TEAM;
}

uint32_t User()
{
    return UserMan::GetPrimaryUser();
}

void PlayItemEvent(const cNDS_FieldRequest& request, int32_t event)
{
    if (request.m_pItem != nullptr)
        request.m_pItem->PlayEvent(event, 0, 0, request.m_pItem->GetFullID(), 0.0f);
}

cIP2_2DScene* SceneOf(const cNDS_FieldRequest& request)
{
    return request.m_pItem != nullptr ? request.m_pItem->GetScene() : nullptr;
}

// The scene's active modified-lock group dropped (the focus move it held back is not made).
void DropLockGroup(const cNDS_FieldRequest& request)
{
    if (cIP2_2DScene* scene = SceneOf(request))
        scene->SetInterceptionTarget(0);
}

cIP2_2DButton* AsButton(cIP2_2DP* item)
{
    return item != nullptr && item->GetType() == cIP2_2DButton::kType ? static_cast<cIP2_2DButton*>(item) : nullptr;
}

cIP2_2DTextEntry* AsTextEntry(cIP2_2DP* item)
{
    return item != nullptr && item->GetType() == cIP2_2DTextEntry::kType ? static_cast<cIP2_2DTextEntry*>(item)
                                                                          : nullptr;
}

// The item's own text: what was typed into a text entry, what a button's keyboard returned.
XString ItemText(cIP2_2DP* item)
{
    if (const cIP2_2DTextEntry* entry = AsTextEntry(item))
        return entry->GetText();
    if (const cIP2_2DButton* button = AsButton(item))
        return XString(button->GetKeyboardText().c_str());
    return XString();
}

bool IsRefusedName(const XString& name)
{
    return name.IsEmpty() || !UserTeamMan::IsValidTeamName(name);
}

// A new team from the name, as the Create steps; the list's limit is asked first, as every other
// way of adding a team does (a 21st team would be dropped by the next load).
void CreateTeam(cNDS_FieldRequest& request, NUI_Cache& cache, UserTeamMan& teams, const XString& name,
                const CreateEvents& events, int32_t noRoomEvent)
{
    if (IsRefusedName(name))
        return PlayItemEvent(request, events.invalid);
    if (teams.HasTeam(User(), name))
        return PlayItemEvent(request, events.owned);
    if (!teams.CanAddTeam(User()))
        return PlayItemEvent(request, noRoomEvent);
    NameDialogs::AddTeam(cache, teams, User(), name);
    DropLockGroup(request);
    PlayItemEvent(request, events.created);
}

// Another team of the user is called so: the edited team's own name is not "used".
bool IsOwnedByAnother(const UserTeamMan& teams, const NUI_Cache& cache, const XString& name)
{
    return teams.HasTeam(User(), name) && name != cache.EditedTeam.GetDisplayTeamName();
}

bool IsNewName(const NUI_Cache& cache, const XString& name)
{
    return name != cache.EditedTeam.GetDisplayTeamName();
}

// The row of the user's team of the name; -1 when the user has none of it.
int32_t RowOf(const UserTeamMan& teams, const char* name)
{
    const uint32_t found = teams.FindTeamIndex(User(), name);
    return found == UserTeamMan::kNotFound ? -1 : static_cast<int32_t>(found);
}

// Every listed team as a row, the cursor on the selected row.
uint32_t FillTeamRows(cNDS_FieldRequest& request, const UserTeamMan& teams, int32_t selected)
{
    std::vector<uint32_t> ids;
    for (uint32_t i = 0; i < teams.GetNumTeams(); ++i)
        ids.push_back(static_cast<uint32_t>(TeamRowType()) << 16 | (i + 1));
    return FillRows(request, ids.data(), static_cast<uint32_t>(ids.size()), selected);
}

// Runs body with the cache and the team list, answering 0 without a request and 1 without the
// services; every field but the rows and the text entries answers with its context id.
template <bool CopyId, uint32_t (*Body)(cNDS_FieldRequest&, NUI_Cache&, UserTeamMan&)>
uint32_t WithTeams(cNDS_FieldRequest* request)
{
    if (request == nullptr)
        return 0;
    if (CopyId)
        CopyContext(*request);
    NUI_Cache* cache = NUI_Cache::GetInstance();
    UserTeamMan* teams = UserTeamMan::GetInstance();
    if (cache == nullptr || teams == nullptr)
        return 1;
    return Body(*request, *cache, *teams);
}

bool IsSaveIdle()
{
    const SaveGameMan* saves = SaveGameMan::GetInstance();
    return saves != nullptr && saves->IsIdle();
}

// ---- the bodies ----

uint32_t NewTeamNameBody(cNDS_FieldRequest& request, NUI_Cache& cache, UserTeamMan& teams)
{
    if (request.m_bSet && request.m_pItem != nullptr && IsSaveIdle())
    {
        cache.PendingName = ItemText(request.m_pItem);
        const uint32_t before = teams.GetNumTeams();
        CreateTeam(request, cache, teams, cache.PendingName, kBufferEvents, kBufferEvents.owned);
        if (teams.GetNumTeams() != before)
            cache.PendingName = "";
    }
    SetText(request, cache.PendingName);
    return 1;
}

uint32_t TeamRowsBody(cNDS_FieldRequest& request, NUI_Cache& cache, UserTeamMan& teams)
{
    const UserTeam& edited = cache.EditedTeam;
    const XString& name = edited.HasPendingRename() ? edited.GetPendingName() : edited.GetDisplayTeamName();
    return FillTeamRows(request, teams, RowOf(teams, name));
}

uint32_t PlayingTeamRowsBody(cNDS_FieldRequest& request, NUI_Cache&, UserTeamMan& teams)
{
    const UserTeam* selected = teams.GetSelectedTeam(User());
    return FillTeamRows(request, teams, selected != nullptr ? RowOf(teams, selected->GetDisplayTeamName()) : 0);
}

// The list team an in-XID's index names (index - 1; the default team past the list or for 0).
uint32_t RowIndex(const cNDS_FieldRequest& request)
{
    return (request.m_InID & 0xFFFFu) - 1u;
}

// Kept as the list wants it: bound to every row, the selection would follow the last row drawn.
// The screens bind it only to the item showing the list's current row.
uint32_t CurrentTeamRowBody(cNDS_FieldRequest& request, NUI_Cache& cache, UserTeamMan& teams)
{
    if (request.m_bSet)
    {
        cache.SaveEditedTeam();
        cache.EditedTeam.SetChanged(false);
        cache.EditedTeam = teams.GetTeamCopy(RowIndex(request));
    }
    BlankText(request);
    const UserTeam* team = teams.GetTeam(RowIndex(request));
    if ((request.m_InID >> 16) != TeamRowType() || team == nullptr)
        return 1;
    const UserTeam& edited = cache.EditedTeam;
    XString name = team->GetDisplayTeamName();
    if (edited.HasPendingRename() && name == edited.GetDisplayTeamName())
        name = edited.GetPendingName();
    SetText(request, name);
    teams.SelectTeam(User(), name);
    return 1;
}

uint32_t DeleteTeamBody(cNDS_FieldRequest& request, NUI_Cache& cache, UserTeamMan& teams)
{
    if (!request.m_bSet)
        return 1;
    const XString name = cache.EditedTeam.GetDisplayTeamName();
    // The place the team had, posted before it goes.
    NameDialogs::PostTeamProgress(kDeletedTeamProgress, static_cast<int32_t>(teams.FindTeamIndex(User(), name)));
    teams.DeleteTeam(User(), name);
    teams.Save(User(), true);
    cache.EditedTeam = teams.GetTeamCopy(0);
    return 1;
}

uint32_t CommitTeamBody(cNDS_FieldRequest& request, NUI_Cache& cache, UserTeamMan&)
{
    request.m_KeyboardText.Set(cache.EditedTeam.GetDisplayTeamName());
    if (request.m_bSet)
    {
        cache.SaveEditedTeam();
        cache.EditedTeam.SetChanged(false);
    }
    return 1;
}

uint32_t PickTeamRowBody(cNDS_FieldRequest& request, NUI_Cache&, UserTeamMan& teams)
{
    BlankText(request);
    const int32_t row = ContextRow(request, TeamRowType());
    const UserTeam* team = row >= 0 && static_cast<uint32_t>(row) < teams.GetNumTeams()
                               ? teams.GetTeam(static_cast<uint32_t>(row))
                               : nullptr;
    if (team == nullptr)
        return 0;
    SetText(request, team->GetDisplayTeamName());
    if (request.m_bSet)
    {
        teams.SelectTeam(User(), team->GetDisplayTeamName());
        if (IsSaveIdle())
            teams.Save(User(), true);
    }
    return 1;
}

uint32_t OpenRenameEntryBody(cNDS_FieldRequest& request, NUI_Cache& cache, UserTeamMan&)
{
    if (request.m_bSet)
        TeamListFields::RequestTextEntry(&TeamNameKeyboard::InstallRenameTeam, cache.EditedTeam.GetDisplayTeamName());
    return 0;
}

uint32_t OpenNewTeamEntryBody(cNDS_FieldRequest& request, NUI_Cache&, UserTeamMan&)
{
    if (request.m_bSet)
        TeamListFields::RequestTextEntry(&TeamNameKeyboard::InstallNewTeam, XString());
    return 0;
}

uint32_t NewTeamFromKeyboardBody(cNDS_FieldRequest& request, NUI_Cache& cache, UserTeamMan& teams)
{
    request.m_KeyboardText.Set(cache.EditedTeam.GetDisplayTeamName());
    const cIP2_2DButton* button = AsButton(request.m_pItem);
    if (request.m_bSet && button != nullptr && !button->WasTextEntryCanceled())
        CreateTeam(request, cache, teams, ItemText(request.m_pItem), kKeyboardEvents, kKeyboardEvents.owned);
    return 1;
}

uint32_t RevertTeamBody(cNDS_FieldRequest& request, NUI_Cache& cache, UserTeamMan& teams)
{
    cIP2_2DScene* scene = SceneOf(request);
    if (!request.m_bSet || scene == nullptr || IsModifiedLockReleased(*scene))
        return 1;
    ReleaseModifiedLock(*scene);
    cache.EditedTeam = teams.GetTeamCopy(teams.FindTeamIndex(User(), cache.EditedTeam.GetDisplayTeamName()));
    return 1;
}

uint32_t SaveAsFromKeyboardBody(cNDS_FieldRequest& request, NUI_Cache& cache, UserTeamMan& teams)
{
    request.m_KeyboardText.Set(cache.EditedTeam.GetDisplayTeamName());
    cIP2_2DScene* scene = SceneOf(request);
    if (!request.m_bSet || AsButton(request.m_pItem) == nullptr || scene == nullptr || IsModifiedLockReleased(*scene))
        return 1;
    const XString name = ItemText(request.m_pItem);
    // The one name rule and the limit hold here as everywhere a team is named: the save writes
    // no name the rule keeps out, and a 21st team would be dropped by the next load.
    if (IsRefusedName(name) || (IsNewName(cache, name) && !teams.CanAddTeam(User())))
    {
        PlayItemEvent(request, kKeyboardRefused);
        return 1;
    }
    if (IsOwnedByAnother(teams, cache, name))
    {
        PlayItemEvent(request, kKeyboardOwned);
        return 1;
    }
    if (IsNewName(cache, name))
        cache.EditedTeam.SetNoUGCTeamName(NameDialogs::RestrictedTeamName(name));
    NameDialogs::SaveEditedTeamAs(cache, teams, User(), name);
    ReleaseModifiedLock(*scene);
    PlayItemEvent(request, kKeyboardSaved);
    return 1;
}

// The edited team's name shown over whatever was typed.
void ShowEditedName(cNDS_FieldRequest& request, const NUI_Cache& cache)
{
    SetText(request, cache.EditedTeam.GetDisplayTeamName());
    request.m_bForceText = 1;
}

// The checks a name from a text entry passes; false when the refusal's event was played.
bool PassesEntryChecks(cNDS_FieldRequest& request, const NUI_Cache& cache, const UserTeamMan& teams,
                       const XString& name)
{
    if (IsRefusedName(name))
    {
        PlayItemEvent(request, kEntryInvalid);
        return false;
    }
    if (IsOwnedByAnother(teams, cache, name))
    {
        PlayItemEvent(request, kEntryOwned);
        return false;
    }
    return true;
}

// Save as from the entry's text; false (the entry cleared) when a new team has no room.
bool SaveAsFromText(cNDS_FieldRequest& request, NUI_Cache& cache, UserTeamMan& teams, const XString& name)
{
    if (IsNewName(cache, name) && !teams.CanAddTeam(User()))
    {
        PlayItemEvent(request, kEntryNoRoom);
        SetText(request, "");
        request.m_bForceText = 1;
        return false;
    }
    NameDialogs::SaveEditedTeamAs(cache, teams, User(), name);
    return true;
}

uint32_t SaveAsFromEntryBody(cNDS_FieldRequest& request, NUI_Cache& cache, UserTeamMan& teams)
{
    ShowEditedName(request, cache);
    if (!request.m_bSet || request.m_pItem == nullptr)
        return 1;
    const XString name = ItemText(request.m_pItem);
    if (!PassesEntryChecks(request, cache, teams, name) || !SaveAsFromText(request, cache, teams, name))
        return 1;
    DropLockGroup(request);
    PlayItemEvent(request, kEntryDone);
    return 1;
}

uint32_t SaveAsFromEntryEndingEditBody(cNDS_FieldRequest& request, NUI_Cache& cache, UserTeamMan& teams)
{
    ShowEditedName(request, cache);
    cIP2_2DScene* scene = SceneOf(request);
    if (!request.m_bSet || scene == nullptr || IsModifiedLockReleased(*scene))
        return 1;
    const XString name = ItemText(request.m_pItem);
    if (!PassesEntryChecks(request, cache, teams, name) || !SaveAsFromText(request, cache, teams, name))
        return 1;
    if (cIP2_2DTextEntry* entry = AsTextEntry(request.m_pItem))
        entry->StopEditing();
    if (scene->GetInterceptionTarget() != 0)
        ReleaseModifiedLock(*scene);
    PlayItemEvent(request, kEntryDone);
    return 1;
}

uint32_t RenameFromEntryBody(cNDS_FieldRequest& request, NUI_Cache& cache, UserTeamMan& teams)
{
    ShowEditedName(request, cache);
    if (!request.m_bSet || request.m_pItem == nullptr)
        return 1;
    const XString name = ItemText(request.m_pItem);
    if (!PassesEntryChecks(request, cache, teams, name))
        return 1;
    NameDialogs::RenameEditedTeam(cache, teams, User(), name);
    DropLockGroup(request);
    PlayItemEvent(request, kEntryDone);
    return 1;
}

uint32_t PassRowBody(cNDS_FieldRequest&, NUI_Cache&, UserTeamMan&)
{
    return 1;
}
} // namespace

namespace TeamListFields
{
void RequestTextEntry(void (*install)(), const XString& initial)
{
    install();
    TextEntryRequest& entry = TextEntryFields::GetRequest();
    entry.Body = "";
    entry.InitialText = initial;
    entry.MaxLength = kKeyboardLength;
    entry.Requested = 1;
}

uint32_t NewTeamName(cNDS_FieldRequest* request)
{
    return WithTeams<true, &NewTeamNameBody>(request);
}

uint32_t TeamRows(cNDS_FieldRequest* request)
{
    return WithTeams<false, &TeamRowsBody>(request);
}

uint32_t CurrentTeamRow(cNDS_FieldRequest* request)
{
    return WithTeams<true, &CurrentTeamRowBody>(request);
}

uint32_t DeleteTeam(cNDS_FieldRequest* request)
{
    return WithTeams<true, &DeleteTeamBody>(request);
}

uint32_t CommitTeam(cNDS_FieldRequest* request)
{
    return WithTeams<true, &CommitTeamBody>(request);
}

uint32_t PickTeamRow(cNDS_FieldRequest* request)
{
    return WithTeams<false, &PickTeamRowBody>(request);
}

uint32_t OpenRenameEntry(cNDS_FieldRequest* request)
{
    WithTeams<false, &OpenRenameEntryBody>(request);
    return 0;
}

uint32_t PassRow(cNDS_FieldRequest* request)
{
    return WithTeams<true, &PassRowBody>(request);
}

uint32_t NewTeamFromKeyboard(cNDS_FieldRequest* request)
{
    return WithTeams<true, &NewTeamFromKeyboardBody>(request);
}

uint32_t RevertTeam(cNDS_FieldRequest* request)
{
    return WithTeams<true, &RevertTeamBody>(request);
}

uint32_t SaveAsFromKeyboard(cNDS_FieldRequest* request)
{
    return WithTeams<true, &SaveAsFromKeyboardBody>(request);
}

uint32_t SaveAsFromEntry(cNDS_FieldRequest* request)
{
    return WithTeams<true, &SaveAsFromEntryBody>(request);
}

uint32_t RenameFromEntry(cNDS_FieldRequest* request)
{
    return WithTeams<true, &RenameFromEntryBody>(request);
}

uint32_t SaveAsFromEntryEndingEdit(cNDS_FieldRequest* request)
{
    return WithTeams<true, &SaveAsFromEntryEndingEditBody>(request);
}

uint32_t Unused(cNDS_FieldRequest* request)
{
    if (request != nullptr)
        CopyContext(*request);
    return 0;
}

uint32_t OpenNewTeamEntry(cNDS_FieldRequest* request)
{
    WithTeams<false, &OpenNewTeamEntryBody>(request);
    return 0;
}

uint32_t PlayingTeamRows(cNDS_FieldRequest* request)
{
    return WithTeams<false, &PlayingTeamRowsBody>(request);
}
} // namespace TeamListFields
