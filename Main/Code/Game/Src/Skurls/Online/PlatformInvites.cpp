// The invite values of the platform module: one invite is followed at a time.
#include "Skurls/App/SkurlsModule.h"
#include "Skurls/Flow/GamePause.h"
#include "Skurls/Flow/GameState.h"
#include "Skurls/Online/Platform.h"

namespace
{
// The default values are also the reset state, since ResetInvite assigns a fresh Invite. A field
// added here needs a default that means no invite is being followed.
struct Invite
{
    Platform::InviteState state = Platform::UIINVITE_PROCEEDFLAG_NOT_SERVICED;
    bool flag = false;
    uint32_t joinResult = 0;
    bool proceed = false;
    // The game was paused for this invite.
    bool paused = false;
    bool pending = false;
    bool hasData = false;
    Platform::InviteAcceptance acceptance = Platform::kAcceptance_None;
    HuxPlatform::Gopher request;
};

// Built on the first call and never replaced, only assigned to, so a reference taken from it stays
// good across ResetInvite.
Invite& TheInvite()
{
    static Invite s_invite;
    return s_invite;
}
} // namespace

const char* Platform::GetInviteStateName(InviteState state)
{
    static const char* const kNames[] = {
        "UIINVITE_PROCEEDFLAG_NOT_SERVICED", "UIINVITE_PROCEEDFLAG_LOADING_DONE",
        "UIINVITE_PROCEEDFLAG_TRIGGER_EXCEPTION", "UIINVITE_PROCEEDFLAG_SERVICED",
        "UIINVITE_PROCEEDFLAG_WAITONUSERDECISION", "UIINVITE_PROCEEDFLAG_PROCEED",
        "UIINVITE_PROCEEDFLAG_CANCEL", "UIINVITE_PROCEEDFLAG_WAIT_JOIN_RESULT",
        "UIINVITE_PROCEEDFLAG_WAIT_SHUTDOWN"};
    // The state's number is the index, so the names must stay in the enum's numeric order. With
    // nine names, 8 gives the last one and 9 or more gives "UNKNOWN" instead of reading past the
    // table.
    return state < sizeof(kNames) / sizeof(kNames[0]) ? kNames[state] : "UNKNOWN";
}

Platform::InviteState Platform::GetInviteState()
{
    return TheInvite().state;
}

void Platform::SetInviteState(InviteState state)
{
    // Logged before the store, because the old state is read from the record itself.
    GameLog("[Platform] Invite UI Exception State: %s -> %s", GetInviteStateName(TheInvite().state),
                   GetInviteStateName(state));
    TheInvite().state = state;
}

bool Platform::GetInviteFlag()
{
    return TheInvite().flag;
}

void Platform::SetInviteFlag(bool flag)
{
    TheInvite().flag = flag;
}

uint32_t Platform::GetInviteJoinResult()
{
    return TheInvite().joinResult;
}

void Platform::SetInviteJoinResult(uint32_t result)
{
    TheInvite().joinResult = result;
}

bool Platform::GetInviteProceedMark()
{
    return TheInvite().proceed;
}

void Platform::SetInviteProceedMark(bool mark)
{
    TheInvite().proceed = mark;
}

void Platform::PauseForInvite()
{
    Invite& invite = TheInvite();
    const GameState* state = GameState::Get();
    // An online match goes on for the other players; only a match of this device waits.
    if (invite.paused || GetConfab().IsActive() || state == nullptr || !state->IsCurrent(kGameState_InMatch))
        return;
    // Records that one Unpause is owed. A second call returns early above, so the game is paused
    // once for an invite however often this is asked.
    invite.paused = true;
    Game::Pause();
}

bool Platform::IsInvitePending()
{
    return TheInvite().pending;
}

void Platform::SetInvitePending(bool pending)
{
    TheInvite().pending = pending;
}

bool Platform::HasInviteData()
{
    return TheInvite().hasData;
}

void Platform::SetInviteData(bool held)
{
    TheInvite().hasData = held;
}

void Platform::ClearPendingInvite()
{
    Invite& invite = TheInvite();
    invite.pending = false;
    // Only a pause taken by PauseForInvite is undone here; a game paused for another reason stays
    // paused.
    if (!invite.paused)
        return;
    invite.paused = false;
    Game::Unpause();
}

void Platform::SetInviteProceedFlag(InviteState state)
{
    // SetInviteState logs at each call, so repeating the current state through here adds no line
    // to the log.
    if (state != TheInvite().state)
        SetInviteState(state);
}

Platform::InviteAcceptance Platform::GetInviteAcceptance()
{
    return TheInvite().acceptance;
}

void Platform::SetInviteAcceptance(InviteAcceptance acceptance)
{
    TheInvite().acceptance = acceptance;
}

// Drops the acceptance step and this record's hold on the request; other copies of the handle
// still share the answer. The pending mark, the data mark and the pause are left alone, and
// ClearPendingInvite ends the first and the last of them.
void Platform::CancelInviteAcceptance()
{
    TheInvite().acceptance = kAcceptance_None;
    TheInvite().request.Release();
    SetInviteState(UIINVITE_PROCEEDFLAG_CANCEL);
}

void Platform::AdvanceInviteAcceptance()
{
    // Moves on from this one step only, so a repeated or late call leaves a cancelled or further
    // advanced acceptance as it is.
    if (TheInvite().acceptance == kAcceptance_WaitForPermissions)
        TheInvite().acceptance = kAcceptance_JoinLobby;
}

void Platform::SetInviteRequest(const HuxPlatform::Gopher& request)
{
    // The copy shares its answer with the caller's handle, so a result given later shows here
    // without setting the request again.
    TheInvite().request = request;
}

bool Platform::IsInviteRequestAnswered()
{
    const HuxPlatform::Gopher& request = TheInvite().request;
    // True for success alone: an empty handle, a request still pending or running and a failed one
    // all give false.
    return request.IsValid() && request.GetResult() == HuxPlatform::kResult_Success;
}

void Platform::ResetInvite()
{
    TheInvite() = Invite();
}
