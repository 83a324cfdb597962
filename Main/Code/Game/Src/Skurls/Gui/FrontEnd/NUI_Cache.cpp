/*
 * Keeps one shared object whose plain fields carry state between screens and matches, and resets
 * it in nested layers: Reset runs ResetMissionState, which runs ForgetFinishedMatch. Loading-state
 * changes are reported to the sync log while it records, and two of them switch a hold on game
 * time. Named images and preloaded resources are kept as ids and looked up again on release, so an
 * id whose resource has gone is skipped. A picture request turns an item id into a gamer and asks
 * the lobby for that gamer's avatar.
 */
#include "Skurls/Gui/FrontEnd/NUI_Cache.h"
#include "XBase/HuxNameHash.h"

#include <cstdio>

#include "HuxScript/Datum.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Online/NetGame.h"
#include "Skurls/Online/NetLeaderboards.h"
#include "Skurls/Online/NetSetup.h"
#include "Skurls/Online/Platform.h"
#include "Skurls/Online/NetSyncLog.h"
#include "Skurls/Online/NetTime.h"
#include "Skurls/TaskTree/GameClassRecord.h"
#include "WorldSystem/Ids/XID.h"
#include "WorldSystem/Ids/XID_TypeNumbers.h"
#include "XBase/XServiceClass.h"
#include "ui/Resources/cRM_Resource.h"
#include "ui/Resources/cRM_System.h"

const CLSID CLSID_NUI_Cache = {0xF7C81A13, 0xCEBB, 0x4F73, {0x92, 0xCD, 0x68, 0x72, 0xB6, 0xB0, 0xEE, 0xFA}};

HUX_GAME_CLASS_RECORD(NUI_Cache, XServiceClass, Service)

namespace
{
NUI_Cache* s_pInstance = nullptr;

// Indexed by LoadingStates, so the order must follow the enum: state 5 gives "kWaitFadeToLevel". A
// state added after kFinished needs a name here and a new bound in GetLoadingStateName.
constexpr const char* kLoadingStateNames[] = {
    "kNotStarted",  "kFadeToLoading",   "kWaitForVersus", "kLoadingMission",
    "kFadeToLevel", "kWaitFadeToLevel", "kFinished",
};
// The HUD lock passes reason 1 and the invite lock reason 4, so NetGame receives them as separate
// requests.
constexpr uint32_t kHudInputLockReason = 1;
constexpr uint32_t kInviteInputLockReason = 4;
constexpr uint32_t kLoadingHoldReason = 1;

void ReportLoadingState(uint32_t state)
{
    NetSyncLog* log = NetSyncLog::GetInstance();
    if (log == nullptr || !log->IsRecording())
        return;
    char text[64];
    std::snprintf(text, sizeof(text), "LoadingState %s", NUI_Cache::GetLoadingStateName(state));
    log->Report(text);
}
} // namespace

IXUnknown* NUI_Cache::Create()
{
    NUI_Cache* service = new NUI_Cache;
    return service != nullptr ? static_cast<IXSerializable*>(service) : nullptr;
}

NUI_Cache* NUI_Cache::GetInstance()
{
    return s_pInstance;
}

NUI_Cache::NUI_Cache() : Service(GetStaticClass())
{
    // The pointer is set on construction, so the newest instance is the one GetInstance returns.
    s_pInstance = this;
    Reset();
}

NUI_Cache::~NUI_Cache()
{
    // Destroying an older instance must not hide a newer one that has already taken the pointer.
    if (s_pInstance == this)
        s_pInstance = nullptr;
    BindingsCopy.Reset();
}

const char* NUI_Cache::GetLoadingStateName(uint32_t state)
{
    return state <= kFinished ? kLoadingStateNames[state] : "INVALID";
}

void NUI_Cache::Reset()
{
    // The rounds won, the named images and the option values are not touched by either reset.
    ResetMissionState();
    EditedTeam = UserTeam();
    for (int32_t& user : LocalUsers)
        user = kNoUser;
    for (int32_t& value : LocalUserSlotValues)
        value = -1;
    ContentChanged = 0;
    BindingsCopy.Reset();
    BindingDevice = 0;
    MissionSucceeded = 0;
    RememberedMission = 0;
    RememberedMissionMoveOn = 0;
    // Only the ids are forgotten here, nothing is unloaded. ReleasePreloadedResources needs this
    // list, so it has to run before a Reset if the resources are to go.
    PreloadedResources.clear();
}

void NUI_Cache::ReleasePreloadedResources()
{
    cRM_System* resources = cRM_System::PeekInstance();
    for (uint32_t xid : PreloadedResources)
    {
        // With no resource system nothing is unloaded, yet the list is still emptied below. Unlike
        // the named images, these resources are unloaded but not deleted.
        if (cRM_Resource* resource = resources != nullptr ? resources->GetResource(xid) : nullptr)
            resource->Unload();
    }
    PreloadedResources.clear();
}

void NUI_Cache::ResetMissionState()
{
    // Written directly and not through SetLoadingState, so no report is made and the time hold is
    // left alone.
    LoadingState = kNotStarted;
    ForgetFinishedMatch();
    HudInputLocked = ReplayPlaying = RoundOpened = MatchLaunched = 0;
    HudResetRequested = FirstTurnOpened = 0;
    ScorePostPending = SignedOut = InviteInputLock = 0;
    HudEnabled = 1;
    ScorePost1State = 0;
    ScorePost1Time = -1.0f;
    ScorePost2State = 0;
    ScorePost2Time = -1.0f;
    MissionNumber = 0;
    MissionTitle = "";
    FailTitle = kDefaultFailTitle;
    ResultID = 0;
    ResultTitle = "";
    MedalTimes[0] = 1.0f;
    MedalTimes[1] = 10.0f;
    MedalTimes[2] = 3600.0f;
    PromptEquipment = 1;
    ListSortMode = 0;
    MatchmakingCanStart = 0;
    MuteAllRivals = 0;
    EditedSkurlIndex = 0;
}

void NUI_Cache::ForgetFinishedMatch()
{
    QuitRequested = LeavingMatch = RoundOver = ResultsShowing = MissionFailed = 0;
}

void NUI_Cache::SetInitialLoadingState()
{
    ReportLoadingState(kFadeToLoading);
    LoadingState = kFadeToLoading;
}

void NUI_Cache::SetLoadingState(uint32_t state)
{
    // The hold lasts from kWaitFadeToLevel to kFinished. Other states leave it as it is, so a
    // sequence that goes 4, 5, 6 sets it at 5 and clears it at 6.
    if (state == kWaitFadeToLevel)
        NetTime::SetHoldReason(kLoadingHoldReason, true);
    else if (state == kFinished)
        NetTime::SetHoldReason(kLoadingHoldReason, false);
    ReportLoadingState(state);
    LoadingState = state;
}

void NUI_Cache::LockHudInput(bool applyNow)
{
    HudInputLocked = 1;
    NetGame::SetInputLockFlag(kHudInputLockReason, true, applyNow);
}

void NUI_Cache::UnlockHudInput(bool applyNow)
{
    HudInputLocked = 0;
    NetGame::SetInputLockFlag(kHudInputLockReason, false, applyNow);
}

void NUI_Cache::SetInviteInputLock(uint8_t on, bool applyNow)
{
    InviteInputLock = on;
    NetGame::SetInputLockFlag(kInviteInputLockReason, on != 0, applyNow);
}

void NUI_Cache::ClearRoundsWon()
{
    for (int32_t& count : RoundsWon)
        count = 0;
    // Without this, a later TakeBackTheRoundsWin would bring back counts kept before the clear.
    RoundWinCounted = 0;
}

void NUI_Cache::KeepRoundsWonBeforeTheRoundsWin()
{
    // Must run before the winner's count is raised. With counts 2 and 1 kept here and a win making
    // them 3 and 1, TakeBackTheRoundsWin restores 2 and 1. A second call before that would replace
    // the kept counts with the raised ones.
    for (uint32_t team = 0; team < kTeams; ++team)
        RoundsWonBeforeTheRound[team] = RoundsWon[team];
    RoundWinCounted = 1;
}

void NUI_Cache::TakeBackTheRoundsWin()
{
    if (RoundWinCounted == 0)
        return;
    for (uint32_t team = 0; team < kTeams; ++team)
        RoundsWon[team] = RoundsWonBeforeTheRound[team];
    // Clearing the mark makes a second take-back do nothing until another win is kept.
    RoundWinCounted = 0;
}

uint32_t NUI_Cache::HashName(const char* name)
{
    return HuxNameHash(name);
}

bool NUI_Cache::HasNamedImage(const char* name) const
{
    // Only hashes are stored, so two names with the same hash count as the same image.
    const uint32_t hash = HashName(name);
    for (const NamedImage& image : NamedImages)
    {
        if (image.nameHash == hash)
            return true;
    }
    return false;
}

uint32_t NUI_Cache::GetNamedImage(const char* name) const
{
    const uint32_t hash = HashName(name);
    for (const NamedImage& image : NamedImages)
    {
        // The first entry wins when a hash is in the list twice.
        if (image.nameHash == hash)
            return image.imageXid;
    }
    return 0;
}

void NUI_Cache::ReleaseNamedImages()
{
    if (cRM_System* resources = cRM_System::PeekInstance())
    {
        for (const NamedImage& image : NamedImages)
        {
            if (cRM_Resource* resource = resources->GetResource(image.imageXid))
            {
                // Unloaded first, then removed from the resource system by id; the pointer is not
                // used after the delete.
                resource->Unload();
                resources->DeleteResource(image.imageXid);
            }
        }
    }
    NamedImages.clear();
}

void NUI_Cache::CompactLocalUsers()
{
    // Stopping one short of the end keeps slot + 1 inside the array. Users 0, -1, 2, 3 become 0,
    // 2, 3, -1 in one call, but 0, -1, -1, 3 become 0, -1, 3, -1 and need a second.
    // LocalUserSlotValues is not moved along with the users.
    for (uint32_t slot = 0; slot + 1 < kLocalUsers; ++slot)
    {
        if (LocalUsers[slot] == kNoUser && LocalUsers[slot + 1] != kNoUser)
        {
            LocalUsers[slot] = LocalUsers[slot + 1];
            LocalUsers[slot + 1] = kNoUser;
        }
    }
}

namespace
{
constexpr uint32_t kLocalSlots = 7;
constexpr uint64_t kInvalidGamerCode = ~uint64_t(0);

uint32_t TextureXid(uint32_t index)
{
    return XID(g_XIDTypeNumbers.RMUI_TYPE_TEXTURE, static_cast<uint16_t>(index)).GetFull();
}

// The gamer behind a match player: its signed-in share, else its platform rival.
HuxPlatform::Gamer MatchPlayerGamer(uint32_t player)
{
    const GamerSibling sibling = UserMan::GetPlayerGamerSibling(player);
    if (sibling.IsValid())
        return sibling.GetGamerHandle();
    const HuxPlatform::Rival rival = UserMan::GetPlayerRival(player);
    if (!rival.IsValid())
        return HuxPlatform::Gamer();
    // The rival's local gamer is preferred; without one, a handle is built from the rival code
    // alone.
    return rival.GetLocalGamer().IsValid() ? rival.GetLocalGamer()
                                           : HuxPlatform::Gamer(rival.GetRivalCode(), 0);
}
} // namespace

uint32_t NUI_Cache::GetSlotPicture(uint32_t slot)
{
    // Slot 0 and slots from 7 up share the default, so the sum below runs only for 1 to 6.
    if (slot == 0 || slot >= kLocalSlots)
        return TextureXid(kDefaultPicture);
    return TextureXid(435u + slot);
}

uint32_t NUI_Cache::GetGamerPicture(uint32_t itemXid) const
{
    // The type is the high half and a one-based index the low half: 0x00120003 is type 0x12, index
    // 3, which is slot 2 or the third gamer. Index 0 therefore names nothing and is refused before
    // any subtraction.
    const XID id(static_cast<uint16_t>(itemXid >> 16), static_cast<uint16_t>(itemXid & 0xFFFFu));
    const XID_TypeNumbers& types = g_XIDTypeNumbers;
    const uint16_t type = id.GetType();
    const uint16_t index = id.GetIndex();
    NetSetup* lobby = NetSetup::GetInstance();
    if (type == 0 || index == 0 || lobby == nullptr)
        return TextureXid(kDefaultPicture);
    HuxPlatform::Gamer gamer;
    if (type == types.GAME_LEADERBOARD_ENTRY)
    {
        const NetLeaderboards::Entry* row = NetLeaderboards::GetInstance()->GetEntry(index - 1u);
        if (row == nullptr)
            return TextureXid(kDefaultPicture);
        gamer = HuxPlatform::Gamer(row->gamerCode, 0);
    }
    else if (type == types.GAME_TEAM || type == types.GAME_OFFLINE_LOBBY_USER)
    {
        const uint32_t slot = index - 1u;
        if (slot >= kLocalSlots)
            return TextureXid(kDefaultPicture);
        // The index is item data: a team slot the match has no team for, or an offline lobby row
        // past the lobby's players (the lobby's screens come before any match), names no player.
        if (type == types.GAME_TEAM)
        {
            // The order matters: the team count is asked only when a match exists, and the
            // computer test only for a slot within that count.
            if (!MatchSpec::IsAvailable() || slot >= MatchSpec::GetNumTeams() || MatchSpec::IsTeamComputer(slot))
                return GetSlotPicture(slot);
        }
        else if (slot >= lobby->GetNumPlayers())
        {
            return GetSlotPicture(slot);
        }
        gamer = MatchPlayerGamer(slot);
        if (!gamer.IsValid())
            return GetSlotPicture(slot);
    }
    else if (type == types.GAME_USER)
    {
        const std::vector<HuxPlatform::Gamer> gamers = Platform::GetPortal().GetGamers();
        // The index is one-based, so an index equal to the size is still the last gamer.
        if (index > gamers.size())
            return TextureXid(kDefaultPicture);
        gamer = gamers[index - 1u];
    }
    else if (type == types.GAME_GAMER_ID || type == types.GAME_RIVAL)
    {
        lobby->RefreshPlayerCounts();
        const HuxPlatform::Gamer* player = lobby->GetPlayerGamer(static_cast<int32_t>(index) - 1);
        // A missing player leaves the gamer empty, which ends in 0 below and not in the default
        // picture.
        if (player != nullptr)
            gamer = *player;
    }
    else
    {
        return TextureXid(kDefaultPicture);
    }
    // Reached when the item's type was known but no usable gamer came of it. A leaderboard row
    // whose code has all bits set also ends here.
    if (!gamer.IsValid() || gamer.GetGamerCode() == kInvalidGamerCode)
        return 0;
    return lobby->GetGamerAvatar(gamer, 0, -1);
}
