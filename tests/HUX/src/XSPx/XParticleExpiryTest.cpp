// The emitter particle expiry pass: slot bookkeeping, box and floor rules, attached emitters and
// the arrays fitted to the high index, copied rather than written while shared.
#include <gtest/gtest.h>

#include <vector>

#include "XCtr/HuxArray.h"
#include "XSPx/IXParticleCarrier.h"
#include "XSPx/XParticleEmitter.h"

namespace
{
using Geometry = XParticleGeometry;

// One row of particle data for MakeEmitter. Life and the live mark are separate on purpose: a row
// may be live with life at 0 or below, which is the state of a particle due to die in the next
// expiry pass.
struct Slot
{
    float x, y, life;
    bool live;
};

// A carrier that counts its moves, so a test can tell a carrier that was never touched from one
// that was set to the place it already had.
class Carrier final : public IXParticleCarrier
{
public:
    XVector3f GetPosition() const override { return here; }
    void SetPosition(const XVector3f& position) override
    {
        here = position;
        ++moves;
    }
    XVector3f here = {0, 0, 0};
    int moves = 0;
};

// An emitter whose slots hold the given particles, high index on the highest live one (or -1).
HuxPtr<XParticleEmitter> MakeEmitter(const std::vector<Slot>& slots, int32_t freeHint = -1)
{
    HuxPtr<XParticleEmitter> emitter(XParticleEmitter::Create());
    XParticleEmitterState* state = emitter->CreateState();
    Geometry* geometry = emitter->GetGeometry();
    const uint32_t n = static_cast<uint32_t>(slots.size());
    // Resize works through the geometry's field and may put another array there, so the elements
    // are written through the pointer it returns. The element size of 16 must match the four
    // floats of XVector4f.
    auto* positions = static_cast<XVector4f*>(HuxArray::Resize(geometry->GetField(Geometry::kPositions), n, 16, 0));
    state->highIndex = -1;
    for (uint32_t i = 0; i < n; ++i)
    {
        // The w component is the live mark that Live reads back: above 0 for a live slot, 0 for a
        // free one. Life is kept in the state, in a list that runs parallel to the positions.
        positions[i] = {slots[i].x, slots[i].y, 0.5f, slots[i].live ? 1.0f : 0.0f};
        state->life.push_back(slots[i].life);
        if (slots[i].live)
        {
            ++state->liveCount;
            // Slots are visited in rising order, so the last live one to write here is the
            // highest. With no live slot the -1 set before the loop stays.
            state->highIndex = static_cast<int32_t>(i);
        }
    }
    // The hint is stored as given. A caller should pass a free slot below the high index or -1,
    // since the bookkeeping test validates the state that grows out of it.
    state->freeHint = freeHint;
    return emitter;
}

void Expire(XParticleEmitter* emitter, float revival = 0.01f)
{
    // The state is handed over beside its own emitter. The revival value only shows in results for
    // the box shapes; a test that leaves the shape alone can take the default.
    XParticleEmitter::ExpireParticles(emitter, emitter->GetState(), revival);
}

bool Live(XParticleEmitter* emitter, uint32_t slot)
{
    return emitter->GetGeometry()->GetPositions()[slot].w > 0.0f;
}

// Fills an array with a pattern in which byte k holds k + 1, cut to eight bits. A test can then
// recognise kept content from a single byte, such as 18 at byte 17, and a zeroed or shifted copy
// would not match.
void FillAttribute(Geometry* geometry, Geometry::Array array, uint32_t count)
{
    auto* bytes = static_cast<uint8_t*>(
        HuxArray::Resize(geometry->GetField(array), count, Geometry::kElementSize[array], 0));
    for (uint32_t i = 0; i < count * Geometry::kElementSize[array]; ++i)
        bytes[i] = static_cast<uint8_t>(i + 1);
}
} // namespace

TEST(XParticleExpiryTest, EmitterWithoutParticlesIsLeftAlone)
{
    // Two free slots and a high index of -1. The pass has to return before any fitting: the count
    // stays 2, where the table below shows 0 positions once a last live particle has died in the
    // pass itself.
    HuxPtr<XParticleEmitter> emitter = MakeEmitter({{0, 0, 0, false}, {0, 0, 0, false}});
    HuxArray* before = emitter->GetGeometry()->GetArray(Geometry::kPositions);
    // Taken before the pass, since even a pass in which nobody dies advances this counter when
    // there are live particles.
    const uint16_t modifications = before->GetModificationCount();
    Expire(emitter);
    EXPECT_EQ(emitter->GetState()->highIndex, -1);
    EXPECT_EQ(emitter->GetGeometry()->GetArray(Geometry::kPositions), before);
    EXPECT_EQ(before->GetCount(), 2u);
    EXPECT_EQ(before->GetModificationCount(), modifications);
}

// Each row gives the slots before the pass and the bookkeeping after it. The high index walks down
// past dead and free slots to the next live one, and the hint ends up on a free slot below it or
// at -1. In the first row slot 2 dies, the walk stops at slot 1, nothing below is free, and two
// positions remain.
TEST(XParticleExpiryTest, SlotBookkeepingAfterDeaths)
{
    struct Case
    {
        const char* what;
        std::vector<Slot> slots;
        int32_t freeHint;
        int32_t high, hint, live;
        // In each row this is the high index plus one, so -1 gives an empty array. Free slots
        // below the top still take up an element: the row with high index 2 and two live particles
        // keeps 3.
        uint32_t positions;
    } cases[] = {
        {"top of 0..2 dies", {{0, 0, 1, true}, {0, 0, 1, true}, {0, 0, 0, true}}, -1, 1, -1, 2, 2},
        {"top dies, hint below stays", {{0, 0, 0, false}, {0, 0, 1, true}, {0, 0, -1, true}}, 0, 1, 0, 1, 2},
        {"middle of 0..3 dies", {{0, 0, 1, true}, {0, 0, 0, true}, {0, 0, 1, true}, {0, 0, 1, true}}, -1, 3, 1, 3, 4},
        {"last live particle dies", {{0, 0, 0, false}, {0, 0, 0, true}}, 0, -1, -1, 0, 0},
        {"every particle dies", {{0, 0, 0, true}, {0, 0, 0, true}, {0, 0, 0, true}}, -1, -1, -1, 0, 0},
        // Slot 4 dies: the walk stops on live slot 2, and hint 3 above it moves to free slot 1.
        {"hint above the new top moves down",
         {{0, 0, 1, true}, {0, 0, 0, false}, {0, 0, 1, true}, {0, 0, 0, false}, {0, 0, 0, true}},
         3, 2, 1, 2, 3},
        {"nobody dies", {{0, 0, 1, true}, {0, 0, 0, false}, {0, 0, 2, true}}, 1, 2, 1, 2, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        HuxPtr<XParticleEmitter> emitter = MakeEmitter(c.slots, c.freeHint);
        Expire(emitter);
        const XParticleEmitterState* state = emitter->GetState();
        EXPECT_EQ(state->highIndex, c.high);
        EXPECT_EQ(state->freeHint, c.hint);
        EXPECT_EQ(state->liveCount, c.live);
        EXPECT_EQ(emitter->GetGeometry()->GetCount(Geometry::kPositions), c.positions);
        // The expected numbers cover single fields; Validate checks that state and geometry agree
        // with each other as well.
        EXPECT_TRUE(state->Validate(emitter->GetGeometry()));
    }
}

TEST(XParticleExpiryTest, BoxShapesKeepTheirInsideAliveAndKillTheOutside)
{
    // Just past the half-width of 2 set below, so the rows at exactly 2 and at 2.0001 pin the edge
    // of the box as belonging to the inside.
    const float justOut = 2.0001f;
    struct Case
    {
        int32_t shape;
        Slot slot;
        bool survives;
        // Revival replaces the life instead of adding to it: the row that starts at -1 ends at
        // 0.25, not -0.75. A particle killed outside the box has its remaining life of 4 cleared
        // to 0.
        float lifeAfter;
    } cases[] = {
        {5, {2.0f, -3.0f, 0.0f, true}, true, 0.25f},    // on the corner: inside, revived
        {6, {-2.0f, 3.0f, -1.0f, true}, true, 0.25f},   // the other corner
        {5, {0.0f, 0.0f, 4.0f, true}, true, 4.0f},      // inside with life left: untouched
        {5, {justOut, 0.0f, 4.0f, true}, false, 0.0f},  // outside in x dies with life left
        {6, {0.0f, -3.0001f, 4.0f, true}, false, 0.0f}, // outside in y
        {4, {justOut, 0.0f, 4.0f, true}, true, 4.0f},   // no box for other shapes
        {4, {0.0f, 0.0f, 0.0f, true}, false, 0.0f},     // and no revival
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "shape " << c.shape << " at " << c.slot.x << ", " << c.slot.y);
        // A live particle above keeps the high index where it is.
        HuxPtr<XParticleEmitter> emitter = MakeEmitter({c.slot, {0, 0, 9, true}});
        emitter->emitterShape = c.shape;
        // For shapes 5 and 6 the two radii act as half-extents, the minimum along x and the
        // maximum along y. The box therefore spans -2 to 2 by -3 to 3, and swapping them would
        // turn the corner rows into outside ones.
        emitter->minEmitterRadius = 2.0f;
        emitter->maxEmitterRadius = 3.0f;
        Expire(emitter, 0.25f);
        // Slot 0 can be read after its death only because the second particle keeps both the
        // positions and the life list at two entries.
        EXPECT_EQ(Live(emitter, 0), c.survives);
        EXPECT_FLOAT_EQ(emitter->GetState()->life[0], c.lifeAfter);
    }
}

TEST(XParticleExpiryTest, ParticleBelowTheFloorDiesWithLifeLeft)
{
    // All three have life left, so only the floor can kill. Slot 2 is well above it and keeps the
    // high index in place while the lower slots are examined.
    HuxPtr<XParticleEmitter> emitter = MakeEmitter({{0, -1.5f, 5, true}, {0, -1.0f, 5, true}, {0, 2, 5, true}});
    emitter->GetState()->floorOn = true;
    emitter->GetState()->floorHeight = -1.0f;
    Expire(emitter);
    EXPECT_FALSE(Live(emitter, 0));
    EXPECT_TRUE(Live(emitter, 1)) << "on the floor is not below it";
    EXPECT_EQ(emitter->GetState()->freeHint, 0);

    // The height stays at -1 and slot 1 drops to -9, so the switch alone decides the outcome. The
    // positions are fetched again because the first pass may have replaced their array.
    emitter->GetState()->floorOn = false;
    emitter->GetGeometry()->GetPositions()[1].y = -9.0f;
    Expire(emitter);
    EXPECT_TRUE(Live(emitter, 1)) << "no floor, no fall";
}

TEST(XParticleExpiryTest, DeathEmitterStartsWhereItsParticleDied)
{
    // Both rounds use the same record, carrier and mode; only the world space flag differs, and it
    // decides whether the carrier or the emitter's own transform is moved to the dead particle.
    for (bool worldSpace : {false, true})
    {
        SCOPED_TRACE(worldSpace ? "world space" : "carrier space");
        HuxPtr<XParticleEmitter> emitter = MakeEmitter({{1, 2, 0, true}, {0, 0, 1, true}});
        emitter->GetGeometry()->GetPositions()[0].z = 3.0f;
        HuxPtr<XParticleEmitter> burst(XParticleEmitter::Create());
        burst->active = false;
        burst->usesWorldSpace = worldSpace;
        burst->lifeSpan = 2.0f;
        // Row 3 of the matrix is the translation. Its x of 7 differs from the carrier's 5, so the
        // position found in the burst's state afterwards shows which of the two it was read from.
        burst->xform.m[3][0] = 7.0f;
        XParticleEmitterState* burstState = burst->CreateState();
        // The clock at 10 is past the expiry at 4, so the burst counts as stopped. Its new expiry
        // is timer plus life span, 10 + 2 = 12.
        burstState->timer = 10.0f;
        burstState->expiryTime = 4.0f;
        Carrier carrier;
        carrier.here = {5, 6, 7};
        XParticleAttachment record;
        record.emitter = burst;
        record.carrier = &carrier;
        record.mode = XParticleAttachment::kMode_FollowCarrier;
        // Records are matched to particles by slot, so this first one belongs to slot 0, the one
        // that dies. Slot 1 has no record, and the list may be shorter than the slots.
        emitter->GetState()->deathEmitters.push_back(record);

        Expire(emitter);
        EXPECT_TRUE(burst->active);
        EXPECT_FLOAT_EQ(burstState->expiryTime, 12.0f) << "a stopped emitter gets a fresh span";
        if (!worldSpace)
        {
            // The state follows the carrier as it stood, then the carrier moves to the particle.
            EXPECT_FLOAT_EQ(burstState->position.x, 5.0f);
            EXPECT_EQ(carrier.moves, 1);
            EXPECT_FLOAT_EQ(carrier.here.x, 1.0f);
            EXPECT_FLOAT_EQ(carrier.here.y, 2.0f);
            EXPECT_FLOAT_EQ(carrier.here.z, 3.0f);
        }
        else
        {
            EXPECT_FLOAT_EQ(burstState->position.x, 7.0f) << "taken from the transform before the move";
            EXPECT_EQ(carrier.moves, 0);
            EXPECT_FLOAT_EQ(burst->xform.m[3][0], 1.0f);
            EXPECT_FLOAT_EQ(burst->xform.m[3][1], 2.0f);
            EXPECT_FLOAT_EQ(burst->xform.m[3][2], 3.0f);
            EXPECT_FLOAT_EQ(burst->xform.m[0][0], 1.0f) << "the linear part is kept";
        }
    }
}

TEST(XParticleExpiryTest, DetachedOrRunningDeathEmittersAreLeftTheirTime)
{
    // Slots 0 and 1 die and meet records a and b in that order. Slot 2 lives on and has no record.
    HuxPtr<XParticleEmitter> emitter = MakeEmitter({{1, 2, 0, true}, {0, 0, 0, true}, {0, 0, 1, true}});
    HuxPtr<XParticleEmitter> detached(XParticleEmitter::Create());
    detached->active = false;
    HuxPtr<XParticleEmitter> running(XParticleEmitter::Create());
    running->active = false;
    running->lifeSpan = 2.0f;
    // The clock at 1 has not reached the expiry at 5, so this emitter still has time left although
    // it is inactive. It is switched on and keeps the 5; a fresh span would have given 1 + 2 = 3.
    running->CreateState()->timer = 1.0f;
    running->GetState()->expiryTime = 5.0f;
    XParticleAttachment a;
    a.emitter = detached;
    a.detached = true;
    XParticleAttachment b;
    b.emitter = running;
    emitter->GetState()->deathEmitters = {a, b};
    Expire(emitter);
    EXPECT_FALSE(detached->active);
    EXPECT_TRUE(running->active);
    EXPECT_FLOAT_EQ(running->GetState()->expiryTime, 5.0f);
}

TEST(XParticleExpiryTest, SecondaryEmitterOfADyingParticleStops)
{
    HuxPtr<XParticleEmitter> emitter = MakeEmitter({{0, 0, 0, true}, {0, 0, 0, true}, {0, 0, 1, true}});
    HuxPtr<XParticleEmitter> trail(XParticleEmitter::Create());
    trail->xform.m[3][1] = 4.0f;
    trail->CreateState()->attachmentFlag = 1;
    // Active is not set on either secondary emitter because a created one starts active, which the
    // check on this one at the end relies on.
    HuxPtr<XParticleEmitter> loose(XParticleEmitter::Create());
    loose->CreateState()->attachmentFlag = 1;
    XParticleAttachment follow;
    follow.emitter = trail;
    follow.mode = XParticleAttachment::kMode_FollowCarrier; // no carrier: the transform's place
    XParticleAttachment detached;
    detached.emitter = loose;
    detached.detached = true;
    // Slot 0 dies with the following record and slot 1 with the detached one. The attachment flag
    // is cleared for both, but only the first is stopped and has its position updated.
    emitter->GetState()->secondaryEmitters = {follow, detached};

    Expire(emitter);
    EXPECT_FALSE(trail->active);
    EXPECT_FLOAT_EQ(trail->GetState()->position.y, 4.0f);
    EXPECT_EQ(trail->GetState()->attachmentFlag, 0u);
    EXPECT_TRUE(loose->active) << "a detached record is not stopped";
    EXPECT_EQ(loose->GetState()->attachmentFlag, 0u) << "but no longer belongs to the particle";
}

TEST(XParticleExpiryTest, ArraysInUseFollowTheHighIndex)
{
    // The second attribute array is only fitted when something uses it: velocity stretch, or
    // rotation lock mode 2. Mode 1 does not count, so the array then keeps its old 3 elements
    // while the others drop to 2.
    struct Case
    {
        bool velocityStretch;
        int32_t rotationLock;
        bool secondResized;
    } cases[] = {{false, 0, false}, {true, 0, true}, {false, 2, true}, {false, 1, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "stretch " << c.velocityStretch << " lock " << c.rotationLock);
        HuxPtr<XParticleEmitter> emitter = MakeEmitter({{0, 0, 1, true}, {0, 0, 1, true}, {0, 0, 0, true}});
        emitter->velocityStretchEnabled = c.velocityStretch;
        emitter->rotationLockMode = c.rotationLock;
        Geometry* geometry = emitter->GetGeometry();
        // The fourth attribute array is left out here so that the test also covers an array with
        // no elements.
        for (Geometry::Array array : {Geometry::kAttribute1, Geometry::kAttribute2, Geometry::kAttribute3,
                                      Geometry::kAttribute5})
            FillAttribute(geometry, array, 3);
        // Read after the fill, which writes the array itself, so that a later difference can only
        // come from the pass.
        const uint16_t second = geometry->GetArray(Geometry::kAttribute2)->GetModificationCount();

        Expire(emitter);
        EXPECT_EQ(geometry->GetCount(Geometry::kPositions), 2u);
        EXPECT_EQ(geometry->GetCount(Geometry::kAttribute1), 2u);
        EXPECT_EQ(geometry->GetCount(Geometry::kAttribute3), 2u);
        EXPECT_EQ(geometry->GetCount(Geometry::kAttribute4), 0u) << "an empty array stays empty";
        EXPECT_EQ(geometry->GetCount(Geometry::kAttribute5), 2u);
        EXPECT_EQ(geometry->GetCount(Geometry::kAttribute2), c.secondResized ? 2u : 3u);
        EXPECT_EQ(geometry->GetArray(Geometry::kAttribute2)->GetModificationCount() != second, c.secondResized);
        // Byte 17 lies inside the two elements that remain, and the fill pattern put 18 there.
        EXPECT_EQ(geometry->GetArray(Geometry::kAttribute1)->GetElementsAs<uint8_t>()[17], 18) << "content kept";
    }
}

TEST(XParticleExpiryTest, SharedArraysAreCopiedNotWritten)
{
    // Slots 1 and 2 die, so the pass has to clear live marks and also shrink from 3 elements to 1.
    // Both are changes another holder must not see.
    HuxPtr<XParticleEmitter> emitter = MakeEmitter({{0, 0, 1, true}, {0, 0, 0, true}, {0, 0, 0, true}});
    Geometry* geometry = emitter->GetGeometry();
    FillAttribute(geometry, Geometry::kAttribute3, 3);
    // Another holder (a renderer's copy) shares both arrays.
    HuxPtr<HuxArray> otherPositions(geometry->GetArray(Geometry::kPositions));
    HuxPtr<HuxArray> otherAttribute(geometry->GetArray(Geometry::kAttribute3));

    Expire(emitter);
    EXPECT_NE(geometry->GetArray(Geometry::kPositions), static_cast<HuxArray*>(otherPositions));
    EXPECT_NE(geometry->GetArray(Geometry::kAttribute3), static_cast<HuxArray*>(otherAttribute));
    EXPECT_EQ(otherPositions->GetCount(), 3u);
    EXPECT_GT(otherPositions->GetElementsAs<XVector4f>()[1].w, 0.0f) << "the shared copy still shows it live";
    EXPECT_EQ(otherAttribute->GetCount(), 3u);
    EXPECT_EQ(geometry->GetCount(Geometry::kPositions), 1u);
    EXPECT_EQ(geometry->GetCount(Geometry::kAttribute3), 1u);
    // The first element has to carry its content over into the new array; byte 3 of the pattern is
    // 4.
    EXPECT_EQ(geometry->GetArray(Geometry::kAttribute3)->GetElementsAs<uint8_t>()[3], 4);
}

TEST(XParticleExpiryTest, UnchangedHighIndexStillAdvancesThePositionsCounter)
{
    // Nobody dies and the count already fits. The positions counter still moves by one, while the
    // attribute array, which needs no fitting, is left untouched.
    HuxPtr<XParticleEmitter> emitter = MakeEmitter({{0, 0, 1, true}, {0, 0, 1, true}});
    Geometry* geometry = emitter->GetGeometry();
    FillAttribute(geometry, Geometry::kAttribute1, 2);
    HuxArray* positions = geometry->GetArray(Geometry::kPositions);
    const uint16_t before = positions->GetModificationCount();
    const uint16_t attribute = geometry->GetArray(Geometry::kAttribute1)->GetModificationCount();
    Expire(emitter);
    EXPECT_EQ(geometry->GetArray(Geometry::kPositions), positions) << "unshared and the right size: kept";
    // The sum is computed as int, so the cast brings it back to 16 bits. A counter at 65535 is
    // then expected to wrap to 0, as the stored one does.
    EXPECT_EQ(positions->GetModificationCount(), static_cast<uint16_t>(before + 1));
    EXPECT_EQ(geometry->GetArray(Geometry::kAttribute1)->GetModificationCount(), attribute);
}
