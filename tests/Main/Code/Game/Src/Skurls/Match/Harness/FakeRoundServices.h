// The round logic's neighbours for the match flow's tests: every notice goes into the harness's
// log ("Round.<notice>(<argument>)"), every question answers what the test set (an offline game
// at rest by default), the save data is a map. FakeSeats keeps the users the match logic seats
// and adds: the harness's users (0 to 3) plus added users from 4 on, each active until removed;
// every change is logged ("Users.<call>").
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "Fakes.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Match/Flow/RoundServices.h"

namespace MatchHarness
{
class FakeRoundServices : public RoundServices
{
public:
    // Installs itself; the default set again when it goes.
    FakeRoundServices();
    ~FakeRoundServices() override;
    FakeRoundServices(const FakeRoundServices&) = delete;
    FakeRoundServices& operator=(const FakeRoundServices&) = delete;

    void Tell(Notice notice, int32_t argument) override;
    bool IsCollisionReady() override { return collisionReady; }
    bool MayContinue() override { return mayContinue; }
    bool AreEndScreensDone() override { return endScreensDone; }
    int32_t GetLocalPlayer() override { return localPlayer; }
    uint32_t GetSavedUint(const char* section, const char* key) override;
    void SetSavedUint(const char* section, const char* key, uint32_t value) override;
    float GetSavedFloat(const char* section, const char* key) override;
    void SetSavedFloat(const char* section, const char* key, float value) override;
    bool HasLeaderboard() override { return leaderboard; }

    bool collisionReady = true;
    bool mayContinue = true;
    bool endScreensDone = true;
    int32_t localPlayer = 0;
    bool leaderboard = false;
    std::map<std::string, std::string> saved;
};

class FakeSeats : public UserMan::Directory, public UserMan::Seats
{
public:
    // Installs itself as the users' directory and seats over the harness's users.
    explicit FakeSeats(const FakeUsers& users);
    ~FakeSeats() override;
    FakeSeats(const FakeSeats&) = delete;
    FakeSeats& operator=(const FakeSeats&) = delete;

    bool IsUserActive(uint32_t user) const override;
    uint32_t GetPrimaryUser() const override { return m_users.GetPrimaryUser(); }
    uint32_t GetPlayerUser(uint32_t player) const override;
    GamerSibling GetUserGamerSibling(uint32_t user) const override;
    HuxPlatform::Rival GetPlayerRival(uint32_t player) const override
    {
        return m_users.GetPlayerRival(player);
    }
    uint32_t AddLocalUser() override;
    uint32_t AddGuestUser(uint32_t sibling) override;
    void SetUserPlayerIndex(uint32_t user, uint32_t player) override;
    uint32_t GetUserPlayerIndex(uint32_t user) const override;
    void RemoveUser(uint32_t user) override;
    // Users active now, the harness's included.
    uint32_t CountActive() const;

private:
    uint32_t Add(const char* kind);

    const FakeUsers& m_users;
    // Player of each user (the harness's users start on their own player).
    uint32_t m_player[UserMan::kMaxUsers];
    bool m_added[UserMan::kMaxUsers] = {};
};
} // namespace MatchHarness
