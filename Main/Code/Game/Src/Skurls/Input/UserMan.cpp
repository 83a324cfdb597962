#include "Skurls/Input/UserMan.h"

#include <vector>

#include "Skurls/Gui/Gui.h"
#include "Skurls/Input/InputActions.h"

namespace
{
const UserMan::Directory* g_pDirectory = nullptr;
UserMan::Seats* g_pSeats = nullptr;
bool g_initialised = false;
uint32_t g_shutdowns = 0;
std::vector<uint32_t> g_pendingUsers;

// One byte per action index, both tables grown together in blocks.
constexpr size_t kActionFlagBlock = 64;
std::vector<uint8_t> g_recordable;
std::vector<uint8_t> g_countsAsAny;

bool ActionFlag(const std::vector<uint8_t>& flags, uint32_t index)
{
    // The replays ask with indices read from their files.
    return index < GetInputActionCount() && index < flags.size() && flags[index] != 0;
}

void RegisterGameActions()
{
    const GameInputAction* actions = GetGameInputActions();
    for (uint32_t i = 0; i < kGameInputActionCount; ++i)
        UserMan::RegisterAction(actions[i].name, actions[i].recordable, actions[i].countsAsAny);
    for (uint32_t i = 0; i < kAnalogueInputActionCount; ++i)
        Gui::MarkAnalogueAction(FindInputAction(GetAnalogueInputActions()[i]));
    for (uint32_t i = 0; i < kKeptOnSuspendInputActionCount; ++i)
        Gui::MarkKeepOnSuspend(FindInputAction(GetKeptOnSuspendInputActions()[i]));
}
} // namespace

// No users exist until the input layer installs its directory: every query answers "no user".
void UserMan::SetDirectory(const Directory* directory)
{
    g_pDirectory = directory;
}
void UserMan::Initialise()
{
    RegisterGameActions();
    g_initialised = true;
}

int32_t UserMan::RegisterAction(const char* name, bool recordable, bool countsAsAny)
{
    int32_t index = FindInputAction(name);
    if (index < 0 && RegisterInputAction(name) >= 0)
        index = FindInputAction(name);
    if (index < 0)
        return -1;
    const size_t needed = static_cast<size_t>(index) + 1;
    if (g_recordable.size() < needed)
    {
        const size_t blocks = (needed + kActionFlagBlock - 1) / kActionFlagBlock;
        g_recordable.resize(blocks * kActionFlagBlock, 0);
        g_countsAsAny.resize(blocks * kActionFlagBlock, 0);
    }
    g_recordable[index] = recordable ? 1 : 0;
    g_countsAsAny[index] = countsAsAny ? 1 : 0;
    return index;
}

bool UserMan::IsActionRecordable(uint32_t index)
{
    return ActionFlag(g_recordable, index);
}

bool UserMan::IsActionCountedAsAny(uint32_t index)
{
    return ActionFlag(g_countsAsAny, index);
}
bool UserMan::IsInitialised()
{
    return g_initialised;
}
void UserMan::Update() {}
uint32_t UserMan::GetActiveUsers(uint32_t* users, uint32_t max)
{
    uint32_t count = 0;
    for (uint32_t user = 0; user < kMaxUsers && count < max; ++user)
    {
        if (IsUserActive(user))
            users[count++] = user;
    }
    return count;
}
void UserMan::ClearPendingUsers()
{
    g_pendingUsers.clear();
}
bool UserMan::IsUserActive(uint32_t user)
{
    return g_pDirectory != nullptr && g_pDirectory->IsUserActive(user);
}
uint32_t UserMan::GetPrimaryUser()
{
    return g_pDirectory != nullptr ? g_pDirectory->GetPrimaryUser() : kNoUser;
}
uint32_t UserMan::GetPlayerUser(uint32_t player)
{
    return g_pDirectory != nullptr ? g_pDirectory->GetPlayerUser(player) : kNoUser;
}
uint32_t UserMan::GetPlayerGuiIndex(uint32_t)
{
    return 0;
}
void UserMan::ApplyPlayerBindings(uint32_t) {}
void UserMan::SetSeats(Seats* seats)
{
    g_pSeats = seats;
}
uint32_t UserMan::AddLocalUser()
{
    return g_pSeats != nullptr ? g_pSeats->AddLocalUser() : kNoUser;
}
uint32_t UserMan::AddGuestUser(uint32_t sibling)
{
    return g_pSeats != nullptr ? g_pSeats->AddGuestUser(sibling) : kNoUser;
}
uint32_t UserMan::GetUserPlayerIndex(uint32_t user)
{
    if (g_pSeats != nullptr)
        return g_pSeats->GetUserPlayerIndex(user);
    for (uint32_t player = 0; user != kNoUser && player < 8; ++player)
    {
        if (GetPlayerUser(player) == user)
            return player;
    }
    return kNoPlayer;
}
GamerSibling UserMan::GetUserGamerSibling(uint32_t user)
{
    return g_pDirectory != nullptr ? g_pDirectory->GetUserGamerSibling(user) : GamerSibling();
}
GamerSibling UserMan::FindGamerSibling(uint64_t gamerCode)
{
    for (uint32_t user = 0; user < kMaxUsers; ++user)
    {
        const GamerSibling sibling = GetUserGamerSibling(user);
        if (sibling.GetGamer().IsValid() && sibling.GetGamer().GetGamerCode() == gamerCode)
            return sibling;
    }
    return GamerSibling();
}
GamerSibling UserMan::GetPlayerGamerSibling(uint32_t player)
{
    const uint32_t user = GetPlayerUser(player);
    return user != kNoUser ? GetUserGamerSibling(user) : GamerSibling();
}
HuxPlatform::Rival UserMan::GetPlayerRival(uint32_t player)
{
    return g_pDirectory != nullptr ? g_pDirectory->GetPlayerRival(player) : HuxPlatform::Rival();
}
void UserMan::SetUserPlayerIndex(uint32_t user, uint32_t player)
{
    if (g_pSeats != nullptr)
        g_pSeats->SetUserPlayerIndex(user, player);
}
void UserMan::RemoveUser(uint32_t user)
{
    if (g_pSeats != nullptr)
        g_pSeats->RemoveUser(user);
}
void UserMan::AddUserMapping(uint32_t, const char*, const char*, const char*) {}
void UserMan::PushBinder(uint32_t, bool) {}
void UserMan::PopBinder(uint32_t) {}
void UserMan::CopyBinder(uint32_t, uint32_t) {}
void UserMan::AttachTarget(uint32_t, InputTarget*) {}
void UserMan::DetachTarget(uint32_t, InputTarget*) {}
bool UserMan::IsActionDown(uint32_t, const char*)
{
    return false;
}
void UserMan::Shutdown()
{
    if (!g_initialised)
        return;
    g_initialised = false;
    g_pendingUsers.clear();
    g_recordable = std::vector<uint8_t>();
    g_countsAsAny = std::vector<uint8_t>();
    ++g_shutdowns;
}
uint32_t UserMan::GetShutdownCount()
{
    return g_shutdowns;
}
