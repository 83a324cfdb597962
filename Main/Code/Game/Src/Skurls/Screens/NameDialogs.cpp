#include "Skurls/Screens/NameDialogs.h"

#include "Skurls/Creature/SkurlNameGenerator.h"
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "Skurls/Gui/GuiLanguage.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/UserTeamMan.h"
#include "Skurls/Rewards/TallyMan.h"
#include "Skurls/Schemes/SchemeList.h"
#include "ui/Animation/cIP2_2DEventSys.h"
#include "ui/Items/cIP2_2DP.h"
#include "ui/Items/cIP2_2DScene.h"
#include "ui/Widgets/cIP2_2DTextEntry.h"

namespace
{
using Dialog = NameDialogs::Dialog;

constexpr uint32_t kMsg_Open = 1;
constexpr uint32_t kMsg_Confirm = 2;
constexpr uint32_t kMsg_Cancel = 3;
constexpr uint32_t kMsg_TextChanged = 4;
constexpr uint32_t kMsg_Submitted = 6;
constexpr uint32_t kCancelAnswer = 1;
// The team-count progress event a new team posts.
constexpr int32_t kTeamCountProgress = 4;
constexpr const char* kLobbyCustomName = "Gui.Custom";

constexpr Dialog kDialogs[] = {
    {2, "TEXTENTRY_TeamEdit_Add", NameDialogs::kSubject_Team, NameDialogs::kMode_Add, 2},
    {3, "TEXTENTRY_TeamEdit_Rename", NameDialogs::kSubject_Team, NameDialogs::kMode_Rename, 2},
    {4, "TEXTENTRY_TeamEdit_Save", NameDialogs::kSubject_Team, NameDialogs::kMode_Save, 2},
    {5, "TEXTENTRY_TeamEdit_Save_Modified_Lock", NameDialogs::kSubject_Team, NameDialogs::kMode_Save, 3},
    {6, "TEXTENTRY_TeamEdit_Add_Scheme", NameDialogs::kSubject_Scheme, NameDialogs::kMode_Add, 2},
    {7, "TEXTENTRY_TeamEdit_Rename_Scheme", NameDialogs::kSubject_Scheme, NameDialogs::kMode_Rename, 2},
    {8, "TEXTENTRY_TeamEdit_Save_Scheme", NameDialogs::kSubject_Scheme, NameDialogs::kMode_Save, 2},
    {9, "TEXTENTRY_TeamEdit_Save_Modified_Lock_Scheme", NameDialogs::kSubject_Scheme, NameDialogs::kMode_Save,
     3},
};

// Event n of the item's event set from its start; nothing when the item has no such event.
void StartEvent(cIP2_2DP* item, int32_t event)
{
    if (cIP2_2DEventSys* events = item->GetEventSystem())
        events->SetEventState(event, 1, 0.0f);
}

cIP2_2DTextEntry* AsTextEntry(cIP2_2DP* item)
{
    return item != nullptr && item->GetType() == cIP2_2DTextEntry::kType
               ? static_cast<cIP2_2DTextEntry*>(item)
               : nullptr;
}

// The dialog's text entry: the item of its name in the dialog's scene, when it is a text entry.
cIP2_2DTextEntry* FindEntry(const cIP2_2DP* dialog, const char* name)
{
    const cIP2_2DScene* scene = dialog->GetScene();
    return scene != nullptr ? AsTextEntry(scene->GetItemByName(name)) : nullptr;
}

// The scene's root menu: the first item at the top of the tree that is a menu.
cIP2_2DP* RootMenu(const cIP2_2DP* dialog)
{
    const cIP2_2DScene* scene = dialog->GetScene();
    const cIP2_2DP* root = scene != nullptr ? scene->GetRoot() : nullptr;
    for (cIP2_2DP* item = root != nullptr ? root->GetFirstChild() : nullptr; item != nullptr;
         item = item->GetNextSibling())
        if (item->IsMenu())
            return item;
    return nullptr;
}

// The list entry the current scheme was copied from: the one whose display name it carries.
int32_t CurrentSchemeEntry()
{
    return SchemeList::FindScheme(g_CurrentScheme.GetDisplayName());
}

// What the subject is called now: the edited team's or the current scheme's display name.
// The team dialogs are not run without the cache.
XString CurrentName(const Dialog& dialog, const NUI_Cache* cache)
{
    return dialog.subject == NameDialogs::kSubject_Team ? cache->EditedTeam.GetDisplayTeamName()
                                                        : g_CurrentScheme.GetDisplayName();
}

bool HasRoom(const Dialog& dialog, uint32_t user)
{
    return dialog.subject == NameDialogs::kSubject_Team ? UserTeamMan::GetInstance()->CanAddTeam(user)
                                                        : SchemeList::CanAddUserScheme(user);
}

bool IsUsed(const Dialog& dialog, uint32_t user, const char* name)
{
    return dialog.subject == NameDialogs::kSubject_Team ? UserTeamMan::GetInstance()->HasTeam(user, name)
                                                        : SchemeList::IsSchemeNameTaken(name);
}

// The event that refuses the name, 0 when it is accepted.
int32_t Refusal(const Dialog& dialog, const NUI_Cache* cache, uint32_t user, const char* name)
{
    if (!UserTeamMan::IsValidTeamName(name))
        return NameDialogs::kEvent_Invalid;
    // Keeping the name it has is always allowed, whatever the count; a new name needs room
    // when it makes a new record, and must be nobody's.
    const bool keepsName = dialog.mode != NameDialogs::kMode_Add && CurrentName(dialog, cache) == name;
    if (keepsName)
        return 0;
    if (dialog.mode != NameDialogs::kMode_Rename && !HasRoom(dialog, user))
        return NameDialogs::kEvent_NoRoom;
    if (IsUsed(dialog, user, name))
        return NameDialogs::kEvent_Used;
    return 0;
}

// Checks the name and shows the outcome on the dialog.
bool Validate(const Dialog& dialog, cIP2_2DP* item, const NUI_Cache* cache, const char* name)
{
    const int32_t refusal = Refusal(dialog, cache, UserMan::GetPrimaryUser(), name);
    StartEvent(item, refusal != 0 ? refusal : NameDialogs::kEvent_Shown);
    return refusal == 0;
}

void PostTeamCount()
{
    NameDialogs::PostTeamProgress(kTeamCountProgress,
                                  static_cast<int32_t>(UserTeamMan::GetInstance()->GetNumTeams()) - 1);
}

// ---- the team actions ----

void ActOnTeam(const Dialog& dialog, NUI_Cache& cache, uint32_t user, const XString& name)
{
    UserTeamMan& teams = *UserTeamMan::GetInstance();
    if (dialog.mode == NameDialogs::kMode_Add)
        NameDialogs::AddTeam(cache, teams, user, name);
    else if (dialog.mode == NameDialogs::kMode_Rename)
        NameDialogs::RenameEditedTeam(cache, teams, user, name);
    else
        NameDialogs::SaveEditedTeamAs(cache, teams, user, name);
}

// ---- the scheme actions ----

void UpdateLobbyAfterNaming()
{
    NetSetup* lobby = NetSetup::GetInstance();
    if (lobby == nullptr)
        return;
    const int32_t entry = CurrentSchemeEntry();
    if (lobby->IsConfabConnected() && entry >= 0)
    {
        const char* custom = Gui::Translate(kLobbyCustomName);
        SchemeList::RenameScheme(static_cast<uint32_t>(entry), custom);
        g_CurrentScheme.SetCustomName(custom);
        lobby->QueueSchemeName(g_CurrentScheme.GetName());
    }
    lobby->SetOptionsFromScheme(g_CurrentScheme);
    lobby->SetOption(NameDialogs::kLobbySchemeChangedOption, 0);
}

void UpdateLobbyAfterSave()
{
    NetSetup* lobby = NetSetup::GetInstance();
    if (lobby == nullptr)
        return;
    const uint32_t table = lobby->GetOptionTable();
    const XString name = g_CurrentScheme.GetDisplayName();
    for (uint32_t t = 0; t < 2; ++t)
    {
        lobby->SetOptionTable(t);
        const int32_t key = NameDialogs::kLobbySchemeNameOption;
        if (lobby->GetOptionChoiceName(key, lobby->GetOption(key)) == name)
        {
            lobby->SetOptionsFromScheme(g_CurrentScheme);
            lobby->SetOption(NameDialogs::kLobbySchemeChangedOption, 0);
        }
    }
    lobby->SetOptionTable(table);
}

} // namespace

bool NameDialogs::IsCurrentSchemeBuiltIn()
{
    const int32_t entry = CurrentSchemeEntry();
    return entry >= 0 && SchemeList::IsBuiltInScheme(static_cast<uint32_t>(entry));
}

void NameDialogs::AddScheme(uint32_t user, const XString& name)
{
    g_CurrentScheme.SetName(name);
    g_CurrentScheme.SetId(Scheme::kId_BuiltIn);
    SchemeList::StoreUserScheme(user, g_CurrentScheme);
    SchemeList::SaveUserSchemes(user);
    SchemeList::SelectSchemeByName(name);
    g_CurrentScheme.SetModified(false);
}

// False, changing nothing, for a scheme not in the list or built in, and while the save manager
// cannot take the user's schemes: the name the user's save remembers and the schemes it holds
// change together or not at all.
bool NameDialogs::RenameScheme(uint32_t user, const XString& name)
{
    const XString old = g_CurrentScheme.GetDisplayName();
    const int32_t entry = SchemeList::FindScheme(old);
    // A built-in scheme keeps its name.
    if (!SchemeList::CanSave() || entry < 0 || SchemeList::IsBuiltInScheme(static_cast<uint32_t>(entry)))
        return false;
    const bool remembered = SchemeList::IsUserDefaultSchemeName(user, old);
    g_CurrentScheme.SetName(name);
    SchemeList::SetSchemeName(static_cast<uint32_t>(entry), name);
    if (remembered)
        SchemeList::SetUserDefaultSchemeByName(user, name);
    SchemeList::SaveUserSchemes(user);
    SchemeList::SelectSchemeByName(name);
    g_CurrentScheme.SetModified(false);
    return true;
}

namespace
{
void SaveScheme(uint32_t user, const XString& name)
{
    const XString old = g_CurrentScheme.GetDisplayName();
    const bool renamed = old != name;
    const bool builtIn = NameDialogs::IsCurrentSchemeBuiltIn();
    if (renamed)
    {
        g_CurrentScheme.SetId(Scheme::kId_BuiltIn);
        g_CurrentScheme.SetName(name);
        g_CurrentScheme.SetModified(false);
    }
    // A built-in scheme keeps its entry: stored under its own name it would come back as a
    // second scheme of that name, one no lookup by name ever reaches.
    if (renamed || !builtIn)
        SchemeList::StoreUserScheme(user, g_CurrentScheme);
    SchemeList::SaveUserSchemes(user);
    SchemeList::SelectSchemeByName(renamed ? name : old);
    g_CurrentScheme.SetModified(false);
}

} // namespace

void NameDialogs::SaveSchemeAs(uint32_t user, const XString& name)
{
    SaveScheme(user, name);
}

void NameDialogs::PublishNamedScheme()
{
    UpdateLobbyAfterNaming();
}

void NameDialogs::PublishSavedScheme()
{
    UpdateLobbyAfterSave();
}

namespace
{
// False when the action could not be taken.
bool ActOnScheme(const Dialog& dialog, uint32_t user, const XString& name)
{
    if (dialog.mode == NameDialogs::kMode_Save)
    {
        SaveScheme(user, name);
        UpdateLobbyAfterSave();
        return true;
    }
    if (dialog.mode == NameDialogs::kMode_Add)
        NameDialogs::AddScheme(user, name);
    else if (!NameDialogs::RenameScheme(user, name))
        return false;
    UpdateLobbyAfterNaming();
    return true;
}

// ---- the messages ----

void Open(const Dialog& dialog, cIP2_2DP* item, cIP2_2DTextEntry* entry, const NUI_Cache* cache)
{
    StartEvent(item, NameDialogs::kEvent_Shown);
    XString text;
    if (dialog.mode != NameDialogs::kMode_Add)
    {
        if (dialog.subject == NameDialogs::kSubject_Team)
        {
            text = cache->EditedTeam.GetDisplayTeamName();
        }
        else
        {
            // A built-in scheme's name is a text id; a user's is the text the user typed.
            text = g_CurrentScheme.GetDisplayName();
            if (NameDialogs::IsCurrentSchemeBuiltIn())
                text = Gui::Translate(text);
        }
    }
    entry->SetText(text, 0);
}

uint32_t Confirm(const Dialog& dialog, cIP2_2DP* item, cIP2_2DTextEntry* entry, NUI_Cache* cache)
{
    // The entry's own text may change under the actions (a reload refreshes the bound items).
    const XString name = entry->GetText();
    if (!Validate(dialog, item, cache, name))
        return 0;
    const uint32_t user = UserMan::GetPrimaryUser();
    if (dialog.subject == NameDialogs::kSubject_Team)
    {
        ActOnTeam(dialog, *cache, user, name);
        if (dialog.mode == NameDialogs::kMode_Save)
            entry->StopEditing();
    }
    else if (!ActOnScheme(dialog, user, name))
    {
        return 0;
    }
    if (dialog.index != 2)
        StartEvent(item, NameDialogs::kEvent_Done);
    return dialog.acceptAnswer;
}
} // namespace

const NameDialogs::Dialog* NameDialogs::FindDialog(uint32_t index)
{
    for (const Dialog& dialog : kDialogs)
        if (dialog.index == index)
            return &dialog;
    return nullptr;
}

uint32_t NameDialogs::DialogCallback(const Dialog& dialog, cIP2_2DP* item, cIP2_2DP* sender, uint32_t message)
{
    if (item == nullptr)
        return 0;
    NUI_Cache* cache = NUI_Cache::GetInstance();
    if (cache == nullptr && dialog.subject == kSubject_Team)
        return 0;
    cIP2_2DTextEntry* entry = FindEntry(item, dialog.entryName);
    if (entry == nullptr)
        return 0;
    switch (message)
    {
    case kMsg_Open:
        Open(dialog, item, entry, cache);
        return 0;
    case kMsg_Confirm:
        return Confirm(dialog, item, entry, cache);
    case kMsg_Cancel:
        if (cIP2_2DP* menu = RootMenu(item))
            menu->SetActive(true);
        StartEvent(item, kEvent_Shown);
        return kCancelAnswer;
    case kMsg_TextChanged:
        if (cIP2_2DTextEntry* typed = AsTextEntry(sender))
            Validate(dialog, item, cache, typed->GetText());
        return 0;
    case kMsg_Submitted:
    {
        cIP2_2DTextEntry* typed = AsTextEntry(sender);
        return typed != nullptr ? Confirm(dialog, item, typed, cache) : 0;
    }
    default:
        return 0;
    }
}

// ---- the team actions ----

void NameDialogs::PostTeamProgress(int32_t kind, int32_t value)
{
    TallyMan* tally = TallyMan::GetInstance();
    if (tally == nullptr)
        return;
    TallyProgressEvent event;
    event.m_Kind = kind;
    event.m_Value = value;
    tally->OnProgressEvent(event);
}

void NameDialogs::SaveEditedTeamAs(NUI_Cache& cache, UserTeamMan& teams, uint32_t user, const XString& name)
{
    if (cache.EditedTeam.GetDisplayTeamName() == name)
    {
        cache.SaveEditedTeam();
    }
    else
    {
        // A verified name belongs to the name it verified: kept, it would show the old name.
        cache.EditedTeam.SetVerifiedTeamName(XString());
        cache.EditedTeam.SetTeamName(name);
        cache.EditedTeam.SetEditable(true);
        cache.EditedTeam.SetOwner(user);
        // The selection stays with the team saved from: a second selected team of the user
        // would be the one named last active in the save while the list plays the first.
        cache.EditedTeam.SetSelected(false);
        if (teams.AddTeam(cache.EditedTeam))
        {
            PostTeamCount();
            teams.Save(user, true);
        }
    }
    cache.EditedTeam.SetChanged(false);
}

XString NameDialogs::RestrictedTeamName(const char* name)
{
    return SaveData::IsDefaultTeamName(name) ? XString(name) : SkurlNameGenerator::GetRandomName();
}

XString NameDialogs::RestrictedSkurlName(const char* name)
{
    return SaveData::IsDefaultSkurlName(name) ? XString(name) : SkurlNameGenerator::GetRandomName();
}

void NameDialogs::AddTeam(NUI_Cache& cache, UserTeamMan& teams, uint32_t user, const XString& name)
{
    UserTeam team = cache.EditedTeam;
    // Verified names belong to the names they verified, not to the copy's new ones.
    team.SetVerifiedTeamName(XString());
    team.SetTeamName(name);
    team.SetNoUGCTeamName(RestrictedTeamName(name));
    for (uint32_t i = 0; i < UserTeam::kSkurlNameCount; ++i)
    {
        const XString skurl = SkurlNameGenerator::GetRandomName();
        team.SetVerifiedSkurlName(i, XString());
        team.SetSkurlName(i, skurl);
        team.SetSkurlNoUGCName(i, RestrictedSkurlName(skurl));
    }
    team.SetEditable(true);
    team.SetChanged(false);
    team.SetOwner(user);
    // The copy's selection is the edited team's, not the new one's.
    team.SetSelected(false);
    if (!teams.AddTeam(team))
        return;
    PostTeamCount();
    teams.Save(user, true);
    cache.EditedTeam = team;
}

void NameDialogs::RenameEditedTeam(NUI_Cache& cache, UserTeamMan& teams, uint32_t user, const XString& name)
{
    UserTeam& edited = cache.EditedTeam;
    edited.SetVerifiedTeamName(XString());
    const uint32_t index = teams.FindTeamIndex(user, edited.GetDisplayTeamName());
    edited.SetPendingName(name);
    edited.SetPendingRename(true);
    edited.SetChanged(true);
    edited.SetNoUGCTeamName(RestrictedTeamName(name));
    // The commit stores the team in the place of its old name and only then applies the rename
    // to the edited copy: the place takes the renamed copy too, or the list would keep the old
    // name and the next commit, finding no team of the new name, would store nothing.
    cache.SaveEditedTeam();
    edited.SetChanged(false);
    teams.SetTeam(index, edited);
}

// ---- the eight dialogs ----

namespace
{
uint32_t Run(uint32_t index, cIP2_2DP* dialog, cIP2_2DP* item, uint32_t message)
{
    return NameDialogs::DialogCallback(*NameDialogs::FindDialog(index), dialog, item, message);
}
} // namespace

uint32_t TeamAddDialog(cIP2_2DP* dialog, cIP2_2DP* item, uint32_t message)
{
    return Run(2, dialog, item, message);
}

uint32_t TeamRenameDialog(cIP2_2DP* dialog, cIP2_2DP* item, uint32_t message)
{
    return Run(3, dialog, item, message);
}

uint32_t TeamSaveDialog(cIP2_2DP* dialog, cIP2_2DP* item, uint32_t message)
{
    return Run(4, dialog, item, message);
}

uint32_t TeamSaveModifiedDialog(cIP2_2DP* dialog, cIP2_2DP* item, uint32_t message)
{
    return Run(5, dialog, item, message);
}

uint32_t SchemeAddDialog(cIP2_2DP* dialog, cIP2_2DP* item, uint32_t message)
{
    return Run(6, dialog, item, message);
}

uint32_t SchemeRenameDialog(cIP2_2DP* dialog, cIP2_2DP* item, uint32_t message)
{
    return Run(7, dialog, item, message);
}

uint32_t SchemeSaveDialog(cIP2_2DP* dialog, cIP2_2DP* item, uint32_t message)
{
    return Run(8, dialog, item, message);
}

uint32_t SchemeSaveModifiedDialog(cIP2_2DP* dialog, cIP2_2DP* item, uint32_t message)
{
    return Run(9, dialog, item, message);
}
