// The steps the two match builders share (LobbyMatchSetup from the lobby's options,
// RankedMatchSetup from the lobby's match scheme): the editing bracket, the fixed match values,
// teams and alliances from the lobby's players, the rules, the fort world's objects and the
// camera. Where the builders differ, the step takes its values from a MatchSetupSource. Every
// count is kept within what the match description holds; what does not fit is logged and left.
#pragma once

#include <cstdint>

#include "Skurls/Match/MatchRecord.h"
#include "Skurls/Schemes/SchemeOptions.h"

class MatchSetupSource
{
public:
    virtual ~MatchSetupSource() = default;
    // The value of a scheme option (a truth value as 0 or 1).
    virtual uint32_t GetRule(SchemeOptionMapping option) const = 0;
    // Equipment 0 to 50: its ammo and delay for every team, and whether crates may carry it.
    virtual void GetEquip(uint32_t equip, uint8_t* ammo, uint8_t* delay) const = 0;
    virtual bool GetCrateSpawn(uint32_t equip) const = 0;
};

namespace MatchSetupSteps
{
constexpr uint32_t kMaxTeams = kMatchTeamCapacity;
constexpr uint32_t kMaxSkurlsPerTeam = kMatchTeamSkurlCapacity;
// A round holds at most this many creatures in all.
constexpr uint32_t kMaxSkurls = 16;
constexpr uint32_t kSchemeEquipCount = kMatchSchemeEquipCapacity;

// The lobby's option table for the build, then invalidate, reset and begin editing.
void Begin(bool online);
// Validate (its errors unread) and end editing.
void End();

// The mission, version and flow-class fields every built match has.
void WriteFixedInfo(bool online);
// The random world the random-landscape rules hold.
void WriteWorldFromRules();
// The world system's fort-mode flag (false without a world system).
bool IsWorldFortMode();
void SetWorldFortMode();

// One team per lobby player (at most 4), creatures from x = -2500 by 50 at y = 50000, then the
// alliances.
void WriteTeams(const MatchSetupSource& source);
void WriteAlliances();
// The fixed rules, the equipment and the scheme's rules.
void WriteRules(const MatchSetupSource& source);
void WriteFortObjects();
void WriteCamera(bool online);
} // namespace MatchSetupSteps

// What both builders are made of: Build runs the builder's own WriteInfo, WriteTeams (which
// ends with WriteAlliances) and WriteRules, then the shared WriteFortObjects and WriteCamera,
// inside the editing bracket.
class MatchSetupBase
{
public:
    static void WriteAlliances() { MatchSetupSteps::WriteAlliances(); }
    static void WriteFortObjects() { MatchSetupSteps::WriteFortObjects(); }
    static void WriteCamera(bool online) { MatchSetupSteps::WriteCamera(online); }

protected:
    template <class Builder> static void Run(bool online)
    {
        MatchSetupSteps::Begin(online);
        Builder::WriteInfo(online);
        Builder::WriteTeams();
        Builder::WriteRules();
        Builder::WriteFortObjects();
        Builder::WriteCamera(online);
        MatchSetupSteps::End();
    }
};
