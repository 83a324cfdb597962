// The round logic's neighbours for the match flow's tests: every notice goes into the harness's
// log ("Round.<notice>(<argument>)"), every question answers what the test set (an offline game
// at rest by default), the save data is a map.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "Fakes.h"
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
    // Notices also handed to the real services' Tell, for a test of what they set off.
    std::set<Notice> forwarded;
};

} // namespace MatchHarness
