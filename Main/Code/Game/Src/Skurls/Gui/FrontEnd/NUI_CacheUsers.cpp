// The cache's local users, its binding copy and the content look-up.
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"

#include "HuxScript/Datum.h"
#include "Skurls/Catalogue/ResourceGroupMan.h"
#include "Skurls/Input/BindingValues.h"
#include "Skurls/Input/InputBinder.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/SaveGameMan.h"
#include "Skurls/Schemes/SchemeList.h"

namespace
{
// The lobby's offline (local match) option table and its mark of options changed from the
// named scheme (choice 0: unchanged).
constexpr uint32_t kOfflineOptions = 1;
constexpr int32_t kSchemeChangedOption = 47;
// The involvement bit a local multiplayer game sets on each seated gamer.
constexpr uint32_t kLocalGameInvolvement = 4;

// Only the two kinds the binding screen edits; 2, and any value past it, names no device.
bool IsEditableDevice(uint32_t device)
{
    return device < BindingValues::kNoDevice;
}

// Makes a temporary binder for the user and returns its saved form, or null if no binder could be
// made. The live binder is not involved.
HuxPtr<HuxScript::Datum> FreshBinderDatum(uint32_t user)
{
    HuxPtr<InputBinder> binder = UserMan::CreateUserBinder(user);
    return binder ? binder->Save() : HuxPtr<HuxScript::Datum>();
}
} // namespace

void NUI_Cache::ReleaseSecondaryUsers()
{
    NetSetup* lobby = NetSetup::GetInstance();
    if (lobby == nullptr)
        return;
    // SetOption takes no table, so the offline table has to be selected first.
    lobby->SetOptionTable(kOfflineOptions);
    lobby->SetOption(kSchemeChangedOption, 0);
    // The match goes back to the primary user's own choice (the first scheme when the user's
    // schemes are not in), unchanged.
    SchemeList::SelectUserDefaultScheme(UserMan::GetPrimaryUser());
    // Starts at 1 because slot 0 stays seated when the local game closes.
    for (uint32_t slot = 1; slot < kLocalUsers; ++slot)
    {
        const int32_t id = LocalUsers[slot];
        // A negative id is turned into UserMan's own no-user value, so the -1 of a free slot is
        // not cast to an unsigned number.
        const uint32_t user = id >= 0 ? static_cast<uint32_t>(id) : UserMan::kNoUser;
        if (UserMan::IsUserActive(user))
        {
            // Guests are passed over here but still removed. The gamer is looked up before the
            // removal is queued, while the user is known to be active.
            if (!UserMan::IsGuestUser(user))
                UserMan::GetUserGamerSibling(user).GetGamerHandle().ClearInvolved(kLocalGameInvolvement);
            UserMan::QueueUserRemoval(user);
        }
        LocalUsers[slot] = kNoUser;
    }
    lobby->ClearLocalPlayers();
    lobby->ClearPendingPlayers();
}

void NUI_Cache::LoadBindingsCopy()
{
    const uint32_t user = UserMan::GetPrimaryUser();
    HuxPtr<HuxScript::Datum> bindings = SaveData::GetSiblingBinder(UserMan::GetUserGamerSibling(user));
    // A saved binder without children counts as none and is replaced by the defaults.
    if (!bindings || bindings->GetChildCount() == 0)
        bindings = FreshBinderDatum(user);
    // The screen edits a clone, so leaving without CommitBindingsCopy keeps the saved bindings
    // unchanged.
    BindingsCopy = bindings ? bindings->Clone(true) : HuxPtr<HuxScript::Datum>();
}

void NUI_Cache::LoadPrimaryUserBindings()
{
    UserMan::LoadSavedBindings(UserMan::GetPrimaryUser());
}

void NUI_Cache::ResetBindingsCopy()
{
    if (!BindingsCopy || !IsEditableDevice(BindingDevice))
        return;
    HuxPtr<HuxScript::Datum> fresh = FreshBinderDatum(UserMan::GetPrimaryUser());
    if (!fresh)
        return;
    // Entries are paired by name and not by position, so the two trees need not have the same
    // order. Only the values of BindingDevice are asked for, which keeps edits made for the other
    // device.
    for (uint32_t i = 0; i < BindingsCopy->GetChildCount(); ++i)
    {
        HuxScript::Datum* saved = BindingsCopy->GetChild(i);
        const HuxScript::Datum* match = fresh->FindNext(saved->GetNameText(), nullptr);
        BindingValues::CopyBindingValues(saved, match, BindingDevice);
    }
}

bool NUI_Cache::BindingsCopyIsComplete() const
{
    // False therefore also means that there is no copy or no editable device. A copy with no
    // children passes the loop and counts as complete.
    if (!BindingsCopy || !IsEditableDevice(BindingDevice))
        return false;
    for (uint32_t i = 0; i < BindingsCopy->GetChildCount(); ++i)
    {
        if (BindingValues::HasUnboundControl(BindingsCopy->GetChild(i), BindingDevice))
            return false;
    }
    return true;
}

void NUI_Cache::CommitBindingsCopy()
{
    if (!BindingsCopy)
        return;
    const uint32_t user = UserMan::GetPrimaryUser();
    if (InputBinder* binder = UserMan::GetUserBinder(user))
        binder->Load(BindingsCopy.Get());
    // A second clone is renamed for storage, so the working copy keeps its name and can be edited
    // further without changing what was handed to the save data.
    HuxPtr<HuxScript::Datum> stored = BindingsCopy->Clone(true);
    stored->SetName("Binder");
    SaveData::SetSiblingBinder(UserMan::GetUserGamerSibling(user), stored.Get());
    SaveGameMan::RequestSave();
    if (!MatchSpec::IsAvailable())
        return;
    // Each active user is reloaded, not only the primary one whose bindings were edited.
    uint32_t users[UserMan::kMaxUsers];
    const uint32_t count = UserMan::GetActiveUsers(users, UserMan::kMaxUsers);
    for (uint32_t i = 0; i < count; ++i)
        UserMan::LoadUserBindings(users[i]);
    // In a network game only the primary user's own player is rebound, and only if that user has a
    // player index.
    if (MatchSpec::IsNetworkGame())
    {
        const uint32_t player = UserMan::GetUserPlayerIndex(user);
        if (player != UserMan::kNoPlayer)
            UserMan::ApplyPlayerBindings(player);
        return;
    }
    const int32_t team = BaseTurnStats::GetCurrentTeam();
    // In a local match the current team's number serves as the player index. The sign is tested
    // before the cast, and a computer team is left alone.
    if (team >= 0 && !MatchSpec::IsTeamComputer(static_cast<uint32_t>(team)))
        UserMan::ApplyPlayerBindings(static_cast<uint32_t>(team));
}

bool NUI_Cache::IsContentPresent(const char* name)
{
    const RGDlc* packs = ResourceGroupMan::GetDlcs();
    // No pack list at all gives the same false as a name that is not in it.
    return packs != nullptr && packs->FindByName(name) != nullptr;
}
