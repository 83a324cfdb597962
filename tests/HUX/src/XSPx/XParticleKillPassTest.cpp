// The kill pass: slot bookkeeping, the rectangle and water rules, the emitters attached to the
// dead, and the geometry's arrays fitted to the used slots, copied rather than written while
// shared.
#include <gtest/gtest.h>

#include <vector>

#include "HUX/src/XSPx/ParticleTestSupport.h"

namespace
{
using namespace ParticleTest;

// Resizes the array to count elements of E and numbers its bytes 1, 2, 3 and so on, so the byte at
// offset n holds n + 1, cut to 8 bits. A later check can tell from one byte whether an element
// kept its place and its content.
template <class E> void Fill(HuxArrayRef<HuxArray>& field, uint32_t count)
{
    auto* bytes = static_cast<uint8_t*>(HuxArray::Resize(field.GetField(), count, sizeof(E), 0));
    for (uint32_t i = 0; i < count * sizeof(E); ++i)
        bytes[i] = static_cast<uint8_t>(i + 1);
}

// A child emitter made by the service the way a step asks for one.
HuxPtr<XEmitterEntity> MakeChild(ParticleService& service, bool worldSpace)
{
    HuxPtr<XBasicEmitter> templ = Make<XBasicEmitter>();
    templ->m_emitterUsesWorldSpace = worldSpace;
    // The tests below count on this length: an expired child restarted at time 10 must end at 10 +
    // 2 = 12.
    templ->m_lifeSpan = 2.0f;
    templ->m_maxParticles = 4;
    return Adopt(service.CreateEmitter(templ, ParticleService::kChildLayer, 0, nullptr, nullptr));
}
} // namespace

TEST(XParticleKillPass, AnEmitterWithoutParticlesIsLeftAlone)
{
    // Both slots are free, so there is no used slot at all. The pass must then leave the array at
    // 2 elements and its counter still, unlike a pass that kills the last particle, which shrinks
    // the positions to 0.
    PlacedEmitter e({{0, 0, 0, false}, {0, 0, 0, false}});
    HuxArray* before = e.set->m_positionSize.Get();
    const uint16_t modifications = before->GetModificationCount();
    e.Expire();
    EXPECT_EQ(e.state->highestUsed, -1);
    EXPECT_EQ(e.set->m_positionSize.Get(), before);
    EXPECT_EQ(before->GetCount(), 2u);
    EXPECT_EQ(before->GetModificationCount(), modifications);
}

TEST(XParticleKillPass, SlotBookkeepingAfterDeaths)
{
    // Each row gives the slots and the free hint before the pass, then the numbers after it. In
    // each row the positions end up high + 1 long: a highest slot of 3 needs 4 elements, and -1
    // needs none. A hint of -1 means there is no hole at or below the highest used slot, as in the
    // first row, where the dead top slot simply falls off the end.
    struct Case
    {
        const char* what;
        std::vector<Slot> slots;
        int32_t freeHint;
        int32_t high, hint;
        uint32_t live, positions;
    } cases[] = {
        {"top of 0..2 dies", {{0, 0, 1, true}, {0, 0, 1, true}, {0, 0, 0, true}}, -1, 1, -1, 2, 2},
        {"top dies, hint below stays", {{0, 0, 0, false}, {0, 0, 1, true}, {0, 0, -1, true}}, 0, 1, 0, 1, 2},
        {"middle of 0..3 dies",
         {{0, 0, 1, true}, {0, 0, 0, true}, {0, 0, 1, true}, {0, 0, 1, true}},
         -1,
         3,
         1,
         3,
         4},
        {"last live particle dies", {{0, 0, 0, false}, {0, 0, 0, true}}, 0, -1, -1, 0, 0},
        {"every particle dies", {{0, 0, 0, true}, {0, 0, 0, true}, {0, 0, 0, true}}, -1, -1, -1, 0, 0},
        // Slot 4 dies: the walk stops on live slot 2, and hint 3 above it moves to free slot 1.
        {"hint above the new top moves down",
         {{0, 0, 1, true}, {0, 0, 0, false}, {0, 0, 1, true}, {0, 0, 0, false}, {0, 0, 0, true}},
         3,
         2,
         1,
         2,
         3},
        {"nobody dies", {{0, 0, 1, true}, {0, 0, 0, false}, {0, 0, 2, true}}, 1, 2, 1, 2, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PlacedEmitter e(c.slots, c.freeHint);
        e.Expire();
        EXPECT_EQ(e.state->highestUsed, c.high);
        EXPECT_EQ(e.state->freeHint, c.hint);
        EXPECT_EQ(e.state->liveCount, c.live);
        EXPECT_EQ(e.set->m_positionSize.GetCount(), c.positions);
        // The numbers above are also put through the state's own check against the geometry, so
        // the two must agree after each row.
        EXPECT_TRUE(e.state->Validate(*e.set));
    }
}

TEST(XParticleKillPass, RectanglesKeepTheirInsideAliveAndKillTheOutside)
{
    // Just past the half width of 2 set below. The minimum radius bounds x and the maximum radius
    // bounds y, each on both sides of the origin.
    const float justOut = 2.0001f;
    struct Case
    {
        uint32_t shape;
        Slot slot;
        bool survives;
        // A particle that dies outside with 4 left must end at 0, so the pass clears the energy as
        // well as freeing the slot.
        float energyAfter;
    } cases[] = {
        {kEmitterShapeXYRect, {2.0f, -3.0f, 0.0f, true}, true, 0.25f}, // on the corner: inside, revived
        {kEmitterShapeXYRect_Edges, {-2.0f, 3.0f, -1.0f, true}, true, 0.25f}, // the other corner
        {kEmitterShapeXYRect, {0.0f, 0.0f, 4.0f, true}, true, 4.0f},     // inside with life left: untouched
        {kEmitterShapeXYRect, {justOut, 0.0f, 4.0f, true}, false, 0.0f}, // outside in x dies with life left
        {kEmitterShapeXYRect_Edges, {0.0f, -3.0001f, 4.0f, true}, false, 0.0f}, // outside in y
        {kEmitterShapeXLine, {justOut, 0.0f, 4.0f, true}, true, 4.0f}, // no rectangle for other shapes
        {kEmitterShapeXLine, {0.0f, 0.0f, 0.0f, true}, false, 0.0f},   // and no revival
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "shape " << c.shape << " at " << c.slot.x << ", " << c.slot.y);
        // A live particle above keeps the highest used slot where it is.
        PlacedEmitter e({c.slot, {0, 0, 9, true}});
        e.emitter->m_emitterShape = c.shape;
        e.emitter->m_minEmitterRadius = 2.0f;
        e.emitter->m_maxEmitterRadius = 3.0f;
        // The argument is the energy a spent particle inside the rectangle is given. It replaces
        // the old value and is not added to it: the row that starts at -1 ends at 0.25, not at
        // -0.75.
        e.Expire(0.25f);
        EXPECT_EQ(e.Live(0), c.survives);
        EXPECT_EQ(e.state->energies[0], c.energyAfter);
    }
}

TEST(XParticleKillPass, AParticleBelowTheWaterDiesWithLifeLeft)
{
    // With the level at -1, only slot 0 at -1.5 is strictly below it. All three have energy 5, so
    // age can't be what kills. Slot 2 stays alive on top, which keeps slot 0 as a hole for the
    // hint to name.
    PlacedEmitter e({{0, -1.5f, 5, true}, {0, -1.0f, 5, true}, {0, 2, 5, true}});
    e.state->waterTest = 1;
    e.state->waterLevel = -1.0f;
    e.Expire();
    EXPECT_FALSE(e.Live(0));
    EXPECT_TRUE(e.Live(1)) << "at the water level is not below it";
    EXPECT_EQ(e.state->freeHint, 0);

    e.state->waterTest = 0;
    // Far below the level, which is still -1: only the cleared flag keeps this particle alive.
    e.Positions()[1].y = -9.0f;
    e.Expire();
    EXPECT_TRUE(e.Live(1)) << "no water test, no drowning";
}

TEST(XParticleKillPass, ADeathChildStartsWhereItsParticleDied)
{
    HuxPtr<ParticleService> service = MakeService();
    for (bool worldSpace : {false, true})
    {
        SCOPED_TRACE(worldSpace ? "world space" : "instance space");
        PlacedEmitter e({{1, 2, 0, true}, {0, 0, 1, true}});
        // A Slot places only x and y, so z is written straight into the positions to check that
        // the child receives all three.
        e.Positions()[0].z = 3.0f;
        HuxPtr<XEmitterEntity> burst = MakeChild(*service, worldSpace);
        // Switched off first, so that finding it active later shows the pass started it.
        burst->SetActive(false, false);
        BaseEmitterState* burstState = burst->GetState();
        // The clock at 10 is past the end at 4, so the child counts as expired and its end becomes
        // now plus its life of 2.
        burstState->now = 10.0f;
        burstState->endTime = 4.0f;
        // The list runs parallel to the slots: entry 0 belongs to the dying particle, and null
        // stands for a slot without a child.
        e.state->deathChildren = {burst, nullptr};

        e.Expire();
        EXPECT_TRUE(burst->IsActive());
        EXPECT_EQ(burstState->endTime, 12.0f) << "an expired emitter gets a whole life from now";
        // A world space child is placed through its own transform, any other through its instance
        // position, so the place has to be read back from the matching one.
        const XVector3f at =
            worldSpace ? burst->GetEmitter()->GetTranslation() : burst->GetInstancePosition();
        EXPECT_EQ(at.x, 1.0f);
        EXPECT_EQ(at.y, 2.0f);
        EXPECT_EQ(at.z, 3.0f);
        if (worldSpace)
        {
            EXPECT_EQ(burst->GetEmitter()->m_emitterXForm.m[0][0], 1.0f) << "the rotation rows are kept";
        }
    }
}

TEST(XParticleKillPass, FinishedOrRunningDeathChildrenAreLeftTheirTime)
{
    HuxPtr<ParticleService> service = MakeService();
    // Slots 0 and 1 both die, each with its own child. Slot 2 lives on, so the pass still has a
    // used slot.
    PlacedEmitter e({{1, 2, 0, true}, {0, 0, 0, true}, {0, 0, 1, true}});
    HuxPtr<XEmitterEntity> finished = MakeChild(*service, false);
    finished->SetActive(false, false);
    finished->SetFinished();
    HuxPtr<XEmitterEntity> running = MakeChild(*service, false);
    running->SetActive(false, false);
    running->GetState()->now = 1.0f;
    // At 1 of 5 the child still has life left. Restarting it would give 1 + 2 = 3, so an end of 5
    // shows that it was switched on without a new life.
    running->GetState()->endTime = 5.0f;
    e.state->deathChildren = {finished, running, nullptr};
    e.Expire();
    EXPECT_FALSE(finished->GetEmitter()->m_active);
    EXPECT_EQ(finished->GetInstancePosition().x, 0.0f) << "a finished child is not moved";
    EXPECT_TRUE(running->IsActive());
    EXPECT_EQ(running->GetState()->endTime, 5.0f);
}

TEST(XParticleKillPass, TheSecondaryChildOfADyingParticleStops)
{
    HuxPtr<ParticleService> service = MakeService();
    PlacedEmitter e({{0, 0, 0, true}, {0, 0, 1, true}});
    HuxPtr<XEmitterEntity> child = MakeChild(*service, false);
    child->SetActive(true, false);
    HuxPtr<XEmitterEntity> other = MakeChild(*service, false);
    other->SetActive(true, false);
    // Slot 0 dies and slot 1 lives. A secondary child runs while its particle lives, the reverse
    // of a death child, so it is the death that switches it off.
    e.state->secondaryChildren = {child, other};
    e.Expire();
    EXPECT_FALSE(child->IsActive());
    EXPECT_TRUE(other->IsActive()) << "its particle lives on";
}

TEST(XParticleKillPass, ArraysInUseFollowTheUsedSlots)
{
    // The velocity array is fitted only when stretching or the velocity lock makes use of it. In
    // the other rows it keeps its 3 elements and its counter, while the rest of the filled arrays
    // follow the slots.
    struct Case
    {
        bool velocityStretch;
        uint32_t rotationLock;
        bool velocityResized;
    } cases[] = {{false, RLM_NO_LOCK, false},
                 {true, RLM_NO_LOCK, true},
                 {false, RLM_VELOCITY, true},
                 {false, RLM_EMITTER, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "stretch " << c.velocityStretch << " lock " << c.rotationLock);
        // The top of three slots dies, so the highest used slot falls from 2 to 1 and a fitted
        // array has 2 elements.
        PlacedEmitter e({{0, 0, 1, true}, {0, 0, 1, true}, {0, 0, 0, true}});
        e.emitter->m_velocityStretchEnabled = c.velocityStretch;
        e.emitter->m_rotationLockMode = c.rotationLock;
        Fill<XColor4f>(e.set->m_color, 3);
        Fill<XVector3f>(e.set->m_velocity, 3);
        Fill<float>(e.set->m_alpha, 3);
        Fill<float>(e.set->m_rotation, 3);
        Fill<XVector3f>(e.set->m_offsets, 3);
        // Read after Fill, so that a difference later can come only from the pass.
        const uint16_t velocity = e.set->m_velocity->GetModificationCount();

        e.Expire();
        EXPECT_EQ(e.set->m_positionSize.GetCount(), 2u);
        EXPECT_EQ(e.set->m_color.GetCount(), 2u);
        EXPECT_EQ(e.set->m_alpha.GetCount(), 2u);
        EXPECT_EQ(e.set->m_frame.GetCount(), 0u) << "an empty array stays empty";
        EXPECT_EQ(e.set->m_rotation.GetCount(), 2u);
        EXPECT_EQ(e.set->m_offsets.GetCount(), 3u) << "offsets are not the pass's";
        EXPECT_EQ(e.set->m_velocity.GetCount(), c.velocityResized ? 2u : 3u);
        EXPECT_EQ(e.set->m_velocity->GetModificationCount() != velocity, c.velocityResized);
        // A colour is four floats, 16 bytes, so byte 17 is the second byte of element 1, the last
        // one kept. Fill wrote 17 + 1 = 18 there.
        EXPECT_EQ(e.set->m_color->GetElementsAs<uint8_t>()[17], 18) << "content kept";
    }
}

TEST(XParticleKillPass, SharedArraysAreCopiedNotWritten)
{
    PlacedEmitter e({{0, 0, 1, true}, {0, 0, 0, true}, {0, 0, 0, true}});
    Fill<float>(e.set->m_alpha, 3);
    // Another holder (the renderer's copy) shares both arrays.
    HuxPtr<HuxArray> otherPositions(e.set->m_positionSize.Get());
    // Holding these references also keeps the old arrays alive through the pass, so a new array
    // can't turn up at an old address and spoil the pointer comparisons.
    HuxPtr<HuxArray> otherAlpha(e.set->m_alpha.Get());

    e.Expire();
    EXPECT_NE(e.set->m_positionSize.Get(), otherPositions.Get());
    EXPECT_NE(e.set->m_alpha.Get(), otherAlpha.Get());
    EXPECT_EQ(otherPositions->GetCount(), 3u);
    // The pass marks a dead slot in the size, w. The mark must land in the emitter's own copy and
    // leave this one above 0.
    EXPECT_GT(otherPositions->GetElementsAs<XCoord4f>()[1].w, 0.0f) << "the shared copy still shows it live";
    EXPECT_EQ(otherAlpha->GetCount(), 3u);
    EXPECT_EQ(e.set->m_positionSize.GetCount(), 1u);
    EXPECT_EQ(e.set->m_alpha.GetCount(), 1u);
    // Byte 3 of the first alpha still holds 3 + 1, so the new array took over the old content.
    EXPECT_EQ(e.set->m_alpha->GetElementsAs<uint8_t>()[3], 4);
}

TEST(XParticleKillPass, AnUnchangedHighestSlotStillAdvancesThePositionsCounter)
{
    PlacedEmitter e({{0, 0, 1, true}, {0, 0, 1, true}});
    Fill<XColor4f>(e.set->m_color, 2);
    HuxArray* positions = e.set->m_positionSize.Get();
    const uint16_t before = positions->GetModificationCount();
    const uint16_t colour = e.set->m_color->GetModificationCount();
    // Nobody dies and the count stays 2, so no array needs a new size. The positions still count
    // as changed, but the colours don't.
    e.Expire();
    EXPECT_EQ(e.set->m_positionSize.Get(), positions) << "unshared and the right size: kept";
    // The sum is computed as an int. The cast wraps it as the 16-bit counter does, from 65535 to
    // 0.
    EXPECT_EQ(positions->GetModificationCount(), static_cast<uint16_t>(before + 1));
    EXPECT_EQ(e.set->m_color->GetModificationCount(), colour);
}
