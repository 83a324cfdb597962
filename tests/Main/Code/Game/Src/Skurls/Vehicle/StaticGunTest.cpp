// The game's static guns on the fixture land, made by their class ids: the bullet delay's on
// and off times from the weapon's "Gadget" section (and the defaults without one), the firing
// rhythm that starts with the firing pose, the sight line hidden four frames after the
// occupant is in, the sniper steady and flickering by its two sines, a gun that falls when the
// land goes and lands, Kill taking the part along, and a loaded part state it cannot hold.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Skurls/Equip/EquipDefinitions.h"
#include "Skurls/Equip/EquipTable.h"
#include "Skurls/Vehicle/StaticDubstepGun.h"
#include "Skurls/Vehicle/StaticMachineGun.h"
#include "Skurls/Vehicle/StaticSniper.h"
#include "Skurls/Vehicle/StaticVehiclePart.h"
#include "TankWorld.h"
#include "XMath/XMathFunctions.h"

using TankWorld::Round;
using SP = StaticVehiclePart;

namespace
{
// VehicleWeapon names the equipment row the gun takes its rhythm from, so the tests below change
// the rhythm by giving that row a definition, not by editing this text.
const std::string kGun = "StaticMachineGun = { Mass = 2.0; GravityResponse = 1.0; BounceLevel = 0.0; "
                         "VehicleWeapon = \"StaticMachineGun\"; }";
const std::string kSniper = "StaticSniper = { Mass = 2.0; GravityResponse = 1.0; VehicleWeapon = \"\"; }";

// The weapon's row given a definition of the text for the test's life.
class WeaponRow
{
public:
    WeaponRow(const char* name, const std::string& text) : m_row(GetEquipIndex(name))
    {
        // The row is handed only the raw pointer, so m_datum holds the reference that keeps the
        // definition alive while the row points at it.
        m_datum = HuxScript::Datum::Load("weapon", text.c_str(), text.c_str() + text.size());
        SetEquipDefinition(m_row, m_datum.Get());
    }
    // The body runs before the members are destroyed, so the row lets go of the definition while
    // m_datum still holds it.
    ~WeaponRow() { SetEquipDefinition(m_row, nullptr); }
    // A copy's destructor would clear the row while the first object still relied on it.
    WeaponRow(const WeaponRow&) = delete;
    WeaponRow& operator=(const WeaponRow&) = delete;

private:
    uint32_t m_row;
    HuxPtr<HuxScript::Datum> m_datum;
};

// Placed on the floor, standing on it.
XVector2f OnFloor()
{
    // Land heights grow downward and world heights upward, hence the minus sign: 20 units above
    // the floor's top is kFloorTop - 20 on the land, negated for the world.
    return {FixtureLand::kFloorX, -(FixtureLand::kFloorTop - 20.0f)};
}

// The class id and the vehicle type are separate arguments so that a test's own class can be made
// in the slot of a type the game knows, as MannedGun is below. The slot is the type's first.
template <class T> HuxPtr<T> MakeGun(Round& r, const CLSID& id, uint32_t type, const XVector2f& at = OnFloor())
{
    return r.Make<T>(id, at, 1, VehicleMan::SlotOf(type, 0), type);
}

// The rows agree with an on time of 0.1 or half the delay, whichever is less, and an off time of
// the rest: 0.5 gives 0.1 and 0.4, while 0.12 has a half of 0.06 and gives 0.06 twice.
TEST(StaticGun, TheBulletDelaySplitsIntoTheOnAndOffTimes)
{
    struct Row
    {
        float delay, on, off;
    };
    for (const Row& row : {Row{0.5f, 0.1f, 0.4f}, Row{0.12f, 0.06f, 0.06f}, Row{0.0f, 0.0f, 0.0f}})
    {
        // Starting at -1 makes an output that is not written fail in every row, the one that
        // expects zeros included.
        float on = -1.0f;
        float off = -1.0f;
        StaticGun::SplitBulletDelay(row.delay, &on, &off);
        EXPECT_FLOAT_EQ(on, row.on) << row.delay;
        EXPECT_FLOAT_EQ(off, row.off) << row.delay;
    }
}

TEST(StaticGun, ReadsTheRhythmFromItsWeaponsGadgetSection)
{
    struct Row
    {
        const char* what;
        std::string weapon;
        float delay, on, off;
        bool manual;
    };
    // The third row puts a delay of 0.2 in a section of another name: a reader that ignored the
    // section would give 0.2 where 0.5 is expected. The last has the right section but no keys,
    // and must come to the same values.
    const Row rows[] = {
        {"half a second", "StaticMachineGun = { Gadget = { DelayBetweenBullets = 0.5; } }", 0.5f, 0.1f, 0.4f, false},
        {"a fast gun, fired by hand", "StaticMachineGun = { Gadget = { DelayBetweenBullets = 0.12; ManualFireOfBullets = true; } }",
         0.12f, 0.06f, 0.06f, true},
        {"no gadget section: the construction values", "StaticMachineGun = { Other = { DelayBetweenBullets = 0.2; } }", 0.5f,
         0.1f, 0.4f, false},
        {"a gadget section without the keys", "StaticMachineGun = { Gadget = { } }", 0.5f, 0.1f, 0.4f, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        Round r(VehicleWorld::Files{{"StaticMachineGun", kGun}}, false);
        // The definition is in place before the gun is made. Locals go in reverse order, so the
        // gun's reference is released before the row is cleared, and the round goes last.
        const WeaponRow weapon("StaticMachineGun", row.weapon);
        HuxPtr<StaticMachineGun> gun = MakeGun<StaticMachineGun>(r, CLSID_StaticMachineGun, kVehicle_StaticMachineGun);
        ASSERT_TRUE(gun);
        const StaticGun::Rhythm& rhythm = gun->GetRhythm();
        EXPECT_FLOAT_EQ(rhythm.bulletDelay, row.delay);
        EXPECT_FLOAT_EQ(rhythm.onTime, row.on);
        EXPECT_FLOAT_EQ(rhythm.offTime, row.off);
        EXPECT_EQ(rhythm.manualFire, row.manual);
    }
}

TEST(StaticGun, AWeaponThatNamesNoEquipmentKeepsTheConstructionRhythm)
{
    Round r(VehicleWorld::Files{{"StaticMachineGun", "StaticMachineGun = { VehicleWeapon = \"NoSuchGun\"; }"}}, false);
    HuxPtr<StaticMachineGun> gun = MakeGun<StaticMachineGun>(r, CLSID_StaticMachineGun, kVehicle_StaticMachineGun);
    ASSERT_TRUE(gun);
    EXPECT_EQ(gun->GetRhythm().bulletDelay, 0.5f);
    EXPECT_FALSE(gun->GetRhythm().manualFire);
    EXPECT_FLOAT_EQ(gun->GetRhythm().onTime, 0.1f);
    EXPECT_FLOAT_EQ(gun->GetRhythm().offTime, 0.4f);
}

// Automatic fire: the firing pose for the on time, the aim pose for the off time, starting with
// the firing pose when the gun loop starts; by hand the firing pose while the bit is set.
TEST(StaticGun, AutomaticFireAlternatesThePosesInTheBulletRhythm)
{
    Round r(VehicleWorld::Files{{"StaticMachineGun", kGun}}, false);
    HuxPtr<StaticMachineGun> gun = MakeGun<StaticMachineGun>(r, CLSID_StaticMachineGun, kVehicle_StaticMachineGun);
    ASSERT_TRUE(gun);
    // The poses are planted indexes, so no mesh or clip is needed. The two must differ from each
    // other and from -1, which stands for no pose.
    constexpr int32_t kAim = 3;
    constexpr int32_t kFiring = 4;
    StaticGun::Rhythm& rhythm = gun->MutableRhythm();
    rhythm.aimAnim = kAim;
    rhythm.firingAnim = kFiring;
    EXPECT_EQ(gun->ChooseChannelOneAnimation(0.0f), kAim) << "not firing";
    gun->GetControlState().SetGadgetFlag(StaticGun::kFiringBit, true);
    EXPECT_EQ(gun->ChooseChannelOneAnimation(10.0f), kFiring) << "the loop starts with the firing pose";
    // The call at 10.0 came before this bit was set and is the start of the cycle; the times below
    // are measured from it.
    gun->SetStateBit(BaseVehicle::kBit_GunLoop, true);
    struct Step
    {
        float t;
        int32_t shown;
    };
    // With 0.1 on and 0.4 off the cycle lasts 0.5: firing from 10.0, aim from 10.1, firing again
    // from 10.5, aim from 10.6. The steps at 10.1, 10.5 and 10.6 sit on the changes themselves.
    for (const Step& step : {Step{10.05f, kFiring}, Step{10.1f, kAim}, Step{10.3f, kAim}, Step{10.5f, kFiring},
                             Step{10.55f, kFiring}, Step{10.6f, kAim}})
        EXPECT_EQ(gun->ChooseChannelOneAnimation(step.t), step.shown) << step.t;
    // The automatic rhythm would show the aim pose from 10.6 to 11.0, so the firing pose at 10.7
    // and 10.8 can only come from the manual branch.
    rhythm.manualFire = true;
    EXPECT_EQ(gun->ChooseChannelOneAnimation(10.7f), kFiring);
    EXPECT_EQ(gun->ChooseChannelOneAnimation(10.8f), kFiring);
    rhythm.firingAnim = -1;
    EXPECT_EQ(gun->ChooseChannelOneAnimation(10.9f), kAim) << "without a firing pose";
}

// A gun that knows its occupant by index, as the creature tells it when it gets in; made by
// its own class id as the pool makes a gun.
const CLSID kMannedGunId = {0x6E2B91C4, 0x7D3A, 0x4F08, {0x9B, 0x51, 0x2C, 0xE4, 0x07, 0xA8, 0x3F, 0x96}};
class MannedGun : public StaticMachineGun
{
public:
    // Writes the occupant index straight into the vehicle's block, so no creature has to get in
    // and no enter animation delays the frame count. -1 means empty.
    void SetOccupantIndex(int32_t index) { Block().occupant = index; }
    static IXUnknown* Create() { return static_cast<IXSerializable*>(new MannedGun); }
    static HuxClass* GetStaticClass()
    {
        static constexpr HuxClassDescriptor descriptor = {
            "MannedGun", 0, sizeof(MannedGun), &kMannedGunId, &g_GameModule, 0, 0, 0, nullptr};
        // The record names the machine gun's class as its parent and Create as its maker, which is
        // how making an object by kMannedGunId arrives at this type.
        static XEntityClass record(&descriptor, StaticMachineGun::GetStaticClass(), &MannedGun::Create);
        return &record;
    }

protected:
    MannedGun() : StaticMachineGun(GetStaticClass()) {}
};

TEST(StaticGun, TheSightLineStaysHiddenForFourFramesAfterTheOccupantIsIn)
{
    Round r(VehicleWorld::Files{{"StaticMachineGun", kGun}}, false);
    // The class has to be registered before the gun is made by its id; declared ahead of the gun,
    // it also outlives the gun's reference.
    const VehicleWorld::StandInClass manned(MannedGun::GetStaticClass());
    HuxPtr<MannedGun> gun = MakeGun<MannedGun>(r, kMannedGunId, kVehicle_StaticMachineGun);
    ASSERT_TRUE(gun);
    // Thirty empty frames come first, so a count that ran without an occupant would already be
    // past four and show the line too early.
    r.Frames(30);
    EXPECT_FALSE(gun->IsSightLineShown()) << "empty";
    gun->SetOccupantIndex(0);
    std::vector<bool> shown;
    for (int frame = 0; frame < 7; ++frame)
    {
        r.Frames(1);
        shown.push_back(gun->IsSightLineShown());
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, false, false, false, true, true, true}));
    EXPECT_EQ(gun->GetOccupiedFrames(), 7);
    // One empty frame takes the count from 7 back to 0, so the next occupant waits the four frames
    // again.
    gun->SetOccupantIndex(-1);
    r.Frames(1);
    EXPECT_FALSE(gun->IsSightLineShown()) << "empty again";
    EXPECT_EQ(gun->GetOccupiedFrames(), 0);
}

TEST(StaticSniper, UndamagedItsSightLineIsSteadyDamagedItFollowsTheTwoSines)
{
    Round r(VehicleWorld::Files{{"StaticSniper", kSniper}}, false);
    HuxPtr<StaticSniper> sniper = MakeGun<StaticSniper>(r, CLSID_StaticSniper, kVehicle_StaticSniper);
    ASSERT_TRUE(sniper);
    // A reference to the live block, not a copy: the phases read through it below are the current
    // ones.
    const StaticSniper::SwayBlock& s = sniper->GetSwayBlock();
    EXPECT_EQ(s.amplitude, 1.0f);
    EXPECT_EQ(s.frequency[0], 3.0f);
    EXPECT_EQ(s.frequency[1], 4.0f);
    for (int i = 0; i < 30; ++i)
        EXPECT_TRUE(sniper->StepSightLine(1.0f / 60.0f)) << "steady undamaged";
    EXPECT_EQ(s.phase[0], 0.0f) << "the sway waits";
    sniper->SetDamageStage(1);
    int shown = 0;
    int hidden = 0;
    for (int i = 0; i < 60; ++i)
    {
        // The expected phases are worked out before StepSightLine, which advances them itself.
        // Each grows by its frequency times the step, 0.05 and about 0.067. After the first step
        // the sines sum to about 0.72 and the line shows; at the ninth the phases are 0.45 and
        // 0.6, the sum is about -0.28 and it is hidden.
        const float p0 = s.phase[0] + 3.0f / 60.0f;
        const float p1 = s.phase[1] + 4.0f / 60.0f;
        // The sine repeats with each whole unit of phase, so taking off a whole frequency of 3 or
        // 4 keeps the phase small without changing the result.
        const bool expected = XMath::Sin(6.28318530717959f * (p0 > 3.0f ? p0 - 3.0f : p0)) +
                                  XMath::Sin(6.28318530717959f * (p1 > 4.0f ? p1 - 4.0f : p1)) >= 0.0f;
        const bool line = sniper->StepSightLine(1.0f / 60.0f);
        EXPECT_EQ(line, expected) << i;
        (line ? shown : hidden) += 1;
    }
    EXPECT_GT(shown, 10);
    EXPECT_GT(hidden, 10) << "it flickers";
    EXPECT_LE(s.phase[0], s.frequency[0]) << "kept within a period";
    // The 20 bytes match the five floats of the sway: the amplitude, two frequencies and two
    // phases. The qualified calls ask the base class for its own size, past the override.
    EXPECT_EQ(sniper->GetSnapshotSize(0), 20u + sniper->StaticGun::GetSnapshotSize(0));
    EXPECT_EQ(sniper->StaticGun::GetSnapshotSize(0), 4u + sniper->BaseVehicle::GetSnapshotSize(0));
}

TEST(StaticGun, AGunWhoseGroundGoesFallsAndLandsAndNeverWalks)
{
    Round r(VehicleWorld::Files{{"StaticMachineGun", kGun}}, false);
    // Above the floor: it falls onto it.
    HuxPtr<StaticMachineGun> gun = MakeGun<StaticMachineGun>(r, CLSID_StaticMachineGun, kVehicle_StaticMachineGun,
                                                             {FixtureLand::kFloorX, -(FixtureLand::kFloorTop - 80.0f)});
    ASSERT_TRUE(gun);
    auto* part = dynamic_cast<SP*>(gun->GetMainPart());
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->GetCollisionGroup(), kGroup_StaticGun);
    EXPECT_EQ(part->GetPartBlock().maskId, 15);
    std::vector<int32_t> states;
    for (int i = 0; i < 120; ++i)
    {
        r.Frames(1);
        // Only changes are recorded, so the list is the order of the states passed through,
        // however many frames each one lasts.
        if (states.empty() || states.back() != part->GetStaticState())
            states.push_back(part->GetStaticState());
    }
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(states.front(), SP::kStatic_Falling);
    EXPECT_EQ(states.back(), SP::kStatic_Standing) << part->GetStateName();
    // It began 80 units above the floor's top, so being under the 60 mark means a drop of more
    // than 20.
    EXPECT_LT(gun->GetWorldPosition().y, -(FixtureLand::kFloorTop - 60.0f)) << "came down";
    const float x = gun->GetWorldPosition().x;
    r.Frames(30);
    EXPECT_EQ(gun->GetWorldPosition().x, x) << "it never walks";
    EXPECT_FALSE(part->IsMoving(0u));
    EXPECT_FALSE(part->IsJumping());
}

TEST(StaticVehiclePart, FollowsItsStatesAndNamesThem)
{
    Round r(VehicleWorld::Files{{"StaticMachineGun", kGun}}, false);
    HuxPtr<StaticMachineGun> gun = MakeGun<StaticMachineGun>(r, CLSID_StaticMachineGun, kVehicle_StaticMachineGun);
    ASSERT_TRUE(gun);
    auto* part = dynamic_cast<SP*>(gun->GetMainPart());
    ASSERT_NE(part, nullptr);
    // The state is set by hand and no frame runs between the calls, so only the collisions can
    // change it. Landing takes both the part's own collision and a floor, which is 3 here; a wall
    // is 2.
    part->SetStaticState(SP::kStatic_Falling);
    part->OnPartCollide(false, nullptr, 3);
    EXPECT_EQ(part->GetStaticState(), SP::kStatic_Falling) << "another part's floor";
    part->OnPartCollide(true, nullptr, 2);
    EXPECT_EQ(part->GetStaticState(), SP::kStatic_Falling) << "a wall";
    part->OnPartCollide(true, nullptr, 3);
    EXPECT_EQ(part->GetStaticState(), SP::kStatic_Landing);
    // 3 is the first value past the named states; it, a negative and a larger one must all give a
    // name rather than read outside a table.
    for (const auto& [state, name] : std::vector<std::pair<int32_t, const char*>>{
             {0, "Standing"}, {1, "Falling"}, {2, "Landing"}, {3, "INVALID"}, {-1, "INVALID"}, {7, "INVALID"}})
    {
        part->SetStaticState(state);
        EXPECT_STREQ(part->GetStateName(), name);
    }
}

TEST(StaticVehiclePart, ALoadedStateItCannotHoldStartsItFallingAgain)
{
    Round r(VehicleWorld::Files{{"StaticMachineGun", kGun}}, false);
    HuxPtr<StaticMachineGun> gun = MakeGun<StaticMachineGun>(r, CLSID_StaticMachineGun, kVehicle_StaticMachineGun);
    ASSERT_TRUE(gun);
    auto* part = dynamic_cast<SP*>(gun->GetMainPart());
    ASSERT_NE(part, nullptr);
    r.Frames(20);
    std::vector<uint8_t> bytes(part->GetSnapshotSize(0));
    ASSERT_EQ(part->SaveSnapshot(bytes.data()), bytes.size());
    const int32_t seven = 7;
    // The state is the first four bytes of the part's snapshot, ahead of the base part's data, so
    // this replaces it alone with a value that is no state.
    std::memcpy(bytes.data(), &seven, 4);
    part->PreSnapshotLoad();
    part->LoadSnapshot(bytes.data());
    part->PostSnapshotLoad();
    EXPECT_EQ(part->GetStaticState(), SP::kStatic_Falling);
    EXPECT_EQ(part->GetSnapshotSize(0), 4u + part->VehiclePart::GetSnapshotSize(0));
}

TEST(StaticGun, KillingAGunDestroysItsPartToo)
{
    Round r(VehicleWorld::Files{{"StaticMachineGun", kGun}}, false);
    HuxPtr<StaticMachineGun> gun = MakeGun<StaticMachineGun>(r, CLSID_StaticMachineGun, kVehicle_StaticMachineGun);
    ASSERT_TRUE(gun);
    r.Frames(5);
    VehiclePart* part = gun->GetMainPart();
    ASSERT_NE(part, nullptr);
    ASSERT_EQ(part->GetLifeState(), DestructibleEntity::kLife_Alive);
    // The part is read through a plain pointer after this call, which relies on Kill changing its
    // life state without freeing it at once.
    gun->Kill();
    EXPECT_NE(part->GetLifeState(), DestructibleEntity::kLife_Alive) << "the part goes with the gun";
    EXPECT_TRUE(part->IsPartPinned());
}

TEST(StaticDubstepGun, IsRegisteredButNeverPooled)
{
    HuxRegisterClasses();
    EXPECT_NE(Huxmo::GetInstance()->FindCreatableClass(&CLSID_StaticDubstepGun), nullptr);
    for (uint32_t type = 0; type < kVehicleTypeCount; ++type)
    {
        CLSID id{};
        // A type without a class id returns false and is passed over, so the zeroed id is not
        // compared.
        if (GetVehicleClassId(type, &id))
        {
            EXPECT_NE(std::memcmp(&id, &CLSID_StaticDubstepGun, sizeof(id)), 0) << type;
        }
    }
}
} // namespace
