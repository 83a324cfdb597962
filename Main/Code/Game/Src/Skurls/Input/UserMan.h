// UserMan: the local users of the device (pad bindings, pointers, the primary user), their
// input binders and the targets bound to them. The task tree updates them once per logic
// frame, before the logical input routing; the replays bind their input sources and targets
// to the user whose turn it is. The game flow initialises them at boot and shuts them down at exit; the application's shutdown
// shuts them down again, which then does nothing.
#pragma once

#include <cstdint>

#include "Skurls/Online/PlatformHandles.h"
#include "XBase/HuxPtr.h"
#include "XBase/HuxTypes.h"
#include "XBase/XString.h"

class InputBinder;
namespace HuxScript
{
class Datum;
}
class InputTarget;

class UserMan
{
public:
    // The user id that stands for no user.
    static constexpr uint32_t kNoUser = 100;
    // User slots 0 to 11.
    static constexpr uint32_t kMaxUsers = 12;

    // The player index no player has.
    static constexpr uint32_t kNoPlayer = 0xFFFFFFFFu;
    // The match player the user controls, kNoPlayer when none.
    static uint32_t GetUserPlayerIndex(uint32_t user);
    // The match player of the user whose input the 2D UI handled last, kNoPlayer when none. The
    // UI knows that user by its Gui index, which is not its user id.
    static uint32_t GetInputUserPlayerIndex();
    // The match player of the user the gamer is signed in as, kNoPlayer when none (and for no
    // gamer, until users carry their gamers).
    static uint32_t GetGamerPlayerIndex(const HuxPlatform::Gamer* gamer) { return (void)gamer, kNoPlayer; }

    // Registers the game's input actions with their flags (an action already registered keeps
    // its index) and marks the analogue and kept-through-suspension ones in the GUI; empties the
    // twelve slots and builds the users' shared "AnyInput" device.
    static void Initialise();
    // Registers the name when it is new and stores its two flags; a registered name only has its
    // flags rewritten. The action's index, or -1 when the table refuses the name.
    static int32_t RegisterAction(const char* name, bool recordable, bool countsAsAny);
    // The flags of a registered action; false past the registered count or the flag tables.
    static bool IsActionRecordable(uint32_t index);
    static bool IsActionCountedAsAny(uint32_t index);
    // Every action's flags cleared: the action table was emptied, and a name registered again
    // at an index must not carry the flags of the action that held it before.
    static void ClearActionFlags();
    static bool IsInitialised();

    // ---- the per-frame input step ----
    // Once per logic frame: the queued removals, then every active user's binder evaluated and
    // its action values handed to the Gui and the user's targets, then the poll tick.
    static void Update();
    // One slot's step (nothing for a slot that is not active).
    static void UpdateUserInput(uint32_t slot);
    // The step of one user at once, for code that has just driven the user's binder.
    static void UpdateUserInputNow(uint32_t user);
    // True in the frames the pads are polled: the second after Initialise, then every eighth.
    static bool IsPollTick();
    // The Gui user mask that lets every user through.
    static int32_t GetAllUsersMask() { return -1; }
    // A match session's turn owner (0: none): while set, only that rival's user counts recordable
    // input into the any-input values.
    static void SetTurnOwnerRival(uint64_t rivalCode);

    // ---- the user table ----
    // The active users' ids in slot order, at most max (and kMaxUsers); answers how many.
    static uint32_t GetActiveUsers(uint32_t* users, uint32_t max);
    // The removals queued for the next Update; emptied at exit.
    static void QueueUserRemoval(uint32_t user);
    static void ClearPendingUsers();
    static uint32_t GetNoUser() { return kNoUser; }
    static uint32_t MakeUserId(int32_t slot) { return static_cast<uint32_t>(slot); }
    static bool UserIdsEqual(uint32_t a, uint32_t b) { return a == b; }
    // Whether two user ids name different users.
    static bool UserIdsDiffer(uint32_t a, uint32_t b) { return a != b; }
    // False for -1 and slots above 11; else the slot's active bit.
    static bool IsUserActive(uint32_t user);
    static uint32_t GetPrimaryUser();
    // Stored without checks.
    static void SetPrimaryUser(uint32_t user);
    // A new local user on the first free slot, with default bindings and its Gui input enabled;
    // kNoUser, with nothing changed, when every slot is taken.
    static uint32_t AddLocalUser();
    // A new user sharing the owner's gamer, reading the pad given or the owner's (-1); kNoUser
    // when every slot is claimed. The owner is the slot holding the sibling, else the primary
    // user, else the first active user, never the guest's own slot; with none, the guest has no
    // owner and reads only the pad given.
    static uint32_t AddGuestUser(const GamerSibling& owner, int32_t pad = -1);
    // Frees the slot: its Gui input, binders, targets' slot owner links and gamer let go. The
    // primary user is left as it is.
    static void RemoveUser(uint32_t user);
    // Frees every guest owned by the slot that holds the sibling.
    static void RemoveGuestsOf(const GamerSibling& owner);
    static bool IsGuestUser(uint32_t user);
    // The owner slot of a guest; -1 for an ordinary user or an unknown one.
    static int32_t GetOwnerUser(uint32_t user);
    // The user's Gui index, -1 for an unknown user.
    static int32_t MapUserToGui(uint32_t user);
    // The pad the user reads, -1 for none or an unknown user.
    static int32_t GetUserPadIndex(uint32_t user);
    static XString GetUserName(uint32_t user);
    static void SetUserGamerSibling(uint32_t user, const GamerSibling& sibling);
    static void SetUserRival(uint32_t user, const HuxPlatform::Rival& rival);
    static HuxPlatform::Rival GetUserRival(uint32_t user);

    // ---- match players, gamers and rivals: the first slot that matches ----
    // The user controlling a match player, kNoUser when none.
    static uint32_t GetPlayerUser(uint32_t player);
    // -1 when no user controls the player.
    static int32_t GetPlayerGuiIndex(uint32_t player);
    // At a turn start: every active user outside a flagged segment that controls the player
    // loads its bindings (its own profile's, else its owner's; an ordinary user without a
    // profile keeps what it has) and reads its pad; every other user with a profile, and every
    // other guest, has its binder emptied until its own player's turn.
    static void ApplyPlayerBindings(uint32_t player);
    // The user's saved bindings, or the defaults, into its current binder, reading its pad, and
    // its Gui index made the 2D UI's owning user; nothing while no match is described or for a
    // computer's player.
    static void LoadUserBindings(uint32_t user);
    // The user's saved bindings, or the defaults, into its current binder, reading its pad,
    // with or without a match (the menus read them too); nothing for a user who is not active.
    static void LoadSavedBindings(uint32_t user);
    static GamerSibling GetUserGamerSibling(uint32_t user);
    // The gamer share of the first local user whose gamer has the code, else the first whose
    // gamer's server code equals it; empty when none.
    static GamerSibling FindGamerSibling(uint64_t gamerCode);
    static uint32_t FindUserBySibling(const GamerSibling& sibling);
    // An active user holding a gamer but no share of it takes the share its gamer's save data
    // names as the default; nothing when the user has a whole one, or the save data names none.
    static void RestoreGamerFromSave(uint32_t user);
    // A loaded save's choice of gamer share for the user; nothing yet: a player given its save's
    // share would take the saved binder in a match, which lacks the Gui pointer's mapping.
    static void AssignDefaultSibling(uint32_t user);
    // The user queued to take up a loaded save's choices; nothing to do until users keep
    // pending choices.
    static void QueuePendingUser(uint32_t user);
    static uint32_t FindUserByRival(const HuxPlatform::Rival& rival);
    // The gamer share and the session participant of the user controlling a match player;
    // empty when none.
    static GamerSibling GetPlayerGamerSibling(uint32_t player);
    static HuxPlatform::Rival GetPlayerRival(uint32_t player);
    // The setter ignores kNoUser and ids past the table; kNoPlayer unseats.
    static void SetUserPlayerIndex(uint32_t user, uint32_t player);
    // The session's participants given to the active users who share their gamer; the second
    // form adds a user ("ZoroVazuPC") for each remote participant no user holds yet.
    static void AssignRivals(const HuxPlatform::Confab& confab);
    static void AssignRivalsAddRemoteUsers(const HuxPlatform::Confab& confab);

    // ---- binders and targets ----
    // The user's current binder, borrowed; null for an unknown user.
    static InputBinder* GetUserBinder(uint32_t user);
    // Binds one action of the user's binder to a named control of a named source; E_FAIL when
    // the user, the source or the control is unknown.
    static HRESULT AddUserMapping(uint32_t user, const char* action, const char* source, const char* control);
    static HRESULT UnbindUserAction(uint32_t user, const char* action);
    // Every mapping of the current binder emptied.
    static void ClearUserBindings(uint32_t user);
    // Keeps the user's binder and gives the user a copy; with the segment flag only that user's
    // input is delivered until the matching pop. A pop with nothing kept changes nothing.
    static void PushBinderSegment(uint32_t user, bool segment);
    static void PopBinderSegment(uint32_t user, bool segment);
    // The target user keeps its binder (as a push) and takes a copy of the other's.
    static void CopyUserBinder(uint32_t from, uint32_t to);
    // Up to four targets a user; a fifth, or one already gone, changes nothing.
    static void AttachInputTarget(uint32_t user, InputTarget* target);
    static void DetachInputTarget(uint32_t user, InputTarget* target);
    // Whether the active user's named action has a non-zero value.
    static bool IsUserActionActive(uint32_t user, const char* action);
    // The clock the Gui indices are drawn from (null: the engine's microseconds).
    static void SetMicrosecondSource(int64_t (*source)());

    // ---- bindings and pads ----
    // Fills a binder with a user's defaults: the user's "Pointer%d" and any-input values, then
    // (with its "GamePad%u") the key-binding file's entries and the fixed pad and mouse table,
    // registering the 2D UI's keys. Without the pointer source nothing is bound; without the pad
    // or the file only the pointer and any-input values.
    static void BuildDefaultBindings(uint32_t user, InputBinder* binder);
    // Empties a binder but for where its Gui pointer stands: a user waiting for its player's
    // turn plays nothing, yet its Gui cursor keeps following the screen's one pointer.
    static void SilenceBindings(InputBinder* binder);
    // A new binder of the user's defaults, sized to the action table and not stored in the slot;
    // null for an id past the table.
    static HuxPtr<InputBinder> CreateUserBinder(uint32_t user);
    // The key-binding file is read once and kept; the exit handler lets it go.
    static void ReleaseDefaultKeyBindings();
    // Every active user in slot order takes the pad of its pad binding (its gamer's, else the
    // one naming its pad) when that pad's "GamePad%u" source exists, its four binders reading
    // it; its guests follow.
    static void AssignPads();
    // One of the platform's pad bindings: "Insert" appends (gamer, pad, invite), "Update"
    // rewrites the gamer's first entry (with its sibling filter), "Remove" drops it and frees
    // the gamer's users but the primary one; then the pads are assigned. Other operations and
    // unknown gamers change nothing. The bindings live for the whole run; an insert past 64
    // entries is refused (and logged).
    static void ApplyPadBinding(const char* operation, uint64_t gamerCode, int32_t padIndex, bool invitePending,
                                int32_t siblingFilter);
    // Forgets every pad binding (for a run that starts over).
    static void ClearPadBindings();
    // The remap rules of "ControlRemap.txt", read at Initialise and released at Shutdown.
    static void LoadControlRemap();
    static void ReleaseControlRemap();
    // The rules' datum, borrowed; null when it was not read.
    static const HuxScript::Datum* GetControlRemap();
    // Whether the remap screens may change a control of a device kind (0 keyboard, 1 game pad,
    // 2 and above none): false when the kind's not-remappable list names it exactly.
    static bool IsRemappable(const char* control, uint32_t kind);
    // "Keyboard" for kind 0, "GamePad" for 1; "" for the kinds no control of which is remapped.
    static const char* GetDeviceKindName(uint32_t kind);
    static uint32_t GetPadLayoutCount() { return 4; }
    // The text id of a pad layout; the layout comes from save data, so one past 3 answers
    // "INVALID LAYOUT".
    static const char* GetPadLayoutName(uint32_t layout);
    // The layout the user's gamer keeps in the save data; 0 for an unknown or inactive user, a
    // user without a profile, or nothing stored.
    static uint32_t GetUserPadLayout(uint32_t user);
    // Stores the layout for the user's gamer: the save data's answer (E_FAIL when the key was
    // added, though the value is written).
    static HRESULT SetUserPadLayout(uint32_t user, uint32_t layout);
    // The text id of a control's label 0..10 under a layout (layout 1 swaps fire and jump);
    // "INVALID LAYOUT" for other layouts and labels past 10.
    static const char* GetControlLabel(uint32_t layout, uint32_t label);
    // Set by the options screens after a layout change, cleared once the prompts are redrawn.
    static void SetPadLayoutChanged(bool changed);
    static bool GetPadLayoutChanged();
    // ---- start-screen discovery ----
    // Every free slot becomes provisional on a pad of its own (a connected one when it can) with
    // default bindings; while no user is active their input reaches Gui user 0 merged. E_FAIL
    // when none of the new slots reads a start control ("A" or "MouseLeft").
    static HRESULT BeginUserDiscovery(bool clearPrimary);
    // Once a frame on the start screen: the provisional slot whose start control went down and
    // up (or whose pad came with an invitation) becomes an active user; kNoUser while none did.
    static uint32_t DiscoverUser(bool setPrimary);
    // The provisional slots not discovered are freed and the merged input ends.
    static void EndUserDiscovery();
    // The start screen's poll: discovery armed on every free slot (the primary forgotten when
    // asked); 0 once a slot reads a start control, nonzero while none does.
    static uint32_t PollStartPress(bool clearPrimary) { return SUCCEEDED(BeginUserDiscovery(clearPrimary)) ? 0u : 1u; }
    // The bindings of the slots no user was discovered on are let go: the end of discovery.
    static void ReleaseUnboundUsers() { EndUserDiscovery(); }
    // The platform login of the user's gamer; empty for a user without one.
    static HuxPlatform::Login GetUserLogin(uint32_t user);
    // Disarms the press detector for the next attempt.
    static void ResetDiscovery();
    // The first connected pad on which the named control was pressed and is now up; -1 when
    // none. A press stays marked until the table is cleared.
    static int32_t FindPadReleased(const char* control);
    static void ClearPadPressTable();
    // How many of "GamePad0" to "GamePad11" exist and are connected.
    static uint32_t CountConnectedPads();

    // Tells the platform a user's controller came or went ("ControllerConnection" page).
    static void SendControllerConnection(uint64_t gamerCode, bool connected, bool reassigned, int32_t argument);

    // Signs every local user out, lets their bindings go and frees the action flags (at exit);
    // nothing when they are not initialised (a second shutdown, or none before). The action
    // names stay registered.
    static void Shutdown();
    // How many shutdowns found the users initialised.
    static uint32_t GetShutdownCount();
};
