#include "Skurls/Input/UserMan.h"

namespace
{
const UserMan::Directory* g_pDirectory = nullptr;
}

// No users exist until the input layer installs its directory: every query answers "no user".
void UserMan::SetDirectory(const Directory* directory)
{
    g_pDirectory = directory;
}
void UserMan::Update() {}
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
uint32_t UserMan::AddLocalUser()
{
    return kNoUser;
}
uint32_t UserMan::AddGuestUser(uint32_t)
{
    return kNoUser;
}
GamerSibling UserMan::GetUserGamerSibling(uint32_t user)
{
    return g_pDirectory != nullptr ? g_pDirectory->GetUserGamerSibling(user) : GamerSibling();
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
void UserMan::SetUserPlayerIndex(uint32_t, uint32_t) {}
void UserMan::RemoveUser(uint32_t) {}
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
void UserMan::Shutdown() {}
