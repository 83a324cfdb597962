// UserMan: the local users of the device (pad bindings, pointers, the primary user), their
// input binders and the targets bound to them. The task tree updates them once per logic
// frame, before the logical input routing; the replays bind their input sources and targets
// to the user whose turn it is. Who is signed in, and which match player each user controls,
// comes from the users' directory; until the input layer installs one there is no user. The
// game flow initialises them at boot and shuts them down at exit; the application's shutdown
// shuts them down again, which then does nothing.
#pragma once

#include <cstdint>

#include "Skurls/Online/PlatformHandles.h"

class InputTarget;

class UserMan
{
public:
    // The user id that stands for no user.
    static constexpr uint32_t kNoUser = 100;
    // User slots 0 to 11.
    static constexpr uint32_t kMaxUsers = 12;

    // The users' sign-in and seats, as the input layer keeps them.
    class Directory
    {
    public:
        virtual ~Directory() = default;
        // User slots 0 to 11 in use and signed in.
        virtual bool IsUserActive(uint32_t user) const = 0;
        // The user who owns the menus, kNoUser when none.
        virtual uint32_t GetPrimaryUser() const = 0;
        // The user controlling a match player, kNoUser when none.
        virtual uint32_t GetPlayerUser(uint32_t player) const = 0;
        // Empty for a slot not in use.
        virtual GamerSibling GetUserGamerSibling(uint32_t user) const = 0;
        // The match-session participant of the user controlling the player; empty when none.
        virtual HuxPlatform::Rival GetPlayerRival(uint32_t player) const = 0;
    };
    // Installs the directory (null: no users); the caller keeps it alive while installed.
    static void SetDirectory(const Directory* directory);
    // Who seats users as match players and adds and removes users, as the input layer does it.
    class Seats
    {
    public:
        virtual ~Seats() = default;
        virtual uint32_t AddLocalUser() = 0;
        virtual uint32_t AddGuestUser(uint32_t sibling) = 0;
        virtual void SetUserPlayerIndex(uint32_t user, uint32_t player) = 0;
        virtual uint32_t GetUserPlayerIndex(uint32_t user) const = 0;
        virtual void RemoveUser(uint32_t user) = 0;
    };
    // Installs the seats (null: none are kept); the caller keeps them alive while installed.
    static void SetSeats(Seats* seats);
    // The player index no player has.
    static constexpr uint32_t kNoPlayer = 0xFFFFFFFFu;
    // The match player the user controls, kNoPlayer when none (without seats: the directory's
    // players 0 to 7 searched for the user).
    static uint32_t GetUserPlayerIndex(uint32_t user);

    // Registers the game's input actions with their flags (an action already registered keeps
    // its index) and marks the analogue and kept-through-suspension ones in the GUI; the local
    // users then take up their slots.
    static void Initialise();
    // Registers the name when it is new and stores its two flags; a registered name only has its
    // flags rewritten. The action's index, or -1 when the table refuses the name.
    static int32_t RegisterAction(const char* name, bool recordable, bool countsAsAny);
    // The flags of a registered action; false past the registered count or the flag tables.
    static bool IsActionRecordable(uint32_t index);
    static bool IsActionCountedAsAny(uint32_t index);
    static bool IsInitialised();
    // The per-frame update of the local users; none exist yet.
    static void Update();
    // The active users' ids in slot order, at most max (and kMaxUsers); answers how many.
    static uint32_t GetActiveUsers(uint32_t* users, uint32_t max);
    // The ids of users waiting to sign in; emptied at exit.
    static void ClearPendingUsers();
    static uint32_t GetNoUser() { return kNoUser; }
    static bool IsUserActive(uint32_t user);
    static uint32_t GetPrimaryUser();
    // Whether two user ids name different users.
    static bool UserIdsDiffer(uint32_t a, uint32_t b) { return a != b; }
    // The user controlling a match player, kNoUser when none.
    static uint32_t GetPlayerUser(uint32_t player);
    static uint32_t GetPlayerGuiIndex(uint32_t player);
    // Reloads the control bindings (game pads) of the player's user; none to load yet.
    static void ApplyPlayerBindings(uint32_t player);
    // A new local user, or kNoUser when none can be added.
    static uint32_t AddLocalUser();
    static uint32_t AddGuestUser(uint32_t sibling);
    static GamerSibling GetUserGamerSibling(uint32_t user);
    // The gamer share of the first local user whose gamer has the code; empty when none.
    static GamerSibling FindGamerSibling(uint64_t gamerCode);
    // The gamer share and the session participant of the user controlling a match player;
    // empty when none.
    static GamerSibling GetPlayerGamerSibling(uint32_t player);
    static HuxPlatform::Rival GetPlayerRival(uint32_t player);
    static void SetUserPlayerIndex(uint32_t user, uint32_t player);
    static void RemoveUser(uint32_t user);
    // Binds one action of the user's binder to a named value of a named source.
    static void AddUserMapping(uint32_t user, const char* action, const char* source, const char* value);
    // Keeps the user's binder and gives the user a copy (marked as replay input when asked);
    // PopBinder restores the kept one.
    static void PushBinder(uint32_t user, bool replayInput);
    static void PopBinder(uint32_t user);
    static void CopyBinder(uint32_t from, uint32_t to);
    static void AttachTarget(uint32_t user, InputTarget* target);
    static void DetachTarget(uint32_t user, InputTarget* target);
    // Whether the user's named action is down.
    static bool IsActionDown(uint32_t user, const char* action);
    // Signs every local user out, lets their bindings go and frees the action flags (at exit);
    // nothing when they are not initialised (a second shutdown, or none before). The action
    // names stay registered.
    static void Shutdown();
    // How many shutdowns found the users initialised.
    static uint32_t GetShutdownCount();
};
