// What the missile tests share: the real turn round with the game's payload manager, whose pools
// are built from definitions the test writes for the rows it names; plain bodies of any
// collision group to hit (the physics tests' box); a launch as a gadget describes one; and the
// sounds the payloads play, heard.
#pragma once

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../Physics/PhysicsTestKit.h"
#include "../Schemes/SchemeTestKit.h"
#include "../Sound/SoundRecord.h"
#include "PayloadTestKit.h"
#include "Skurls/Payload/MissilePayload.h"

namespace MissileTestKit
{
// Level flight: no gravity, wind or drag, the spawn direction taken as the velocity.
constexpr const char* kLevelFlight = "Mass = 1; LaunchForce = 1; GravityResponse = 0; WindResponse = 0; "
                                     "AirFriction = 1; ";
// A blast that cuts the land and reaches 30 pixels.
constexpr const char* kBlast = "LandGougeRadius = 20; ShockRangeMin = 5; ShockRangeMax = 30; ShockDamageMin = 10; "
                               "ShockDamageMax = 40; PushRangeMin = 5; PushRangeMax = 30; PushForceMin = 1; "
                               "PushForceMax = 4; VehicleDamageMultiplier = 1.0; ";
// Free air far above the fixture's floor, which lies at x -1000..-600 with its top at y 100.
const XVector2f kSky = {-800.0f, -300.0f};
constexpr float kFloorX = -800.0f;
constexpr float kFloorTop = 100.0f;
// Between the fixture's floor and its slope the air goes down to the water.
constexpr float kGapX = -550.0f;

// Every sound a payload plays at a place, with its event parameter when it has one.
struct Heard
{
    std::string name;
    float x;
    float y;
    std::string parameter;
    float value;
    bool valued;
};
// The payloads' one-shots while it lives, from the sound kit's record.
class Ears
{
public:
    std::vector<Heard> Named(const std::string& name) const
    {
        std::vector<Heard> out;
        for (const SoundKit::PlayedSound& play : m_record.Named(name))
        {
            const bool valued = !play.parameters.empty();
            out.push_back({play.name, play.position.x, play.position.y, valued ? play.parameters[0].first : "",
                           valued ? play.parameters[0].second : 0.0f, valued});
        }
        return out;
    }

private:
    SoundKit::SoundRecord m_record;
};

// A box of the group in the round at the landscape position, free or pinned.
inline HuxPtr<PhysicsTestKit::TestCrate> PlaceBody(RealTurnKit::Round& round, int32_t group, XVector2f at, bool pinned)
{
    HuxPtr<PhysicsTestKit::TestCrate> body =
        round.harness.Attach<PhysicsTestKit::TestCrate>(PhysicsTestKit::CLSID_TestCrate);
    if (!body)
        return body;
    body->Initialise();
    body->SetCollision(group, 3);
    body->SetCollidable(true);
    body->AddToCollisionGroup();
    body->SetPosition(at);
    body->SetPinned(pinned);
    body->StorePreviousState();
    return body;
}

// The real turn round, the named rows given their definition texts before the game's payload
// manager builds its pools from them; rows and classes put back at the end. With the data set,
// the rows not named are the bundle's own files.
struct MissileRound
{
    using Definitions = std::map<std::string, std::string>;

    // extraRows: rows beyond the missiles' taken from the data set as well. placements: where the
    // creatures stand, the kit's own by default.
    explicit MissileRound(const Definitions& definitions = {}, bool threaded = false, bool dataSet = false,
                          const std::vector<std::string>& extraRows = {},
                          const std::vector<RealTurnKit::Placement>& placements = RealTurnKit::DefaultPlacements())
        : round(placements, threaded)
    {
        Huxmo::GetInstance()->RegisterCreatableClass(PayloadTestKit::TestPayload::GetStaticClass());
        Huxmo::GetInstance()->RegisterCreatableClass(PhysicsTestKit::TestCrate::GetStaticClass());
        PayloadTestKit::Tune() = PayloadTestKit::Tuning();
        for (const auto& [row, text] : definitions)
            Define(row, text);
        if (dataSet)
            for (const char* row : kMissileRows)
                if (definitions.count(row) == 0)
                    DefineFromDataSet(row);
        for (const std::string& row : extraRows)
            DefineFromDataSet(row);
        MatchHarness::ClassSwap game(PayloadMan::GetStaticClass(), PayloadMan::GetStaticClass());
        real = round.harness.Attach<PayloadMan>(CLSID_PayloadMan);
    }
    ~MissileRound()
    {
        for (const auto& [index, datum] : rows)
            SetEquipDefinition(index, nullptr);
        Huxmo::GetInstance()->UnregisterCreatableClass(PhysicsTestKit::TestCrate::GetStaticClass());
        Huxmo::GetInstance()->UnregisterCreatableClass(PayloadTestKit::TestPayload::GetStaticClass());
    }
    MissileRound(const MissileRound&) = delete;
    MissileRound& operator=(const MissileRound&) = delete;

    void Define(const std::string& row, const std::string& text)
    {
        const std::string whole = row + " = { " + text + " }";
        HuxPtr<HuxScript::Datum> datum = HuxScript::Datum::Load(row.c_str(), whole.data(), whole.data() + whole.size());
        const uint32_t index = GetEquipIndex(row.c_str());
        SetEquipDefinition(index, datum.Get());
        rows[index] = datum;
    }

    // The row as the bundle's file and the defaults file write it, merged as the loader merges them.
    void DefineFromDataSet(const std::string& row)
    {
        const HuxPtr<HuxScript::Datum> defaults = ReadScript("Defaults");
        HuxPtr<HuxScript::Datum> datum = ReadScript(row);
        ASSERT_TRUE(datum) << row;
        MergeEquipDefaults(defaults.Get(), datum.Get());
        const uint32_t index = GetEquipIndex(row.c_str());
        SetEquipDefinition(index, datum.Get());
        rows[index] = datum;
    }
    static HuxPtr<HuxScript::Datum> ReadScript(const std::string& name)
    {
        std::ifstream file(SchemeTestKit::BundleScripts() + "/Scripts/Equip/" + name + ".txt", std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        return text.empty() ? HuxPtr<HuxScript::Datum>() : HuxScript::Datum::Load(name.c_str(), text.data(),
                                                                                    text.data() + text.size());
    }
    static constexpr const char* kMissileRows[] = {"Bazooka",       "Grenade",    "Dynamite",      "Donkey",
                                                   "BazookaPie",    "GasGrenade", "GoldenBazooka", "SilverGrenade",
                                                   "TankGun",       "HelicopterGun",
                                                   // The fragmenting bombs, their fragments and the homing missiles.
                                                   "ClusterBomb", "ClusterFragment", "ClusterFragmentMk2",
                                                   "MingVaseFragment", "BananaBomb", "BananaFragment", "Mortar",
                                                   "MortarFragment", "StaticMortarGun", "StaticMortarFragment",
                                                   "MingVase", "SuperBananaBomb", "SuperBananaFragment",
                                                   "HomingMissile", "HomingClustile",
                                                   // The air-dropped bombs, the bunker busters, the holy hand grenade.
                                                   "AirStrike",
                                                   "Devezoruva",    "CarpetBomb", "BunkerBuster",
                                                   "MegaBunkerBuster", "HolyHandGrenade"};

    PayloadMan& payloads() { return *real; }
    template <class T = MissilePayload> T* Pooled(uint32_t kind, uint32_t slot = 0)
    {
        return static_cast<T*>(real->GetPooledPayload(kind, slot));
    }
    // A launch as a gadget describes it: from the landscape position, at the velocity (the
    // definitions launch with force 1), at the round's current time.
    static PayloadSpawnDesc Describe(uint32_t kind, XVector2f at, XVector2f velocity, float fuse = -1.0f)
    {
        PayloadSpawnDesc description(kind, at, -1);
        description.Direction = velocity;
        description.FuseTime = fuse;
        description.LaunchTime = 0.0f;
        description.OwnerTeam = 1;
        description.OwnerSkurlId = 110;
        return description;
    }
    template <class T = MissilePayload> T* Launch(const PayloadSpawnDesc& description)
    {
        return static_cast<T*>(real->CreatePayload(description));
    }
    // A pinned box of the group at the landscape position: a launcher, a drum, a vehicle.
    HuxPtr<PhysicsTestKit::TestCrate> Body(int32_t group, XVector2f at) { return PlaceBody(round, group, at, true); }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            round.Frame();
    }
    // Frames until the payload is no longer alive, at most limit; the frames run.
    int FramesUntilGone(BasePayload* payload, int limit)
    {
        int n = 0;
        while (n < limit && payload->GetLifeState() == DestructibleEntity::kLife_Alive)
        {
            round.Frame();
            ++n;
        }
        return n;
    }
    uint32_t AliveIn(uint32_t kind)
    {
        uint32_t alive = 0;
        for (uint32_t slot = 0; slot < real->GetPoolSize(kind); ++slot)
            alive += real->GetPooledPayload(kind, slot)->GetLifeState() == DestructibleEntity::kLife_Alive ? 1 : 0;
        return alive;
    }
    int explosions() const { return round.explosions->triggered; }

    std::map<uint32_t, HuxPtr<HuxScript::Datum>> rows;
    RealTurnKit::Round round;
    HuxPtr<PayloadMan> real;
};

inline bool IsAlive(const BasePayload* payload)
{
    return payload != nullptr && payload->GetLifeState() == DestructibleEntity::kLife_Alive;
}
} // namespace MissileTestKit
