// What the payload tests share: a plain payload class of their own, registered under its class id
// so the payload manager builds pools of it as it builds the game's; its equipment's definition
// from text; and the real turn round (real physics) with the game's payload manager by class id.
#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../Snapshot/RealTurnKit.h"
#include "HuxScript/Datum.h"
#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Payload/AirDropped/AirStrikePayload.h"
#include "Skurls/Payload/AirDropped/ArmageddonPayload.h"
#include "Skurls/Payload/AirDropped/CarpetBombPayload.h"
#include "Skurls/Payload/Animals/OldLadyPayload.h"
#include "Skurls/Payload/Animals/SheepLauncherPayload.h"
#include "Skurls/Payload/Animals/SheepOnARopePayload.h"
#include "Skurls/Payload/Animals/SheepPayload.h"
#include "Skurls/Payload/Animals/SuperSheepPayload.h"
#include "Skurls/Payload/BasePayload.h"
#include "Skurls/Payload/BazookaPayload.h"
#include "Skurls/Payload/BazookaPiePayload.h"
#include "Skurls/Payload/Bombs/FragmentingPayloads.h"
#include "Skurls/Payload/Bombs/HomingMissilePayloads.h"
#include "Skurls/Payload/Bombs/SuperBananaPayloads.h"
#include "Skurls/Payload/BunkerBusters/BunkerBusterPayload.h"
#include "Skurls/Payload/BunkerBusters/MegaBunkerBusterPayload.h"
#include "Skurls/Payload/DonkeyPayload.h"
#include "Skurls/Payload/DynamitePayload.h"
#include "Skurls/Payload/FlameThrowerPayload.h"
#include "Skurls/Payload/GasGrenadePayload.h"
#include "Skurls/Payload/GoldenBazookaPayload.h"
#include "Skurls/Payload/GrenadePayload.h"
#include "Skurls/Payload/HelicopterGunPayload.h"
#include "Skurls/Payload/HolyHandGrenadePayload.h"
#include "Skurls/Payload/Objects/BarrelPayload.h"
#include "Skurls/Payload/Objects/ElectromagnetPayload.h"
#include "Skurls/Payload/Objects/MinePayload.h"
#include "Skurls/Payload/Objects/TankMinePayload.h"
#include "Skurls/Payload/OilFirePayload.h"
#include "Skurls/Payload/PoisonPayload.h"
#include "Skurls/Payload/SilverGrenadePayload.h"
#include "Skurls/Payload/StaticFlameThrowerPayload.h"
#include "Skurls/Payload/TankGunPayload.h"
#include "Skurls/Payload/W1RocketFirePayload.h"
#include "Skurls/Payload/W1RocketPayload.h"
#include "Skurls/Payload/DodgyPhoneBatteryPayload.h"
#include "Skurls/Payload/TargetPayload.h"
#include "Skurls/Payload/PayloadMan.h"
#include "Skurls/Payload/PayloadSpawnDesc.h"
#include "Skurls/Physics/PhysicsMan.h"
#include "XBase/Huxmo.h"
#include "XBase/XEntityClass.h"

namespace PayloadTestKit
{
// The task's whole snapshot part as it saves it; the saved length must be the size it gave.
inline std::vector<uint8_t> Save(TaskObject& task)
{
    std::vector<uint8_t> bytes(task.GetSnapshotSize(0));
    EXPECT_EQ(task.SaveSnapshot(bytes.data()), bytes.size());
    return bytes;
}

// The value of the type at the byte offset of a saved part.
template <class T> T At(const std::vector<uint8_t>& bytes, size_t offset)
{
    T value{};
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

inline const CLSID CLSID_TestPayload = {0x4A7E1C53, 0xB2D9, 0x4E06, {0x9F, 0x31, 0x6C, 0x08, 0xD5, 0x72, 0xAE, 0x4B}};

// How every test payload answers; a test sets it before it builds a pool.
struct Tuning
{
    uint32_t equip = 0;
    int32_t limitClass = 3;
    float triggerRadius = 0.0f;
    bool flame = false;
    bool actsAtTurnEnd = false;
};
inline Tuning& Tune()
{
    static Tuning tuning;
    return tuning;
}

// A missile-like body: deployed where and as fast as the description says, in the missile group.
class TestPayload : public BasePayload
{
public:
    void Initialise() override
    {
        BasePayload::Initialise();
        SetCollision(kGroup_Missile, 3);
    }
    void Deploy(const PayloadSpawnDesc& description) override
    {
        BasePayload::Deploy(description);
        SetCollidable(true);
        SetPosition(description.Position);
        SetVelocity(description.Direction);
        AddToCollisionGroup();
    }
    uint32_t GetSourceEquip() override { return Tune().equip; }
    int32_t GetLimitClass() override { return Tune().limitClass; }
    float GetTriggerRadius() override { return Tune().triggerRadius; }
    bool IsFlame() override { return Tune().flame; }
    void GetControlFlags(PayloadInputQuery* query) override
    {
        ++asked;
        query->flags[0] = 0;
    }
    void Trigger() override { ++triggered; }
    void OnNextTurn() override { ++turnsPassed; }
    void OnRoundEnd() override { ++roundEnds; }
    bool ActAtTurnEnd() override
    {
        ++turnEndAsked;
        return Tune().actsAtTurnEnd;
    }
    int asked = 0;
    int triggered = 0;
    int turnsPassed = 0;
    int roundEnds = 0;
    int turnEndAsked = 0;

    static IXUnknown* Create() { return static_cast<IXSerializable*>(new TestPayload); }
    static HuxClass* GetStaticClass()
    {
        static constexpr HuxClassDescriptor descriptor = {
            "TestPayload", 0, sizeof(TestPayload), &CLSID_TestPayload, &g_GameModule, 0, 0, 0, nullptr};
        static XEntityClass record(&descriptor, BasePayload::GetStaticClass(), &TestPayload::Create);
        return &record;
    }

protected:
    TestPayload() : BasePayload(GetStaticClass()) {}
};

// The game's payload classes out of reach while it lives: a manager attached then builds none of
// the table's pools, so the base's tests fill those kinds with pools of the test payload.
class TablePoolsLeftEmpty
{
public:
    TablePoolsLeftEmpty()
    {
        for (HuxClass* record : Records())
            Huxmo::GetInstance()->UnregisterCreatableClass(record);
    }
    ~TablePoolsLeftEmpty()
    {
        for (HuxClass* record : Records())
            Huxmo::GetInstance()->RegisterCreatableClass(record);
    }
    TablePoolsLeftEmpty(const TablePoolsLeftEmpty&) = delete;
    TablePoolsLeftEmpty& operator=(const TablePoolsLeftEmpty&) = delete;

private:
    static std::vector<HuxClass*> Records()
    {
        return {BazookaPayload::GetStaticClass(),       GrenadePayload::GetStaticClass(),
                DynamitePayload::GetStaticClass(),      DonkeyPayload::GetStaticClass(),
                BazookaPiePayload::GetStaticClass(),    GasGrenadePayload::GetStaticClass(),
                GoldenBazookaPayload::GetStaticClass(), SilverGrenadePayload::GetStaticClass(),
                TankGunPayload::GetStaticClass(),       HelicopterGunPayload::GetStaticClass(),
                SheepPayload::GetStaticClass(),         OldLadyPayload::GetStaticClass(),
                SheepLauncherPayload::GetStaticClass(),
                SuperSheepPayload::GetStaticClass(),    SheepOnARopePayload::GetStaticClass(),
                MinePayload::GetStaticClass(),          TankMinePayload::GetStaticClass(),
                BarrelPayload::GetStaticClass(),        ElectromagnetPayload::GetStaticClass(),
                ClusterBombPayload::GetStaticClass(),   ClusterFragmentPayload::GetStaticClass(),
                ClusterFragmentMk2Payload::GetStaticClass(), MingVaseFragmentPayload::GetStaticClass(),
                BananaBombPayload::GetStaticClass(),    BananaFragmentPayload::GetStaticClass(),
                MortarPayload::GetStaticClass(),        MortarFragmentPayload::GetStaticClass(),
                StaticMortarPayload::GetStaticClass(),  StaticMortarFragmentPayload::GetStaticClass(),
                MingVasePayload::GetStaticClass(),      SuperBananaBombPayload::GetStaticClass(),
                SuperBananaFragmentPayload::GetStaticClass(), HomingMissilePayload::GetStaticClass(),
                HomingClustilePayload::GetStaticClass(),
                FlameThrowerPayload::GetStaticClass(),  OilFirePayload::GetStaticClass(),
                W1RocketFirePayload::GetStaticClass(),  StaticFlameThrowerPayload::GetStaticClass(),
                PoisonPayload::GetStaticClass(),
                AirStrikePayload::GetStaticClass(),     ArmageddonPayload::GetStaticClass(),
                CarpetBombPayload::GetStaticClass(),    BunkerBusterPayload::GetStaticClass(),
                MegaBunkerBusterPayload::GetStaticClass(), HolyHandGrenadePayload::GetStaticClass(),
                W1RocketPayload::GetStaticClass(),      DodgyPhoneBatteryPayload::GetStaticClass(),
                TargetPayload::GetStaticClass()};
    }
};

// The real turn round with the test payload registered and its equipment (the bazooka, a weapon)
// given the definition text; both put back at the end. The manager's table pools stay empty.
struct PayloadRound
{
    explicit PayloadRound(const std::string& definition = "")
    {
        Huxmo::GetInstance()->RegisterCreatableClass(TestPayload::GetStaticClass());
        Tune() = Tuning();
        Tune().equip = GetEquipIndex("Bazooka");
        Define(definition);
        // The game's own manager, not the harness's stand-in; the newest is the published one.
        MatchHarness::ClassSwap game(PayloadMan::GetStaticClass(), PayloadMan::GetStaticClass());
        TablePoolsLeftEmpty empty;
        real = round.harness.Attach<PayloadMan>(CLSID_PayloadMan);
    }
    ~PayloadRound()
    {
        SetEquipDefinition(Tune().equip, nullptr);
        Huxmo::GetInstance()->UnregisterCreatableClass(TestPayload::GetStaticClass());
    }
    void Define(const std::string& definition)
    {
        const std::string text = "Equip = { " + definition + " }";
        datum = HuxScript::Datum::Load("payload", text.data(), text.data() + text.size());
        SetEquipDefinition(Tune().equip, datum.Get());
    }
    PayloadMan& payloads() { return *real; }
    TestPayload* Pooled(uint32_t kind, uint32_t slot)
    {
        return static_cast<TestPayload*>(real->GetPooledPayload(kind, slot));
    }
    // A description of the kind at a landscape position, moving by velocity each frame.
    static PayloadSpawnDesc Describe(uint32_t kind, XVector2f at = {300.0f, 100.0f}, XVector2f velocity = {0.0f, 0.0f})
    {
        PayloadSpawnDesc description(kind, at, -1);
        description.Direction = velocity;
        return description;
    }

    HuxPtr<HuxScript::Datum> datum;
    RealTurnKit::Round round;
    HuxPtr<PayloadMan> real;
};

// Runs the turn once unbroken, saving at each of the points (frame, what it is in the turn); then
// loads each save into a world built afresh, runs the rest of the turn from its frame, and holds
// every later frame's tree checksum and the end hash to the unbroken run's. `run(saves, load,
// loadFrame)` runs the turn and gives its trace; `same(unbroken, loaded)` checks what else the
// test holds the loaded run to.
template <class Run, class Same>
void SaveAtEachPointAndLoad(const std::map<int, const char*>& points, Run run, Same same)
{
    std::vector<std::unique_ptr<GameSnapshot>> held;
    std::map<int, GameSnapshot*> saves;
    for (const auto& [frame, what] : points)
    {
        held.push_back(std::make_unique<GameSnapshot>());
        saves[frame] = held.back().get();
    }
    const auto first = run(saves, nullptr, 0);
    for (const auto& [frame, what] : points)
    {
        SCOPED_TRACE(testing::Message() << "saved " << what << " at frame " << frame);
        ASSERT_TRUE(saves[frame]->HoldsState());
        const auto loaded = run({}, saves[frame], frame);
        EXPECT_EQ(WholeTurnKit::FirstDifferingFrame(first.checksums, loaded.checksums, frame), 0)
            << "the first frame whose tree checksum differs";
        EXPECT_EQ(loaded.endHash, first.endHash);
        same(first, loaded);
    }
}
} // namespace PayloadTestKit
