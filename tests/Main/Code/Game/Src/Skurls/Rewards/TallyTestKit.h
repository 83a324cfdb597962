// The tally tests' kit: a signed-in primary user (gamer 1000, server code 77) who plays teams 0
// and 1, the criteria service with that gamer's set prepared over one recording criterion, the
// tally manager made by class id, and an analytics manager that records what it is sent.
#pragma once

#include <string>
#include <vector>

#include "../Match/Harness/SeatedUsersKit.h"
#include "CriteriaTestKit.h"
#include "Skurls/Input/UserMan.h"
#include "Skurls/Rewards/RewardsMan.h"
#include "Skurls/Rewards/TallyAnalytics.h"
#include "Skurls/Rewards/TallyMan.h"

namespace TallyTestKit
{
constexpr uint64_t kGamerCode = 1000;

// Users 0 and 1 signed in as gamers 1000 and 1001 (server code 77), user p on player p, user 0
// primary.
struct Users
{
    Users()
    {
        for (uint32_t user = 0; user < 2; ++user)
        {
            HuxPlatform::Gamer gamer(kGamerCode + user, 0, "Player");
            gamer.SetServerCode(77);
            MatchHarness::SeatedUsers::Seat(user, GamerSibling(gamer, 0), user);
        }
        UserMan::SetPrimaryUser(0);
    }
    MatchHarness::SeatedUsers seated;
};

class RecordedAnalytics : public TallyAnalytics
{
public:
    RecordedAnalytics() { Install(this); }
    ~RecordedAnalytics() override { Install(nullptr); }
    void LogEvent(uint64_t serverCode, const char* action, const char* category, const char* label,
                  int32_t value) override
    {
        sent.push_back(std::to_string(serverCode) + " " + action + " " + category + " " +
                       (label != nullptr ? label : "(none)") + " " + std::to_string(value));
    }
    std::vector<std::string> sent;
};

template <class T> HuxPtr<T> Make(const CLSID& id)
{
    HuxRegisterClasses();
    IXUnknown* made = HuxCreateInstance(&id);
    return HuxPtr<T>(made != nullptr ? dynamic_cast<T*>(static_cast<IXSerializable*>(made)) : nullptr);
}

struct Tallies
{
    Tallies()
    {
        HuxPtr<HuxScript::Datum> definition = CriteriaTestKit::Definition(CriteriaTestKit::kQueued);
        criteria->AddCriterion(CriteriaTestKit::Gamer(kGamerCode), "Milestones", "M", 1, definition.Get(), -1);
        criteria->PrepareGamer(CriteriaTestKit::Gamer(kGamerCode));
        // From the second update on, every update serves the one set.
        criteria->Update(0.0f);
    }
    Tallies(const Tallies&) = delete;
    Tallies& operator=(const Tallies&) = delete;

    // What the primary user's criteria heard since the last call.
    std::vector<std::string> Heard()
    {
        criteria->Update(0.0f);
        std::vector<std::string> heard;
        for (const std::string& line : *criteria->log)
            if (line.find("event") != std::string::npos)
                heard.push_back(line.substr(line.find(' ') + 1));
        criteria->log->clear();
        return heard;
    }

    Users users;
    HuxPtr<CriteriaTestKit::RecordingCriteriaMan> criteria{new CriteriaTestKit::RecordingCriteriaMan};
    HuxPtr<RewardsMan> rewards = Make<RewardsMan>(CLSID_RewardsMan);
    HuxPtr<TallyMan> tally = Make<TallyMan>(CLSID_TallyMan);
};
} // namespace TallyTestKit
