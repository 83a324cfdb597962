#include "Skurls/Input/UserMan.h"

// No users exist until the input layer is built: every query answers "no user".
void UserMan::Update() {}
bool UserMan::IsUserActive(uint32_t)
{
    return false;
}
uint32_t UserMan::GetPrimaryUser()
{
    return kNoUser;
}
uint32_t UserMan::GetPlayerUser(uint32_t)
{
    return kNoUser;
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
uint32_t UserMan::GetUserGamerSibling(uint32_t user)
{
    return user;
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
