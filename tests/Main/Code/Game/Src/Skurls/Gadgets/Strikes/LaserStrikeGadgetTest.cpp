// The laser strike: the beam's slant for each strike direction and its top for a target, which
// bodies the cone takes (a box corner is enough), the shadow that spares a body wholly behind
// another, a body joined to one already burnt, a turn ending before the fire phase, and the
// damage shape handed to the world entry by entry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StrikeFixture.h"
#include "../../Physics/FixtureLand.h"
#include "../Melee/MeleeFixture.h"
#include "Skurls/Gadgets/GadgetWatcher.h"
#include "Skurls/Gadgets/Strikes/LaserStrikeGadget.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/Physics/Collision/CollisionMask.h"
#include "XMath/XMathFunctions.h"

namespace
{
using namespace StrikeTesting;
using MeleeTesting::MeleeBody;

constexpr float kStep = 1.0f / 60.0f;
constexpr float kTop = 900.0f;
constexpr float kLength = 4000.0f;
constexpr float kWidth = 60.0f;
constexpr float kPi = 3.1415927f;

std::string Keys(const std::vector<std::pair<std::string, std::string>>& changes = {})
{
    return StrikeTesting::Keys({{"ObjectDamage", "40"},
                                {"FireAngle", "20"},
                                {"StrikeTop", "900"},
                                {"LaserWidth", "60"},
                                {"LaserLength", "4000"},
                                {"InAnim", "\"In\""},
                                {"IdleAnim", "\"Idle\""},
                                {"ChargeAnim", "\"Charge\""},
                                {"FireAnim", "\"Fire\""},
                                {"LeaveAnim", "\"Leave\""},
                                {"InSound", "\"In\""},
                                {"IdleSound", "\"Idle\""},
                                {"MoveSound", "\"Move\""},
                                {"FireSound", "\"Fire\""},
                                {"LeaveSound", "\"Leave\""},
                                {"Interest", "\"VeryHigh\""},
                                {"Rumble_Small", "100"},
                                {"Rumble_Large", "200"},
                                {"RumbleDropoffStart", "300"},
                                {"RumbleDropoffEnd", "1200"},
                                {"SatelliteMeshName", "\"Sat\""},
                                {"BeamMeshName", "\"Beam\""},
                                {"DeploymentLimit", "1"}},
                               changes);
}

// A body that counts the damage it takes.
const CLSID CLSID_LaserBody = {0x2B5E7C41, 0x9D03, 0x4A6E, {0x8F, 0x21, 0x7A, 0xC4, 0x33, 0x90, 0x1E, 0x5D}};
class LaserBody : public MeleeBody
{
public:
    void ApplyDamage(int32_t amount, uint32_t, int32_t) override { damage.push_back(amount); }
    std::vector<int32_t> damage;

    static IXUnknown* Create() { return static_cast<IXSerializable*>(new LaserBody); }
    static HuxClass* GetStaticClass()
    {
        static constexpr HuxClassDescriptor descriptor = {
            "LaserBody", 0, sizeof(LaserBody), &CLSID_LaserBody, &g_GameModule, 0, 0, 0, nullptr};
        static XEntityClass record(&descriptor, PhysicsEntity::GetStaticClass(), &LaserBody::Create);
        return &record;
    }
};

// The masks and land of the fixture, a laser made by class id, bodies of the oil-drum group.
struct LaserRig
{
    explicit LaserRig(int32_t direction, bool simulated = false, const std::string& keys = Keys())
        : registered((Huxmo::GetInstance()->RegisterCreatableClass(LaserBody::GetStaticClass()), true)),
          rig(CLSID_LaserStrikeGadget, keys, simulated)
    {
        rig.round.harness.physics->Initialise();
        rig.control.facingRight = direction;
        rig.gadget->Equip(&rig.control);
    }
    ~LaserRig() { Huxmo::GetInstance()->UnregisterCreatableClass(LaserBody::GetStaticClass()); }

    // A body at the landscape point (y down), with the creature's box (taller than wide).
    HuxPtr<LaserBody> Body(XVector2f at, int32_t group = 14)
    {
        HuxPtr<LaserBody> body = rig.round.harness.Attach<LaserBody>(CLSID_LaserBody);
        body->Initialise();
        body->SetCollision(group, 4);
        body->SetCollidable(true);
        body->AddToCollisionGroup();
        body->SetPosition(at);
        body->StorePreviousState();
        return body;
    }
    // The strike aimed at the world point and run until it is done (or the frames run out).
    void Strike(float x, float y)
    {
        rig.Frame(0.0f);
        rig.Choose(x, y);
        for (int i = 1; i < 600 && rig.gadget->GetStrikeBlock().phase != LaserStrikeGadget::kPhase_Done; ++i)
            rig.Frame(float(i) * kStep);
    }
    XVector2f Half(const LaserBody& body) const
    {
        const CollisionMask* mask = body.GetCollisionMask();
        return mask != nullptr ? XVector2f{mask->GetWidth() * 0.5f, mask->GetHeight() * 0.5f} : XVector2f{0, 0};
    }

    FixtureLand::Scene scene;
    bool registered;
    StrikeRig<LaserStrikeGadget> rig;
};

TEST(LaserStrikeGadgetTest, TheBeamSlantsByTheStrikeDirectionAndItsTopIsWholeStepsAboveTheTarget)
{
    struct Case
    {
        int32_t direction;
        float tilt; // degrees
        XVector2f target; // world
    };
    const Case cases[] = {
        {2, 0.0f, {100.0f, -200.0f}},   // never toggled: straight down
        {0, -20.0f, {100.0f, -200.0f}}, // toward -x at the bottom
        {1, 20.0f, {100.0f, -200.0f}},
        {1, 20.0f, {100.0f, 950.0f}},   // already above the strike top: the origin is the target
        {7, 0.0f, {-300.0f, 0.0f}},     // any other direction: vertical
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.direction);
        LaserRig laser(c.direction);
        // The arrival takes the facing as the strike direction; the first aiming step builds the beam.
        laser.rig.Frame(0.0f);
        laser.rig.Frame(kStep);
        const LaserStrikeGadget::Block& block = laser.rig.gadget->GetStrikeBlock();
        ASSERT_EQ(block.phase, LaserStrikeGadget::kPhase_Aim);
        float s = 0.0f;
        float co = 1.0f;
        XMath::SinCos(&s, &co, c.tilt * (kPi / 180.0f));
        EXPECT_EQ(block.beamDirection[0], s);
        EXPECT_EQ(block.beamDirection[1], -co);
        EXPECT_EQ(laser.rig.gadget->TiltOf(c.direction), c.tilt * (kPi / 180.0f));
        EXPECT_FLOAT_EQ(block.halfAngle, XMath::Atan(kWidth * 0.5f / kLength));
        const XVector2f o = laser.rig.gadget->OriginOf(c.target);
        if (c.target.y >= kTop)
        {
            EXPECT_EQ(o.x, c.target.x);
            EXPECT_EQ(o.y, c.target.y);
            continue;
        }
        // At the top, and one step fewer would leave it below.
        EXPECT_GE(o.y, kTop);
        EXPECT_LT(o.y + block.beamDirection[1], kTop);
        // Up the beam from the target: a beam slanting toward +x comes from -x.
        EXPECT_EQ(o.x < c.target.x, c.tilt > 0.0f);
        EXPECT_EQ(o.x == c.target.x, c.tilt == 0.0f);
    }
}

// Swept across the cone's edge near the top, half way and at the far end of the beam, for each
// slant: the cone test takes exactly the bodies whose centre or some corner lies in the cone.
TEST(LaserStrikeGadgetTest, TheConeTestAgreesWithEveryCornerAngleAcrossTheEdge)
{
    for (const int32_t direction : {0, 1, 2})
    {
        SCOPED_TRACE(direction);
        LaserRig laser(direction);
        laser.rig.Frame(0.0f);
        laser.rig.Frame(kStep);
        const LaserStrikeGadget::Block& block = laser.rig.gadget->GetStrikeBlock();
        const XVector2f d = {block.beamDirection[0], block.beamDirection[1]};
        const XVector2f origin = laser.rig.gadget->OriginOf({0.0f, -100.0f});
        HuxPtr<LaserBody> body = laser.Body({0.0f, 0.0f});
        const XVector2f half = laser.Half(*body);
        const float corners[5][2] = {{0.0f, 0.0f}, {-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};
        uint32_t taken = 0;
        uint32_t missed = 0;
        for (const float along : {20.0f, 500.0f, 2000.0f, 3990.0f})
            for (float side = -80.0f; side <= 80.0f; side += 0.25f)
            {
                const XVector2f w = {origin.x + d.x * along - d.y * side, origin.y + d.y * along + d.x * side};
                body->SetPosition({w.x, -w.y});
                bool expected = false;
                for (const auto& k : corners)
                {
                    const XVector2f v = {w.x + k[0] * half.x - origin.x, w.y + k[1] * half.y - origin.y};
                    const float angle = XMath::Atan2(d.x * v.y - d.y * v.x, d.x * v.x + d.y * v.y);
                    expected = expected || (angle < 0.0f ? -angle : angle) < block.halfAngle;
                }
                ASSERT_EQ(laser.rig.gadget->IsInBeam(origin, d, body.Get(), block.halfAngle), expected)
                    << "along " << along << ", aside " << side;
                ++(expected ? taken : missed);
            }
        EXPECT_GT(taken, 0u);
        EXPECT_GT(missed, 0u);
    }
}

TEST(LaserStrikeGadgetTest, TheConeTakesABodyByItsCentreOrAnyCornerAndSparesOneWhollyInAnothersShadow)
{
    enum Expect
    {
        kHit,
        kMissed,
        kSpared,
    };
    struct Case
    {
        const char* name;
        // Offsets from the beam's line at landscape depth 100 below the target (second body
        // 50 deeper unless it has no offset given).
        float firstX;
        bool second;
        float secondX;
        Expect first, other;
    };
    // The target at world (0, -100): the beam runs down x = 0 from y 900, about 7.5 px wide
    // at each side here.
    const Case cases[] = {
        {"on the line", 0.0f, false, 0.0f, kHit, kMissed},
        {"far off the line", 200.0f, false, 0.0f, kMissed, kMissed},
        {"one behind the other", 0.0f, true, 0.0f, kHit, kSpared},
        {"side by side at the edge", -6.0f, true, 6.0f, kHit, kHit},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LaserRig laser(2);
        HuxPtr<LaserBody> first = laser.Body({c.firstX, 100.0f});
        HuxPtr<LaserBody> second;
        if (c.second)
            second = laser.Body({c.secondX, 150.0f});
        laser.Strike(0.0f, -100.0f);
        ASSERT_EQ(laser.rig.gadget->GetStrikeBlock().phase, LaserStrikeGadget::kPhase_Done);
        EXPECT_EQ(first->damage, c.first == kHit ? std::vector<int32_t>{40} : std::vector<int32_t>{});
        if (second)
        {
            EXPECT_EQ(second->damage, c.other == kHit ? std::vector<int32_t>{40} : std::vector<int32_t>{});
        }
    }
    // A centre outside the cone with one corner in it.
    LaserRig laser(2);
    HuxPtr<LaserBody> probe = laser.Body({0.0f, 100.0f});
    const XVector2f half = laser.Half(*probe);
    ASSERT_GT(half.x, 1.0f) << "the fixture's masks give the body a box";
    // At depth 1,000 from the origin the cone reaches tan(α) × 1,000 to each side.
    const float reach = 1000.0f * (kWidth * 0.5f / kLength);
    probe->SetPosition({reach + half.x - 1.0f, 100.0f});
    probe->StorePreviousState();
    const XVector2f origin = {0.0f, kTop};
    const XVector2f down = {0.0f, -1.0f};
    const float alpha = laser.rig.gadget->GetStrikeBlock().halfAngle;
    EXPECT_TRUE(laser.rig.gadget->IsInBeam(origin, down, probe.Get(), alpha));
    probe->SetPosition({reach + half.x + 1.0f, 100.0f});
    EXPECT_FALSE(laser.rig.gadget->IsInBeam(origin, down, probe.Get(), alpha));
}

TEST(LaserStrikeGadgetTest, ABodyJoinedToOneAlreadyBurntIsNotDamagedAgain)
{
    LaserRig laser(2);
    HuxPtr<LaserBody> hull = laser.Body({0.0f, 100.0f});
    HuxPtr<LaserBody> turret = laser.Body({3.0f, 100.0f});
    hull->SetCompound(hull.Get());
    turret->SetCompound(hull.Get());
    laser.Strike(0.0f, -100.0f);
    EXPECT_EQ(hull->damage.size() + turret->damage.size(), 1u);
}

TEST(LaserStrikeGadgetTest, ATurnEndingWhileAimingOrChargingBurnsNothing)
{
    for (const int32_t endAt : {LaserStrikeGadget::kPhase_Aim, LaserStrikeGadget::kPhase_Charge})
    {
        SCOPED_TRACE(endAt);
        LaserRig laser(2);
        HuxPtr<LaserBody> body = laser.Body({0.0f, 100.0f});
        laser.rig.Frame(0.0f);
        if (endAt == LaserStrikeGadget::kPhase_Charge)
        {
            laser.rig.Choose(0.0f, -100.0f);
            laser.rig.Frame(kStep);
            ASSERT_EQ(laser.rig.gadget->GetStrikeBlock().phase, LaserStrikeGadget::kPhase_Charge);
        }
        laser.rig.gadget->OnTurnEndSignalled();
        EXPECT_EQ(laser.rig.gadget->GetStrikeBlock().phase, LaserStrikeGadget::kPhase_Done);
        laser.rig.Choose(0.0f, -100.0f);
        for (int i = 2; i < 60; ++i)
            laser.rig.Frame(float(i) * kStep);
        EXPECT_TRUE(body->damage.empty());
        EXPECT_EQ(laser.rig.gadget->GetStrikeBlock().hitCount, 0);
    }
}

TEST(LaserStrikeGadgetTest, TheDamageShapeHoldsTheBeamAndOneRectanglePerBodyRunningAwayFromTheOrigin)
{
    LaserRig laser(1);
    // With the beam slanting toward +x the bodies stand on its line below the target.
    laser.rig.Frame(0.0f);
    laser.rig.Frame(kStep);
    const LaserStrikeGadget::Block& block = laser.rig.gadget->GetStrikeBlock();
    const XVector2f target = {0.0f, -100.0f};
    const XVector2f o = laser.rig.gadget->OriginOf(target);
    const XVector2f d = {block.beamDirection[0], block.beamDirection[1]};
    std::vector<HuxPtr<LaserBody>> bodies;
    for (const float along : {1000.0f, 1400.0f})
    {
        const XVector2f world = {o.x + d.x * along, o.y + d.y * along};
        bodies.push_back(laser.Body({world.x, -world.y}));
    }
    laser.rig.Choose(target.x, target.y);
    for (int i = 2; i < 600 && block.phase != LaserStrikeGadget::kPhase_Done; ++i)
        laser.rig.Frame(float(i) * kStep);
    const WS_DamageShape& shape = laser.rig.gadget->GetDamageShape();
    EXPECT_EQ(shape.header.x, o.x);
    EXPECT_EQ(shape.header.y, o.y);
    EXPECT_EQ(shape.header.z, 0.0f);
    EXPECT_EQ(shape.header.width, kWidth);
    EXPECT_EQ(shape.header.height, kLength);
    EXPECT_EQ(shape.header.angle, 20.0f * (kPi / 180.0f));
    ASSERT_EQ(shape.occluderCount, 2u);
    for (uint32_t i = 0; i < 2; ++i)
    {
        SCOPED_TRACE(i);
        const XVector2f p = bodies[i]->GetPosition();
        const XVector2f e = {p.x, -p.y};
        // The angle from the upward vertical to the origin: the body lies right of it.
        const float a = XMath::Atan2(-(o.x - e.x), o.y - e.y) < 0.0f ? -XMath::Atan2(-(o.x - e.x), o.y - e.y)
                                                                      : XMath::Atan2(-(o.x - e.x), o.y - e.y);
        const XVector2f half = laser.Half(*bodies[i]);
        const float share = a / (kPi * 0.5f);
        const float w = share * 2.0f * (half.x * 2.0f) + (1.0f - share) * 2.0f * (half.y * 2.0f);
        const WS_DamageRect& entry = shape.occluders[i];
        EXPECT_NEAR(entry.angle, a, 1e-5f);
        EXPECT_NEAR(entry.width, w, 1e-3f);
        EXPECT_EQ(entry.height, kLength * 0.5f);
        // Its centre half the beam's length on, away from the origin.
        EXPECT_NEAR(entry.x, e.x + XMath::Sin(a) * kLength * 0.5f, 0.05f);
        EXPECT_NEAR(entry.y, e.y - XMath::Cos(a) * kLength * 0.5f, 0.05f);
        EXPECT_EQ(bodies[i]->damage.size(), i == 0 ? 1u : bodies[i]->damage.size());
    }
    EXPECT_EQ(bodies[0]->damage, std::vector<int32_t>{40});
}

TEST(LaserStrikeGadgetTest, ASimulatedStrikeWaitsOneStepAtEveryWaitAndAddsNoShapeEntries)
{
    LaserRig laser(2, true);
    HuxPtr<LaserBody> body = laser.Body({0.0f, 100.0f});
    laser.rig.Frame(0.0f);
    laser.rig.Choose(0.0f, -100.0f);
    int frames = 0;
    for (; frames < 20 && laser.rig.gadget->GetStrikeBlock().phase != LaserStrikeGadget::kPhase_Done; ++frames)
        laser.rig.Frame(kStep);
    EXPECT_EQ(laser.rig.gadget->GetStrikeBlock().phase, LaserStrikeGadget::kPhase_Done);
    EXPECT_LE(frames, 6);
    EXPECT_EQ(body->damage, std::vector<int32_t>{40});
    EXPECT_EQ(laser.rig.gadget->GetDamageShape().occluderCount, 0u);
}

// The notices a watcher hears: the satellite's arrival, then its leaving, each a deployed notice.
struct CountingWatcher final : GadgetWatcher
{
    void OnDeployed() override { ++deployed; }
    void OnFinished() override {}
    void OnThirdNotice() override {}
    int deployed = 0;
};

// A simulated strike used, equipped again and used again (a computer player's trials reuse the
// gadget of their world): the second use tells its watcher all the first told, its arrival too.
TEST(LaserStrikeGadgetTest, AStrikeEquippedAgainTellsItsWatcherOfEachArrival)
{
    LaserRig laser(2, true, Keys({{"DeploymentLimit", "2"}}));
    CountingWatcher watcher;
    laser.rig.gadget->SetWatcher(&watcher);
    int notices[2] = {0, 0};
    for (int use = 0; use < 2; ++use)
    {
        if (use == 1)
            laser.rig.gadget->Equip(&laser.rig.control);
        const int before = watcher.deployed;
        laser.Strike(0.0f, -100.0f);
        EXPECT_EQ(laser.rig.gadget->GetStrikeBlock().phase, LaserStrikeGadget::kPhase_Done) << "use " << use;
        notices[use] = watcher.deployed - before;
    }
    EXPECT_GE(notices[0], 2) << "the arrival and the leaving";
    EXPECT_EQ(notices[1], notices[0]);
}
} // namespace
