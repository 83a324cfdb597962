// UserMan: the local users of the device (pad bindings, pointers, the primary user), their
// input binders and the targets bound to them. The task tree updates them once per logic
// frame, before the logical input routing; the replays bind their input sources and targets
// to the user whose turn it is.
#pragma once

#include <cstdint>

class InputTarget;

class UserMan
{
public:
    // The user id that stands for no user.
    static constexpr uint32_t kNoUser = 100;

    // The per-frame update of the local users; none exist yet.
    static void Update();
    static uint32_t GetNoUser() { return kNoUser; }
    static bool IsUserActive(uint32_t user);
    static uint32_t GetPrimaryUser();
    // The user controlling a match player, kNoUser when none.
    static uint32_t GetPlayerUser(uint32_t player);
    static uint32_t GetPlayerGuiIndex(uint32_t player);
    // A new local user, or kNoUser when none can be added.
    static uint32_t AddLocalUser();
    static uint32_t AddGuestUser(uint32_t sibling);
    static uint32_t GetUserGamerSibling(uint32_t user);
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
    // Signs every local user out and lets their bindings go (at exit).
    static void Shutdown();
};
