// Real local users for a test, added, seated and removed through the user table's own calls, their
// Gui indices drawn from a clock the test fixes: at microsecond c the first user takes Gui index
// (c + 1) mod 12, the next one up. The first kit made initialises the table and shuts it down when
// it goes; a kit made while the table is up only adds to it. Make it before a rig whose round
// seats users (the rig's seats are taken down first) and the users go with it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Skurls/Input/UserMan.h"
#include "Skurls/Online/PlatformHandles.h"

namespace MatchHarness
{
class SeatedUsers
{
public:
    // count local users on the first free slots, none of them seated as a player.
    explicit SeatedUsers(uint32_t count = 0, int64_t clock = 0)
    {
        if (!UserMan::IsInitialised())
        {
            s_clock = clock;
            UserMan::SetMicrosecondSource(&Clock);
            UserMan::Initialise();
            m_owner = true;
        }
        for (uint32_t i = 0; i < count; ++i)
            UserMan::AddLocalUser();
    }
    ~SeatedUsers()
    {
        if (!m_owner)
            return;
        UserMan::Shutdown();
        UserMan::SetMicrosecondSource(nullptr);
    }
    SeatedUsers(const SeatedUsers&) = delete;
    SeatedUsers& operator=(const SeatedUsers&) = delete;

    // Slot user made active (any slot below it that had to be taken on the way is freed again),
    // with the gamer, the player (kNoPlayer: none) and the rival given.
    static void Seat(uint32_t user, const GamerSibling& gamer, uint32_t player,
                     const HuxPlatform::Rival& rival = HuxPlatform::Rival())
    {
        bool taken[UserMan::kMaxUsers] = {};
        while (!UserMan::IsUserActive(user))
        {
            const uint32_t added = UserMan::AddLocalUser();
            if (added == UserMan::kNoUser)
                return;
            taken[added] = added != user;
        }
        for (uint32_t slot = 0; slot < UserMan::kMaxUsers; ++slot)
        {
            if (taken[slot])
                UserMan::RemoveUser(slot);
        }
        UserMan::SetUserGamerSibling(user, gamer);
        UserMan::SetUserPlayerIndex(user, player);
        UserMan::SetUserRival(user, rival);
    }
    static uint32_t CountActive()
    {
        uint32_t users[UserMan::kMaxUsers];
        return UserMan::GetActiveUsers(users, UserMan::kMaxUsers);
    }

private:
    static int64_t Clock() { return s_clock; }
    static inline int64_t s_clock = 0;
    bool m_owner = false;
};

// The match's users by player: player p is played by user p, signed in as gamer 1000 + p under
// the test's name; an empty name leaves slot p free. A named rival (code 2000 + p) is alive and
// running unless the test says otherwise; a rival reaches the match through its user, so a rival
// on a player with no user is never seen. Seat applies the names, user 0 made primary when named.
class MatchUsers
{
public:
    void Seat()
    {
        if (!m_users)
            m_users = std::make_unique<SeatedUsers>();
        for (uint32_t p = 0; p < 4; ++p)
        {
            if (gamerNames[p].empty())
            {
                UserMan::RemoveUser(p);
                continue;
            }
            HuxPlatform::Gamer signedIn(1000 + p, 0, gamerNames[p].c_str());
            signedIn.SetServerCode(serverCodes[p]);
            const GamerSibling gamer(signedIn, 0);
            const HuxPlatform::Rival rival = rivalNames[p].empty()
                                                 ? HuxPlatform::Rival()
                                                 : HuxPlatform::Rival(2000 + p, rivalNames[p].c_str(),
                                                                      rivalAlive[p], rivalResults[p]);
            SeatedUsers::Seat(p, gamer, p, rival);
        }
        UserMan::SetPrimaryUser(gamerNames[0].empty() ? UserMan::kNoUser : 0);
    }
    // The users go (with the table, when Seat brought it up).
    void Release() { m_users.reset(); }

    std::string gamerNames[4];
    std::string rivalNames[4];
    // The code of the game server each gamer is signed in to; 0 for none.
    uint32_t serverCodes[4] = {};
    bool rivalAlive[4] = {true, true, true, true};
    HuxPlatform::Result rivalResults[4] = {HuxPlatform::kResult_Running, HuxPlatform::kResult_Running,
                                           HuxPlatform::kResult_Running, HuxPlatform::kResult_Running};

private:
    std::unique_ptr<SeatedUsers> m_users;
};
} // namespace MatchHarness
