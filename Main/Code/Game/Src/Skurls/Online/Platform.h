// Platform: the game's platform module, through which the game talks to the platform objects
// (sign-in, sessions, match-making, storage) by typed message pages. The application starts
// it before the game options are read and shuts it down first at exit, pumping it until it
// reports itself closed; the task tree pumps it once in each logic frame and once in each
// render frame; the game flow waits for its matron (and bridge) at boot and counts the matches
// in progress. Until the platform layer is built, a least module stands in: it starts with the
// device's one player signed in (the user manager's local player record set, the player bound
// to pad 2 by the matron's "PadBinding" pages once started, the bridge and the storage ready,
// the running portal holding that player, no save data stored), its matron runs without opening
// the bridge itself, and once shut down it is closed.
#pragma once

#include <cstdint>
#include <vector>

#include "host/DataPage.h"
#include "Skurls/Online/PlatformHandles.h"
#include "XBase/HuxTypes.h"

namespace Platform
{
// Delivers the platform's waiting message pages; 1 from the logic frame, 0 from the render
// frame.
void Pump(uint32_t argument);
// Starts the module.
HRESULT Initialise();
// Asks every platform object to close; Pump then delivers the closes.
void Shutdown();
// True once every platform object has closed after a shutdown.
bool IsClosed();

// The module's objects.
HuxPlatform::Matron GetMatron();
HuxPlatform::Bridge GetBridge();
HuxPlatform::Portal GetPortal();
HuxPlatform::Confab GetConfab();
HuxPlatform::Storage GetStorage();
// Whether the portal has been opened; the portal opened under the bridge for the logins (an
// empty list: the platform chooses), its result then read through the portal's handle.
bool HasPortal();
void OpenPortal(const std::vector<HuxPlatform::Login>& logins);
// Whether the user manager holds its local player record: the device's player is signed in to
// the platform's game service.
bool HasLocalPlayer();
// The module's per-frame work while a match runs.
void UpdateInMatch();
// Matches in progress: one more, one fewer (never below 0).
void AddMatchInProgress();
void RemoveMatchInProgress();
uint32_t GetMatchesInProgress();
// The hold flag: set by the platform pump while it holds the game (the round's judge then waits).
uint8_t GetHoldFlag();
void SetHoldFlag(uint8_t hold);

// Set when the platform reports that the player used its leaderboard access point; the
// screen that shows the access point clears it once it has answered.
bool GetAccessPointUsed();
void SetAccessPointUsed(bool used);

// Set when the platform signs the device's players out; start-screen discovery clears it.
bool GetSignedOutFlag();
void SetSignedOutFlag(bool signedOut);

// The dialogs-allowed mark: the platform's dialog requests are served only while it is set.
// The front end sets it once it stands; a new run of the module starts with it clear.
bool GetDialogsAllowed();
void SetDialogsAllowed(bool allowed);
// Set once the front end has loaded, which an accepted invite waits for; clear at a new run.
bool IsFrontEndLoaded();
void SetFrontEndLoaded(bool loaded);

// ---- invites: where an accepted invite stands, as the invite screens and exceptions read it ----
enum InviteState : uint32_t
{
    UIINVITE_PROCEEDFLAG_NOT_SERVICED = 0,
    UIINVITE_PROCEEDFLAG_LOADING_DONE,
    UIINVITE_PROCEEDFLAG_TRIGGER_EXCEPTION,
    UIINVITE_PROCEEDFLAG_SERVICED,
    UIINVITE_PROCEEDFLAG_WAITONUSERDECISION,
    UIINVITE_PROCEEDFLAG_PROCEED,
    UIINVITE_PROCEEDFLAG_CANCEL,
    UIINVITE_PROCEEDFLAG_WAIT_JOIN_RESULT,
    UIINVITE_PROCEEDFLAG_WAIT_SHUTDOWN,
};
const char* GetInviteStateName(InviteState state);
InviteState GetInviteState();
// Logs the change ("[Platform] Invite UI Exception State: %s -> %s").
void SetInviteState(InviteState state);
// The invite's flag (the invite came while the game was in a match of its own).
bool GetInviteFlag();
void SetInviteFlag(bool flag);
// The lobby's last error when an invite's join finished (0 none); the taker clears it.
uint32_t GetInviteJoinResult();
void SetInviteJoinResult(uint32_t result);
// Whether the invite may proceed once the match is left.
bool GetInviteProceedMark();
void SetInviteProceedMark(bool mark);
// Once an invite: the game paused when it is in a match and no online session runs.
void PauseForInvite();
// An accepted invite waits for the front end, and the platform holds its data.
bool IsInvitePending();
void SetInvitePending(bool pending);
bool HasInviteData();
void SetInviteData(bool held);
// The pending mark cleared; a game the invite paused runs again.
void ClearPendingInvite();
// The invite prompt's answer (PROCEED or CANCEL) as the invite's state; logged only when it
// changes the state.
void SetInviteProceedFlag(InviteState state);
// How far the acceptance of an invite has come: it waits for the player's permissions (the
// online access dialog asks for them), then joins the invite's lobby.
enum InviteAcceptance : uint32_t
{
    kAcceptance_None,
    kAcceptance_WaitForPermissions,
    kAcceptance_JoinLobby,
};
InviteAcceptance GetInviteAcceptance();
void SetInviteAcceptance(InviteAcceptance acceptance);
// The acceptance given up: none again, its request let go, the invite state cancelled (logged).
void CancelInviteAcceptance();
// From waiting for permissions on to joining the lobby; nothing from any other step.
void AdvanceInviteAcceptance();
// The request the acceptance's join waits on, and whether it exists and answered success.
void SetInviteRequest(const HuxPlatform::Gopher& request);
bool IsInviteRequestAnswered();
// Every invite value back to its start (no invite).
void ResetInvite();

// What stands behind the functions above. The built-in one is empty; a test installs its own.
class Module
{
public:
    virtual ~Module() = default;
    virtual HRESULT Initialise() = 0;
    virtual void Shutdown() = 0;
    virtual bool IsClosed() = 0;
    virtual void Pump(uint32_t argument) = 0;
    // What the handles report: a running matron without a bridge, a running portal, no
    // match connection.
    virtual HuxPlatform::Result GetMatronResult() { return HuxPlatform::kResult_Running; }
    virtual bool IsMatronAutoBridge() { return false; }
    virtual bool IsBridgeValid() { return false; }
    virtual HuxPlatform::Result GetBridgeResult() { return HuxPlatform::kResult_Failure; }
    virtual HuxPlatform::Result GetPortalResult() { return HuxPlatform::kResult_Running; }
    virtual bool IsConfabActive() { return false; }
    virtual void UpdateInMatch() {}
    virtual void ClearGamerInvolved(uint64_t, uint32_t) {}
    virtual void SetGamerInvolved(uint64_t, uint32_t) {}
    // The platform's waiting pages of a form, first in first out; a request page the game sends
    // through the portal (S_OK when taken).
    virtual bool TakeIncomingPage(const char*, HuxPlatform::DataPage*) { return false; }
    virtual HRESULT SendPortalRequest(const HuxPlatform::DataPage&) { return S_OK; }
    // A request whose answer the game awaits: the module answers the handle when the platform
    // does (the built-in one answers only a gamer-details request, at once, having no card to
    // show). By default it is sent as one that is not awaited.
    virtual HRESULT SendAwaitedPortalRequest(const HuxPlatform::DataPage& page, const HuxPlatform::Gopher& answer)
    {
        (void)answer;
        return SendPortalRequest(page);
    }
    // Pages the game sends to the match session's rivals (S_OK when taken).
    virtual HRESULT SendConfabPage(const HuxPlatform::DataPage&) { return S_OK; }
    // The portal's signed-in players, the match's participants, and the platform object of a
    // gamer code (null when unknown).
    virtual std::vector<HuxPlatform::Gamer> GetPortalGamers() { return {}; }
    // The bridge's logins; whether the portal exists (the stand-in's always runs), and opening it.
    virtual std::vector<HuxPlatform::Login> GetBridgeLogins() { return {}; }
    virtual bool HasPortal() { return true; }
    virtual void OpenPortal(const std::vector<HuxPlatform::Login>&) {}
    virtual std::vector<HuxPlatform::Rival> GetConfabRivals() { return {}; }
    // The match session's validity, whether this machine hosts it and the host's rival code,
    // its roam request, and its named buffers: a broadcast reaches every member, the sender
    // included (S_OK when taken); received ones are taken by name, oldest first.
    virtual bool IsConfabValid() { return IsConfabActive(); }
    virtual bool IsConfabMaster() { return false; }
    virtual uint64_t GetConfabMasterCode() { return 0; }
    virtual void RoamConfab() {}
    virtual HRESULT SendConfabBuffer(const char*, const std::vector<uint8_t>&) { return E_FAIL; }
    virtual bool TakeConfabBuffer(const char*, HuxPlatform::ConfabBuffer*) { return false; }
    virtual void* GetGamerObject(uint64_t) { return nullptr; }
    // The sign-in: the local player record, the bridge's login query, the storage and the named
    // platform dialogs.
    virtual bool HasLocalPlayer() { return false; }
    virtual bool IsBridgeLoginQueried() { return false; }
    virtual HuxPlatform::Result GetStorageResult() { return HuxPlatform::kResult_Pending; }
    virtual void ShowDialog(const char*) {}
    // A gamer's online presence, by name.
    virtual void SetGamerOnlinePresence(uint64_t, const char*) {}
    // A match participant's voice muted or heard, by rival code.
    virtual void SetRivalVoiceMuted(uint64_t, bool) {}
};
// Null puts the built-in module back; the caller keeps an installed one alive.
void SetModule(Module* module);
// The device's player the built-in module signs in.
constexpr uint64_t kDevicePlayerCode = 0x00DE71CE00000001ull;
constexpr const char* kDevicePlayerName = "Player";
} // namespace Platform
