#include "FakeRoundServices.h"

#include <cstdlib>
#include <string>

#include "FakeLog.h"

namespace MatchHarness
{
FakeRoundServices::FakeRoundServices()
{
    RoundServices::Install(this);
}

FakeRoundServices::~FakeRoundServices()
{
    RoundServices::Install(nullptr);
}

void FakeRoundServices::Tell(Notice notice, int32_t argument)
{
    Record("Round.%s(%d)", GetNoticeName(notice), argument);
}

uint32_t FakeRoundServices::GetSavedUint(const char* section, const char* key)
{
    auto found = saved.find(std::string(section) + "/" + key);
    return found != saved.end() ? uint32_t(std::strtoul(found->second.c_str(), nullptr, 10)) : 0;
}

void FakeRoundServices::SetSavedUint(const char* section, const char* key, uint32_t value)
{
    saved[std::string(section) + "/" + key] = std::to_string(value);
    Record("Save.%s/%s=%u", section, key, value);
}

float FakeRoundServices::GetSavedFloat(const char* section, const char* key)
{
    auto found = saved.find(std::string(section) + "/" + key);
    return found != saved.end() ? std::strtof(found->second.c_str(), nullptr) : 0.0f;
}

void FakeRoundServices::SetSavedFloat(const char* section, const char* key, float value)
{
    saved[std::string(section) + "/" + key] = std::to_string(value);
    Record("Save.%s/%s=%.4f", section, key, double(value));
}

FakeSeats::FakeSeats(const FakeUsers& users) : m_users(users)
{
    for (uint32_t user = 0; user < UserMan::kMaxUsers; ++user)
        m_player[user] = m_users.IsUserActive(user) ? user : UserMan::kNoPlayer;
    UserMan::SetDirectory(this);
    UserMan::SetSeats(this);
}

FakeSeats::~FakeSeats()
{
    UserMan::SetSeats(nullptr);
    UserMan::SetDirectory(&m_users);
}

bool FakeSeats::IsUserActive(uint32_t user) const
{
    return m_users.IsUserActive(user) || (user < UserMan::kMaxUsers && m_added[user]);
}

uint32_t FakeSeats::GetPlayerUser(uint32_t player) const
{
    for (uint32_t user = 0; user < UserMan::kMaxUsers; ++user)
    {
        if (IsUserActive(user) && m_player[user] == player)
            return user;
    }
    return UserMan::kNoUser;
}

GamerSibling FakeSeats::GetUserGamerSibling(uint32_t user) const
{
    return m_users.GetUserGamerSibling(user);
}

uint32_t FakeSeats::Add(const char* kind)
{
    for (uint32_t user = 4; user < UserMan::kMaxUsers; ++user)
    {
        if (!m_added[user])
        {
            m_added[user] = true;
            m_player[user] = UserMan::kNoPlayer;
            Record("Users.%s() = %u", kind, user);
            return user;
        }
    }
    return UserMan::kNoUser;
}

uint32_t FakeSeats::AddLocalUser()
{
    return Add("AddLocalUser");
}

uint32_t FakeSeats::AddGuestUser(uint32_t sibling)
{
    Record("Users.AddGuestUser(%d)", int32_t(sibling));
    return Add("Guest");
}

void FakeSeats::SetUserPlayerIndex(uint32_t user, uint32_t player)
{
    if (user < UserMan::kMaxUsers)
        m_player[user] = player;
    Record("Users.SetUserPlayerIndex(%u, %d)", user, int32_t(player));
}

uint32_t FakeSeats::GetUserPlayerIndex(uint32_t user) const
{
    return IsUserActive(user) ? m_player[user] : UserMan::kNoPlayer;
}

void FakeSeats::RemoveUser(uint32_t user)
{
    if (user < UserMan::kMaxUsers)
        m_added[user] = false;
    Record("Users.RemoveUser(%u)", user);
}

uint32_t FakeSeats::CountActive() const
{
    uint32_t count = 0;
    for (uint32_t user = 0; user < UserMan::kMaxUsers; ++user)
        count += IsUserActive(user) ? 1 : 0;
    return count;
}
} // namespace MatchHarness
