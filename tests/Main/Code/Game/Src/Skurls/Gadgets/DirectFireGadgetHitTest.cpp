// The gun's body test gives, bit for bit, the answers of the plain walk over the active list that
// probes every body: hundreds of bodies of several masks and groups scattered on and beside many
// aim lines (unit and longer directions, starts inside bodies), with a wide and a narrow hit
// tolerance. The shortcuts that turn bodies away early must never turn away one the plain walk
// would hit, nor change which body wins.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "../Physics/FixtureLand.h"
#include "../Physics/PhysicsTestKit.h"
#include "GadgetFixture.h"
#include "Skurls/Creature/ControlState.h"
#include "Skurls/Gadgets/DirectFireGadget.h"
#include "Skurls/Physics/Collision/CollisionMask.h"
#include "XMath/XMathFunctions.h"

namespace
{
using PhysicsTestKit::TestCrate;
using HitResult = DirectFireGadget::HitResult;

// Comparing bit patterns is stricter than comparing floats: 0.0 and -0.0 count as different, and a
// NaN equals itself if its bits match.
uint32_t Bits(float f)
{
    return std::bit_cast<uint32_t>(f);
}

bool Inside(const CollisionMask* mask, const XVector2f& centre, const XVector2f& point)
{
    // The rectangle's vertical axis runs against the point's, so the point's y is negated before
    // the comparison: a point at y -500 is tested as 500 between bottom and top. All four edges
    // count as inside.
    const WS_Rect rect = mask->GetWorldRect(centre.x, centre.y);
    const float y = -point.y;
    return point.x >= rect.left && point.x <= rect.right && y <= rect.top && y >= rect.bottom;
}

// The walk reads the stored previous state, not the current position, so a body that was moved
// must store its state before it is probed.
XVector2f Previous(PhysicsEntity* body)
{
    const float* at = body->GetPreviousPositionRef();
    return {at[0], at[1]};
}

// Every active body probed where the aim line passes at its distance, in list order (the gun
// has no owner here).
float PlainEntityHits(PhysicsMan* physics, float tolerance, const XVector2f& origin, const XVector2f& direction,
                      HitResult* out)
{
    *out = HitResult{};
    bool found = false;
    // Holds a meaningful value only once found is true; the first hit is accepted without looking
    // at it.
    float best = 0.0f;
    for (uint32_t slot = 0; slot < physics->GetActiveCount(); ++slot)
    {
        PhysicsEntity* body = physics->GetActiveEntity(slot);
        if (body == nullptr)
            continue;
        const int32_t group = body->GetCollisionGroup();
        // The range check comes first because shifting by a negative count or by 32 and more is
        // undefined. A group outside 0 to 31 is treated as one the gun can hit.
        if (group >= 0 && group < 32 && (DirectFireGadget::kUnhittableGroups >> uint32_t(group) & 1u) != 0)
            continue;
        const CollisionMask* mask = body->GetCollisionMask();
        if (mask == nullptr)
            continue;
        const XVector2f c = Previous(body);
        const float cx = c.x - origin.x;
        const float cy = c.y - origin.y;
        // The reach multiplies the direction as it stands, without normalising it. A body 100
        // pixels away is probed 100 pixels along a unit direction, but only 30 pixels along
        // (-0.18, 0.24), whose length is 0.3. Normalising here would change the answers for the
        // lines that are not of unit length.
        const float reach = XMath::Sqrt(cx * cx + cy * cy);
        XVector2f probe{origin.x + direction.x * reach, origin.y + direction.y * reach};
        if (!(body->GetDistanceSquared(probe) < tolerance) || !Inside(mask, c, probe))
            continue;
        // A body is passed over when the line starts inside it or inside one of the other parts it
        // lists. The loop skips the body itself, which has just been tested, and parts that are
        // missing or have no mask.
        bool startsInside = Inside(mask, c, origin);
        for (int32_t i = 0; i < body->GetPhysicsIndexCount() && !startsInside; ++i)
        {
            PhysicsEntity* part = physics->GetEntity(body->GetPhysicsIndex(i));
            if (part != nullptr && part != body && part->GetCollisionMask() != nullptr)
                startsInside = Inside(part->GetCollisionMask(), Previous(part), origin);
        }
        if (startsInside)
            continue;
        // Steps back by one direction vector at a time until the probe leaves the mask, falls
        // outside the tolerance or uses up the step limit. The step forward after the loop undoes
        // the last one, returning to the nearest probe that still hit. With direction (1, 0), a
        // probe at x 95 and a left edge at 92, the loop stops at 91 and the result is 92.
        for (int32_t steps = 0; Inside(mask, c, probe) && body->GetDistanceSquared(probe) < tolerance &&
                                steps < DirectFireGadget::kMaxWalkBackSteps;
             ++steps)
            probe = XVector2f(probe.x - direction.x, probe.y - direction.y);
        probe = XVector2f(probe.x + direction.x, probe.y + direction.y);
        const float dx = probe.x - origin.x;
        const float dy = probe.y - origin.y;
        const float squared = dx * dx + dy * dy;
        // The comparison is strict, so of two bodies at the same distance the one earlier in the
        // active list wins. This makes the walk's order part of the expected answer.
        if (found && !(squared < best))
            continue;
        found = true;
        best = squared;
        const float* velocity = body->GetPreviousVelocityRef();
        *out = HitResult{group, c, {velocity[0], velocity[1]}};
    }
    if (!found)
        return -1.0f;
    const float d = XMath::Sqrt(best);
    // Takes the larger of half the distance and the distance less half a pixel, so the result
    // cannot go below zero and be mistaken for the miss value -1. A distance of 10 gives 9.5, and
    // 0.6 gives 0.3; the two rules meet at 1.
    return d * 0.5f > d - 0.5f ? d * 0.5f : d - 0.5f;
}

struct Lcg
{
    uint32_t state;
    float Next(float low, float high)
    {
        // The state wraps modulo 2 to the 32, which is well defined for unsigned values. The top
        // 24 bits fit a float exactly, and dividing by 2 to the 24 gives a fraction from 0 to just
        // under 1.
        state = state * 1664525u + 1013904223u;
        return low + (high - low) * float(state >> 8) / 16777216.0f;
    }
};

struct Line
{
    XVector2f origin, direction;
};

// Landscape aim lines: axes, angles all round, a longer and a shorter direction.
std::vector<Line> Lines()
{
    std::vector<Line> lines = {{{-500.0f, -300.0f}, {1.0f, 0.0f}},
                               {{400.0f, 200.0f}, {-1.0f, 0.0f}},
                               {{0.0f, -900.0f}, {0.0f, 1.0f}},
                               {{-200.0f, 100.0f}, {2.5f, -1.5f}},
                               {{300.0f, -100.0f}, {-0.18f, 0.24f}}};
    for (int i = 0; i < 16; ++i)
    {
        // Sixteen steps of this size make one full turn, and the added 0.05 keeps these directions
        // off the exact axes.
        const float angle = 0.3926991f * float(i) + 0.05f;
        lines.push_back({{-50.0f + 7.0f * float(i), 40.0f - 5.0f * float(i)}, {XMath::Cos(angle), XMath::Sin(angle)}});
    }
    return lines;
}

struct HitRig
{
    explicit HitRig(float tolerance)
    {
        GadgetTesting::RegisterGadgetActions();
        round.harness.MakeLandscape();
        const std::string range = std::to_string(tolerance);
        // The same tolerance goes into both range keys and must equal the one handed to the plain
        // walk, or the two answers would rest on different limits.
        definition = GadgetTesting::Definition("DirectFireMaxRange = 3000; NumBullets = 1; ShockRangeMin = " + range +
                                               "; PushRangeMin = " + range + ";");
        gun = round.harness.Attach<DirectFireGadget>(CLSID_DirectFireGadget);
        gun->Pause();
        gun->SetUp(0, definition.Get());
        gun->Equip(&control);
    }
    // Bodies on and beside each line, off it by up to 40 pixels either side, some round the
    // line's start, of masks of several sizes and of groups the gun hits and passes.
    void Scatter(const std::vector<Line>& lines)
    {
        const uint32_t masks[] = {3, 4, 5, 6, 9, 14, 21};
        const int32_t groups[] = {kGroup_Crate, kGroup_OilDrum, kGroup_Skurl, kGroup_Vehicle, kGroup_Mine,
                                  kGroup_Gravestone, kGroup_SkurlInVehicle};
        Lcg lcg{777u};
        uint32_t n = 0;
        for (const Line& line : lines)
            for (int i = 0; i < 24; ++i, ++n)
            {
                // The first two bodies of each line lie close to its origin, which exercises the
                // starts-inside rule. Both distances are multiplied by the direction, so they are
                // pixels only for a unit direction.
                const float along = i < 2 ? lcg.Next(-3.0f, 3.0f) : lcg.Next(-100.0f, 900.0f);
                const float off = lcg.Next(-40.0f, 40.0f);
                const XVector2f at{line.origin.x + line.direction.x * along - line.direction.y * off,
                                   line.origin.y + line.direction.y * along + line.direction.x * off};
                // The group changes with each body and the mask after every seven, so any 49
                // bodies in a row cover all 49 pairs.
                HuxPtr<TestCrate> body = round.Crate(groups[n % 7], masks[(n / 7) % 7]);
                body->SetPosition(at);
                body->SetVelocity({float(n % 5) - 2.0f, 0.25f * float(n % 3)});
                body->StorePreviousState();
                bodies.push_back(body);
            }
    }

    // Members are destroyed in reverse order of declaration: the bodies and the gun release their
    // references before the round goes, and the scene goes last.
    FixtureLand::Scene scene;
    PhysicsTestKit::PhysicsRound round;
    HuxPtr<HuxScript::Datum> definition;
    HuxPtr<DirectFireGadget> gun;
    ControlState control;
    std::vector<HuxPtr<TestCrate>> bodies;
};
} // namespace

TEST(DirectFireGadgetHitTest, TheBodyTestAnswersAsThePlainProbeOfEveryBody)
{
    const std::vector<Line> lines = Lines();
    for (const float tolerance : {100.0f, 6.0f})
    {
        // A fresh rig for each tolerance, with the generator's fixed seed, puts the same bodies in
        // the same places both times.
        HitRig rig(tolerance);
        rig.Scatter(lines);
        ASSERT_GT(rig.round.physics->GetActiveCount(), 400u);
        uint32_t hits = 0;
        for (const Line& line : lines)
            for (const float shift : {0.0f, 0.5f, -7.25f})
            {
                // Moves the start sideways, at right angles to the direction, so each line is
                // tried on three parallel tracks.
                const XVector2f origin{line.origin.x - line.direction.y * shift, line.origin.y + line.direction.x * shift};
                HitResult expected{};
                HitResult got{};
                const float plain = PlainEntityHits(rig.round.physics, tolerance, origin, line.direction, &expected);
                const float fast = rig.gun->TestEntityHits(-1, -1, origin, line.direction, &got);
                ASSERT_EQ(Bits(fast), Bits(plain)) << "tolerance " << tolerance << " from (" << origin.x << ", "
                                                   << origin.y << ") along (" << line.direction.x << ", "
                                                   << line.direction.y << ")";
                // The results are compared on a miss too: both start out cleared, so a miss must
                // leave nothing of a rejected body behind.
                EXPECT_EQ(got.kind, expected.kind);
                EXPECT_EQ(Bits(got.previousPosition.x), Bits(expected.previousPosition.x));
                EXPECT_EQ(Bits(got.previousPosition.y), Bits(expected.previousPosition.y));
                EXPECT_EQ(Bits(got.previousVelocity.x), Bits(expected.previousVelocity.x));
                EXPECT_EQ(Bits(got.previousVelocity.y), Bits(expected.previousVelocity.y));
                hits += plain >= 0.0f ? 1u : 0u;
            }
        // There are 21 lines with three shifts each, so more than 21 of the 63 shots must hit.
        // Without this, two tests that both missed everything would agree and pass.
        EXPECT_GT(hits, uint32_t(lines.size())) << "most lines meet a body";
    }
}
