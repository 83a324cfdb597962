// A round for the vehicle tests: the physics round on the fixture land, the activity table and
// the explosion manager made by class id, the vehicle definitions read from a folder mounted as
// "scripts:" (the tests' own defaults unless the data set's), and a test vehicle class made by
// its class id as the pool makes vehicles: type and index set, attached under the round,
// placed with LoadDefinition. Its parts are the plain rigid part and, unless asked otherwise,
// simulated parts of a test class whose answers the test sets and whose steps it records.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../Physics/FixtureLand.h"
#include "../Physics/PhysicsTestKit.h"
#include "../Schemes/SchemeTestKit.h"
#include "Skurls/Equip/DefinitionRegistry.h"
#include "Skurls/Explosion/ExplosionMan.h"
#include "Skurls/Match/Stats/ActivityMan.h"
#include "Skurls/Physics/LandPhysicsEntity.h"
#include "Skurls/Vehicle/BaseVehicle.h"
#include "Skurls/Vehicle/VehicleDefinitions.h"
#include "Skurls/Vehicle/VehicleMan.h"
#include "Skurls/Vehicle/VehiclePart.h"
#include "XBase/HuxStartup.h"
#include "XBase/XEntityClass.h"

namespace VehicleWorld
{
// The tests' defaults: a light part on gravity, settling within 2 pixels over a quarter second.
constexpr const char* kDefaults = "Defaults = {\n"
                                  "    MaxHealth = 100; EntryDistance = 40.0; VehicleWeapon = \"\";\n"
                                  "    VehicleMeshOffsetX = 0.0; VehicleMeshOffsetY = 0.0; VehicleMeshOffsetZ = -50.0;\n"
                                  "    SkurlOffsetX = 4.0; SkurlOffsetY = 10.0; VehicleMeshScale = 1.0;\n"
                                  "    VehicleMeshRotateTime = 1.0; VehicleMeshRotateAcc = 0.5;\n"
                                  "    SettleMaxSecs = 0.25; SettleMaxDist = 2.0; OccupantDamage = 0.5;\n"
                                  "    Mass = 1.0; BounceLevel = 0.0; BounceFriction = 0.5; AirFriction = 1.0;\n"
                                  "    WindResponse = 0.0; GravityResponse = 1.0; Amphibious = false;\n"
                                  "    VehicleCollisionIgnoreTime_OnMove = 0.5; VehicleCollisionIgnoreTime_OnJump = 0.5;\n"
                                  "    VehicleCollisionIgnoreTime_OnFire = 0.0;\n"
                                  "}\n";

inline const CLSID CLSID_TestSimulatedPart = {0x5B0D1E77, 0x3A8C, 0x4F21, {0x9E, 0x44, 0x1C, 0x7A, 0x20, 0xB3, 0x6D, 0x11}};
inline const CLSID CLSID_TestVehicle = {0xC4E8A2F0, 0x6B19, 0x4D7E, {0xA3, 0x5F, 0x82, 0x0C, 0x91, 0x4B, 0xE7, 0x2D}};

// A part the physics moves; what it reports of itself is the test's to set.
class SimulatedPart : public VehiclePart
{
public:
    bool IsRigid() override { return false; }
    bool IsMoving(uint32_t) override { return moving; }
    bool IsJumping() override { return jumping; }
    // Falling while nothing lies under it, as a walking part reports itself.
    bool IsFalling() override { return !TestOnGround(); }
    void UpdatePart(float gameTime) override
    {
        if (steps != nullptr)
            steps->push_back(tag);
        VehiclePart::UpdatePart(gameTime);
    }
    using VehiclePart::IsMoving;

    bool moving = false;
    bool jumping = false;
    char tag = '?';
    std::string* steps = nullptr;

    static IXUnknown* Create() { return static_cast<IXSerializable*>(new SimulatedPart); }
    static HuxClass* GetStaticClass()
    {
        static constexpr HuxClassDescriptor descriptor = {
            "SimulatedPart", 0, sizeof(SimulatedPart), &CLSID_TestSimulatedPart, &g_GameModule, 0, 0, 0, nullptr};
        static XEntityClass record(&descriptor, VehiclePart::GetStaticClass(), &SimulatedPart::Create);
        return &record;
    }

protected:
    SimulatedPart() : VehiclePart(GetStaticClass()) {}
};

// The parts it makes when it has none, first to last: each rigid part at its offset, then each
// simulated part; all of the test box mask (3: 14 x 10), which the fixture's sheet draws.
struct PartLayout
{
    std::vector<XVector2f> rigid{{0.0f, 20.0f}};
    std::vector<XVector2f> simulated{{0.0f, 0.0f}};
};

class TestVehicle : public BaseVehicle
{
public:
    static constexpr uint32_t kMask = 3;
    void CreateParts() override
    {
        if (GetPartCount() == 0)
        {
            for (const XVector2f& at : layout.rigid)
                CreatePart(CLSID_VehiclePart, kGroup_Vehicle, kMask, at.x, at.y);
            for (const XVector2f& at : layout.simulated)
                CreatePart(CLSID_TestSimulatedPart, kGroup_Vehicle, kMask, at.x, at.y);
        }
        BaseVehicle::CreateParts();
    }
    SimulatedPart* Simulated(uint32_t i)
    {
        return dynamic_cast<SimulatedPart*>(GetPart(uint32_t(layout.rigid.size()) + i));
    }
    void SetOccupantIndex(int32_t index) { Block().occupant = index; }
    // The weapon step of an active vehicle, as its frame runs it once the occupant's turn has made it active.
    void StepWeapon(float gameTime) { ExchangeWithWeapon(gameTime); }
    void SetIgnoreActive(bool on) { Block().ignoreActive = on ? 1 : 0; }
    VehicleBlock& MutableBlock() { return Block(); }

    // What the next made vehicle lays out (set before it is made).
    static PartLayout& NextLayout()
    {
        static PartLayout next;
        return next;
    }
    PartLayout layout = NextLayout();

    static IXUnknown* Create() { return static_cast<IXSerializable*>(new TestVehicle); }
    static HuxClass* GetStaticClass()
    {
        static constexpr HuxClassDescriptor descriptor = {
            "TestVehicle", 0, sizeof(TestVehicle), &CLSID_TestVehicle, &g_GameModule, 0, 0, 0, nullptr};
        static XEntityClass record(&descriptor, BaseVehicle::GetStaticClass(), &TestVehicle::Create);
        return &record;
    }

protected:
    explicit TestVehicle(HuxClass* record = GetStaticClass()) : BaseVehicle(record) {}
};

// The test vehicle under a type's own class id, so that the pool makes it for that type.
template <const CLSID* Id> class PoolVehicle : public TestVehicle
{
public:
    static IXUnknown* Create() { return static_cast<IXSerializable*>(new PoolVehicle); }
    static HuxClass* GetStaticClass()
    {
        static constexpr HuxClassDescriptor descriptor = {
            "PoolVehicle", 0, sizeof(PoolVehicle), Id, &g_GameModule, 0, 0, 0, nullptr};
        static XEntityClass record(&descriptor, TestVehicle::GetStaticClass(), &PoolVehicle::Create);
        return &record;
    }

protected:
    PoolVehicle() : TestVehicle(GetStaticClass()) {}
};

// A test class registered under its class id while it lives, standing in for the class the
// game registered under that id (the tank's own, say), which it puts back when it goes.
class StandInClass
{
public:
    explicit StandInClass(HuxClass* record) : m_record(record)
    {
        // The game's own records are registered once a process; done first, the world's own
        // registration cannot put the game's class back over the stand-in.
        HuxRegisterClasses();
        m_previous = Huxmo::GetInstance()->FindCreatableClass(record->GetClassId());
        Huxmo::GetInstance()->RegisterCreatableClass(record);
    }
    ~StandInClass()
    {
        Huxmo::GetInstance()->UnregisterCreatableClass(m_record);
        if (m_previous != nullptr && m_previous != m_record)
            Huxmo::GetInstance()->RegisterCreatableClass(m_previous);
    }
    StandInClass(const StandInClass&) = delete;
    StandInClass& operator=(const StandInClass&) = delete;

private:
    HuxClass* m_record;
    HuxClass* m_previous = nullptr;
};

// The class the game registered under an id taken out while the object lives, for a test of
// a pool that can make nothing of that type; put back when it goes.
class WithoutClass
{
public:
    explicit WithoutClass(const CLSID* classId) : m_record(FindRegistered(classId))
    {
        if (m_record != nullptr)
            Huxmo::GetInstance()->UnregisterCreatableClass(m_record);
    }
    ~WithoutClass()
    {
        if (m_record != nullptr)
            Huxmo::GetInstance()->RegisterCreatableClass(m_record);
    }
    WithoutClass(const WithoutClass&) = delete;
    WithoutClass& operator=(const WithoutClass&) = delete;

private:
    // Registered first, so that the world's own registration cannot bring the class back.
    static HuxClass* FindRegistered(const CLSID* classId)
    {
        HuxRegisterClasses();
        return Huxmo::GetInstance()->FindCreatableClass(classId);
    }

    HuxClass* m_record;
};

// The definitions in a folder of the tests' defaults plus the files given (name, text), or the
// data set's own folder when bundle is set.
inline std::string DefinitionFolder(const GameTestKit::ScratchFolder& folder,
                                    const std::vector<std::pair<std::string, std::string>>& files, bool bundle)
{
    if (bundle)
        return SchemeTestKit::BundleScripts();
    folder.Write("Scripts/Vehicles/Defaults.txt", kDefaults);
    for (const auto& [name, text] : files)
        folder.Write("Scripts/Vehicles/" + name + ".txt", text);
    return folder.path;
}

// Definition files by type name: (name, text).
using Files = std::vector<std::pair<std::string, std::string>>;

struct World
{
    // beforeManagers runs once the round's harness stands and before the managers are made:
    // where a test describes the match and registers the classes the pool makes.
    explicit World(Files files = {}, bool bundle = false,
                   const char* vars = MatchHarness::kDefaultGameVars,
                   const std::function<void()>& beforeManagers = {})
        : round(vars)
    {
        // After the harness, which installs its own storage.
        mount = std::make_unique<SchemeTestKit::ScriptsMount>(DefinitionFolder(folder, files, bundle));
        Huxmo::GetInstance()->RegisterCreatableClass(SimulatedPart::GetStaticClass());
        Huxmo::GetInstance()->RegisterCreatableClass(TestVehicle::GetStaticClass());
        ReleaseVehicleDefinitions();
        DefinitionRegistry::Reset();
        land = MatchHarness::Harness::Make<LandPhysicsEntity>(CLSID_LandPhysicsEntity);
        land->Initialise();
        if (beforeManagers)
            beforeManagers();
        activity = round.harness.Attach<ActivityMan>(CLSID_ActivityMan);
        explosions = round.harness.Attach<ExplosionMan>(CLSID_ExplosionMan);
        // The manager loads the definitions as it initialises, as in a round.
        vehicles = round.harness.Attach<VehicleMan>(CLSID_VehicleMan);
    }
    ~World()
    {
        for (uint32_t i = 0; i < VehicleMan::kPooledVehicles; ++i)
            vehicles->SetVehicle(i, nullptr);
        Huxmo::GetInstance()->UnregisterCreatableClass(TestVehicle::GetStaticClass());
        Huxmo::GetInstance()->UnregisterCreatableClass(SimulatedPart::GetStaticClass());
    }

    // Made by class id as the pool makes a vehicle, in slot index of the manager, placed at the
    // world position.
    HuxPtr<TestVehicle> Vehicle(uint32_t type, uint32_t index, const XVector2f& at, int32_t facing = 1,
                                PartLayout layout = {}, int32_t simulation = -1)
    {
        TestVehicle::NextLayout() = layout;
        HuxPtr<TestVehicle> made = MatchHarness::Harness::Make<TestVehicle>(CLSID_TestVehicle);
        if (!made)
            return made;
        made->SetVehicleType(type);
        made->SetVehicleIndex(int32_t(index));
        made->SetSimulationIndex(simulation);
        round.harness.root->AddChild(made.Get());
        made->LoadDefinition(at, facing, 0, 0);
        made->SetHeld(false);
        if (simulation == -1)
            vehicles->SetVehicle(index, made.Get());
        return made;
    }
    void Frame() { round.harness.Frame(); }

    // The definitions outlive the round's vehicles, which hold them; released last.
    struct Definitions
    {
        ~Definitions()
        {
            ReleaseVehicleDefinitions();
            DefinitionRegistry::Shutdown();
        }
    };

    GameTestKit::ScratchFolder folder;
    std::unique_ptr<SchemeTestKit::ScriptsMount> mount;
    Definitions definitions;
    FixtureLand::Scene scene;
    PhysicsTestKit::PhysicsRound round;
    HuxPtr<LandPhysicsEntity> land;
    HuxPtr<ActivityMan> activity;
    HuxPtr<ExplosionMan> explosions;
    HuxPtr<VehicleMan> vehicles;
};
} // namespace VehicleWorld
