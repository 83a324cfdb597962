// What the creature tests share: the physics fixture land with its land body, a match
// description of two teams whose creatures may walk, the creature's tuning as test values, and
// creatures made by class id under the round, initialised by the tree and set up on the land
// as the creature manager sets them up.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "../Physics/LandWorld.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Creature/Skurl.h"
#include "Skurls/Explosion/ExplosionDesc.h"
#include "Skurls/Match/Flow/BaseTurnEnder.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "Skurls/Online/NetGame.h"

namespace SkurlTestKit
{
// The creature's keys with test values; the physics world's gravity 0.15.
inline std::string Vars(bool threaded, const char* extra = "")
{
    // The extra keys first: the first of two keys of one name is the one read.
    return std::string("GameVars = { ") + extra + " ThreadedCollision = " + (threaded ? "true" : "false") +
           "; WorldGravity = 0.15; UseNewRopePrawnReboundFix = true; NumWindSegments = 10; "
           "FarMapWindSegments = 4; LegacySkurlsAnimRate = 50; "
           "SkurlWalkStep = 6; SkurlWalkSpeed = 1.0; SkurlPushFrictionResetDist = 40.0; "
           "SkurlPreJumpSecs = 0.25; SkurlJumpForward = { x = 2.5; y = 3.5; AftertouchForce = 0.5; } "
           "SkurlJumpBackflip = { x = -1.2; y = 6.0; AftertouchForce = 0.5; } SkurlPrawnVelY = 9.0; "
           "SkurlAirDrag = 0.998; SkurlTwangMinSpeed = 6.0; SkurlTwangMaxAngleDeg = 30.0; "
           "NinjaRopeAimAngleMin = 0.05; NinjaRopeAimAngleMax = 0.95; "
           "ControlDeadZones = { Left = 0.2; Right = 0.2; AimUp = 0.25; AimDown = 0.25; } "
           "Replay_EscapeDeathDamage = 10; "
           "Interest = { SkurlDrowningTimeout = 2.0; SkurlFalling = \"Medium\"; SkurlBlasted = \"High\"; "
           "SkurlPowerUp = \"SkurlAiming\"; SkurlDying = \"VeryHigh\"; SkurlDrowning = \"High\"; "
           "SkurlPendingDamage = \"Medium\"; } }";
}

// The desync trace points as "text value" lines.
struct SyncTrace : public NetGame::SyncLog
{
    void LogSyncPoint(const char* text, uint32_t value, const void*) override
    {
        lines.push_back(std::string(text) + " " + std::to_string(value));
    }
    std::vector<std::string> lines;
};

inline uint32_t Bits(float f)
{
    uint32_t u;
    std::memcpy(&u, &f, sizeof(u));
    return u;
}

// Two teams of `perTeam` creatures that may walk (or not), facing right; fall damage on or off.
inline void Describe(uint32_t perTeam, bool canWalk = true, bool fallDamage = true)
{
    MatchSpec::Invalidate();
    MatchSpec::Reset();
    MatchSpec::BeginEdit();
    MatchSpec::SetNumTeams(2);
    for (uint32_t t = 0; t < 2; ++t)
    {
        MatchSpec::SetTeamSkurlCount(t, perTeam);
        for (uint32_t c = 0; c < perTeam; ++c)
        {
            MatchSpec::SetSkurlCanWalk(t, c, canWalk);
            MatchSpec::SetSkurlFacing(t, c, 1);
        }
    }
    MatchSpec::SetFallDamage(fallDamage);
    MatchSpec::SetMatchType(1);
    MatchSpec::Validate();
    MatchSpec::EndEdit();
}

// As a turn's start does: the turn may still change its weapon.
inline void AllowWeaponChange()
{
    if (BaseTurnStats* turn = BaseTurnStats::GetInstance())
        turn->SetWeaponChangeAllowed(true);
}

// An explosion centred on the creature: its reach, its shock damage, the vehicle that fired it
// (-1 none).
inline ExplosionDesc BlastOn(Skurl& s, float reach, float damage, int32_t vehicle = -1)
{
    ExplosionDesc blast;
    blast.epicentre[0] = s.GetPosition().x;
    blast.epicentre[1] = s.GetPosition().y;
    blast.shockRangeMax = blast.pushRangeMax = reach;
    blast.shockDamageNear = blast.shockDamageFar = damage;
    blast.ComputeRadius();
    blast.sourceVehicle = vehicle;
    return blast;
}

struct CreatureWorld
{
    // With activities, the activity table under the round: it keeps the entities' object
    // handles, which differ from run to run in one process.
    explicit CreatureWorld(bool threaded = false, const char* extra = "", bool activities = true)
        : vars(Vars(threaded, extra)), world(vars.c_str())
    {
        Describe(4);
        if (activities)
            activity = world.round.harness.Attach<ActivityMan>(CLSID_ActivityMan);
        ender = world.round.harness.Attach<BaseTurnEnder>(CLSID_BaseTurnEnder);
    }
    ~CreatureWorld() { MatchSpec::Invalidate(); }

    // A creature made by class id under the round and set up at the landscape point (placed on
    // the land from there), its input handler registered as the creature manager registers it;
    // creature i plays for team (i / 4) % 2 as its member i % 4.
    HuxPtr<Skurl> Creature(int32_t id, XVector2f at)
    {
        HuxPtr<Skurl> skurl = world.round.harness.Attach<Skurl>(CLSID_Skurl);
        if (skurl)
        {
            skurl->SetUp(id, (id / 4) % 2, id % 4, &at);
            skurl->RegisterInputHandler();
        }
        creatures.push_back(skurl);
        return skurl;
    }
    void Frame() { world.round.harness.Frame(); }
    void Frames(int count) { world.round.harness.Frames(count); }
    PhysicsMan* Physics() { return world.round.physics; }

    std::string vars;
    LandWorld world;
    HuxPtr<ActivityMan> activity;
    HuxPtr<BaseTurnEnder> ender;
    std::vector<HuxPtr<Skurl>> creatures;
};
} // namespace SkurlTestKit
