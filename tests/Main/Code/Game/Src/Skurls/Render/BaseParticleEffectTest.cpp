// The slot particle effect on the particle service with hand-made effects: what each request
// leaves after a render update, delayed starts in seconds, an effect never played, a finished
// emitter restarted by a replay, bounded names, the snapshot block's bytes, a load that names
// another effect, and a hostile block.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "ParticleEffectKit.h"
#include "Skurls/Render/BaseMesh.h"
#include "Skurls/Render/BaseParticleEffect.h"
#include "Skurls/Snapshot/Snapshot.h"

using namespace ParticleLibraryTest;

namespace
{
// The cases share one pattern: build an effect, send it a request, step it with Frame, then read
// its command word, emitter slots and particle counts. The service and the effect library come
// from the ParticleEffects base. The clock stays with each test and is passed by reference, so a
// later frame carries on from where the last one stopped.
class BaseParticleEffectTest : public ParticleEffects
{
protected:
    // Set up with the effect, played, through its first logic update and render update at t.
    HuxPtr<BaseParticleEffect> Playing(const char* name, float& t)
    {
        // The order matters: the set-up gives the effect its description, the logic update has to
        // run before the render update for the start time to be captured, and the frame then
        // builds and starts the emitters.
        HuxPtr<BaseParticleEffect> effect = Make<BaseParticleEffect>();
        EXPECT_TRUE(effect->SetUp(name, 16, kWhite));
        effect->Play(true);
        effect->Update(0.0f);
        Frame(*effect, t);
        return effect;
    }
    static uint32_t On(const BaseParticleEffect& effect)
    {
        uint32_t on = 0;
        // Walks the whole slot table rather than stopping at the first empty slot, so a gap cannot
        // hide a later emitter; an empty slot counts as 0.
        for (uint32_t i = 0; i < BaseParticleEffect::kMaxEmitters; ++i)
            on += effect.GetEmitter(i) != nullptr && effect.GetEmitter(i)->IsActive() ? 1 : 0;
        return on;
    }
    static uint32_t Particles(const BaseParticleEffect& effect)
    {
        uint32_t count = 0;
        for (uint32_t i = 0; i < BaseParticleEffect::kMaxEmitters; ++i)
            count += effect.GetEmitter(i) != nullptr ? effect.GetEmitter(i)->GetParticleCount() : 0;
        return count;
    }
};

TEST_F(BaseParticleEffectTest, EachRequestIsCarriedOutByTheNextRenderUpdate)
{
    struct Case
    {
        const char* what;
        std::function<void(BaseParticleEffect&)> request;
        // The exact command word expected after one render update. It is 0 in each case below, so
        // a request that stayed posted, or left an extra bit behind, fails.
        uint32_t wordAfter;
        uint32_t emittersOn;
        bool particlesKept;
    };
    const std::vector<Case> cases = {
        {"nothing", [](BaseParticleEffect&) {}, 0, 1, true},
        {"a gentle stop lets the particles finish", [](BaseParticleEffect& e) { e.StopEmitting(); }, 0, 0, true},
        {"a hard stop removes them", [](BaseParticleEffect& e) { e.StopAndClear(); }, 0, 0, false},
        {"two hard stops in a row", [](BaseParticleEffect& e) { e.StopAndClear(); e.StopAndClear(); }, 0, 0, false},
        {"a detach leaves the emitters as they are", [](BaseParticleEffect& e) { e.RequestDetach(); }, 0, 1, true},
        {"a stop of following", [](BaseParticleEffect& e) { e.PostRequest(0x100); }, 0, 1, true},
        {"disabled, the emitters go at once", [](BaseParticleEffect& e) { e.SetEnabled(false); }, 0, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        float t = 1.0f;
        HuxPtr<BaseParticleEffect> effect = Playing("one", t);
        // Ten frames let the emitter give off particles first. Without them the cases that expect
        // none left would pass even if the request did nothing.
        Frames(*effect, t, 10);
        ASSERT_EQ(On(*effect), 1u);
        ASSERT_GT(Particles(*effect), 0u);
        c.request(*effect);
        Frame(*effect, t += 1.0f / 60.0f);
        // The counts are read only after the service has also updated at the same time as the
        // effect, so they show what both have done with the request.
        m_service->Update(t);
        EXPECT_EQ(effect->GetCommands(), c.wordAfter);
        EXPECT_EQ(On(*effect), c.emittersOn);
        EXPECT_EQ(Particles(*effect) > 0, c.particlesKept);
    }
}

// Reset and set up again with no render update between: one rebuild, and none of the old
// emitters is left (each was marked for release).
TEST_F(BaseParticleEffectTest, AResetThenASetUpRebuildsOnceWithNoOldEmitterLeft)
{
    float t = 1.0f;
    HuxPtr<BaseParticleEffect> effect = Playing("two", t);
    Frames(*effect, t, 40);
    // Holding references keeps the old emitters in existence through the rebuild. They can still
    // be asked about their release, and a new emitter cannot take an old one's address and upset
    // the pointer comparisons below.
    HuxPtr<XEmitterEntity> old0 = effect->GetEmitter(0);
    HuxPtr<XEmitterEntity> old1 = effect->GetEmitter(1);
    ASSERT_TRUE(old0 && old1);
    effect->Reset();
    EXPECT_TRUE(effect->IsReleasePending());
    EXPECT_EQ(effect->GetEffectFlags(), 0x98u);
    ASSERT_TRUE(effect->SetUp("two", 16, kWhite));
    // Compared as a whole word, not masked: the reset and the set-up together leave the one
    // rebuild bit and nothing else pending.
    EXPECT_EQ(effect->GetCommands(), BaseParticleEffect::kCommand_Rebuild);
    Frame(*effect, t += 1.0f / 60.0f);
    EXPECT_EQ(effect->GetCommands(), 0u);
    EXPECT_TRUE(old0->IsReleaseRequested() && old1->IsReleaseRequested());
    ASSERT_TRUE(effect->GetEmitter(0) && effect->GetEmitter(1));
    EXPECT_NE(effect->GetEmitter(0), old0.Get());
    EXPECT_NE(effect->GetEmitter(1), old1.Get());
    // The effect has two emitters, so an empty third slot shows that the rebuild refilled the
    // table from the start instead of adding to it.
    EXPECT_EQ(effect->GetEmitter(2), nullptr);
    // A release request only marks an emitter; whether the service still lists it is checked after
    // the service's own update.
    m_service->Update(t);
    EXPECT_FALSE(m_service->IsListed(old0) || m_service->IsListed(old1));
}

// Played after its start time was captured: the first emitter starts in the update that
// schedules it, the second once the render clock reaches the start time + 0.5 s (not 500 s).
TEST_F(BaseParticleEffectTest, DelaysStartInTheRenderClocksSeconds)
{
    HuxPtr<BaseParticleEffect> effect = Make<BaseParticleEffect>();
    ASSERT_TRUE(effect->SetUp("two", 16, kWhite));
    // This logic update lets the next frame capture the start time, although the effect is not
    // playing yet.
    effect->Update(0.0f);
    float t = 2.0f;
    Frame(*effect, t);
    EXPECT_EQ(effect->GetStartTime(), 2.0f);
    EXPECT_EQ(On(*effect), 0u) << "not playing yet";
    effect->Play(true);
    Frame(*effect, t += 1.0f / 60.0f);
    EXPECT_TRUE(effect->GetEmitter(0)->IsActive());
    EXPECT_FALSE(effect->GetEmitter(1)->IsActive());
    // The delay counts from the captured start and not from the moment of play: 2.0 + 0.5 = 2.5,
    // whereas counting from the play frame at 2.0167 would give about 2.517.
    EXPECT_FLOAT_EQ(effect->GetEmitterStartTime(1), 2.5f);
    Frame(*effect, 2.49f);
    EXPECT_FALSE(effect->GetEmitter(1)->IsActive());
    // 2.0, 0.5 and 2.5 are all exact in a float, so this tests the boundary itself: an emitter
    // starts when the clock equals its start time, not only once it has passed.
    Frame(*effect, 2.5f);
    EXPECT_TRUE(effect->GetEmitter(1)->IsActive());
}

TEST_F(BaseParticleEffectTest, AnEffectNeverPlayedNeverBurnsOutAndIsNotReadyToPause)
{
    HuxPtr<BaseParticleEffect> effect = Make<BaseParticleEffect>();
    ASSERT_TRUE(effect->SetUp("one", 16, kWhite));
    float t = 1.0f;
    // Unlike the delay test there is no logic update before these frames, so however many render
    // updates pass, no start time is captured and the effect has no age to burn out by.
    Frames(*effect, t, 120);
    EXPECT_EQ(effect->GetAttachmentState() & BaseParticleEffect::kAttach_StartCaptured, 0);
    ASSERT_NE(effect->GetEmitter(0), nullptr) << "never burnt out";
    EXPECT_EQ(effect->GetCommands(), 0u);
    EXPECT_EQ(effect->IsReadyToPause(t), 0);
    EXPECT_FALSE(effect->HasFinishedEmitting());

    // An unknown name makes the set-up fail and leaves the slot not in use. Such an effect reports
    // ready to pause, the opposite of the known but unplayed one above.
    HuxPtr<BaseParticleEffect> unknown = Make<BaseParticleEffect>();
    EXPECT_FALSE(unknown->SetUp("nowhere", 16, kWhite));
    EXPECT_EQ(unknown->GetEffectFlags() & BaseParticleEffect::kFlag_InUse, 0);
    EXPECT_EQ(unknown->IsReadyToPause(t), 1);
    EXPECT_FALSE(unknown->IsAlive());
}

// A stopped effect whose short-lived emitter ran out while the other kept it alive: playing it
// again brings that emitter back from the service's kept list.
TEST_F(BaseParticleEffectTest, AnEmitterThatRanOutIsRestartedWhenPlayedAgain)
{
    float t = 1.0f;
    HuxPtr<BaseParticleEffect> effect = Playing("mixed", t);
    Frames(*effect, t, 60);
    XEmitterEntity* shortLived = effect->GetEmitter(1);
    ASSERT_NE(shortLived, nullptr);
    ASSERT_TRUE(shortLived->IsFinished());
    EXPECT_TRUE(m_service->IsKept(shortLived));
    effect->StopEmitting();
    // The stop gets a render update of its own, so the replay finds an effect already stopped
    // instead of both requests meeting in one update.
    Frame(*effect, t += 1.0f / 60.0f);
    effect->Play(true);
    Frame(*effect, t += 1.0f / 60.0f);
    // The same pointer is expected: the finished emitter is put back on the service's list, not
    // replaced by a new one.
    EXPECT_EQ(effect->GetEmitter(1), shortLived);
    EXPECT_TRUE(m_service->IsListed(shortLived));
    EXPECT_TRUE(shortLived->IsActive());
    Frames(*effect, t, 3);
    EXPECT_GT(shortLived->GetParticleCount(), 0u);
}

TEST_F(BaseParticleEffectTest, NamesAreKeptWithinTheirFields)
{
    HuxPtr<BaseParticleEffect> effect = Make<BaseParticleEffect>();
    const std::string seventy(70, 'n');
    EXPECT_FALSE(effect->SetUp(seventy.c_str(), 16, kWhite));
    // One byte more than the field, because a name that fills all 64 bytes has no terminator of
    // its own and needs room for one in the copy.
    char name[BaseParticleEffect::kNameSize + 1];
    EXPECT_EQ(std::string(effect->GetName(name)), seventy.substr(0, 63));
    EXPECT_EQ(effect->GetBlock().name[63], 0);

    const std::string locator(80, 'L');
    // With no mesh given, the locator name and the angle are still written to the block at once,
    // without a render update. 90 degrees is stored as radians, about 1.5708.
    effect->AttachToMesh(nullptr, locator.c_str(), false, false, false, 90.0f);
    EXPECT_EQ(std::string(effect->GetBlock().locator), locator.substr(0, 63));
    EXPECT_FLOAT_EQ(effect->GetBlock().attachAngle, 3.14159265f / 2.0f);

    effect->Reset();
    EXPECT_EQ(std::string(effect->GetName(name)), std::string(64, 'C')) << "reset's bytes, read bounded";
}

TEST_F(BaseParticleEffectTest, TheSnapshotBlockLiesAtItsOffsets)
{
    HuxPtr<BaseParticleEffect> effect = Make<BaseParticleEffect>();
    const float colour[4] = {0.25f, 0.5f, 0.75f, 1.0f};
    ASSERT_TRUE(effect->SetUp("two", 16, colour));
    effect->SetPosition(1.0f, 2.0f, 3.0f);
    ASSERT_EQ(effect->GetSnapshotSize(0), 245u);
    // Filled with 0xEE beforehand, so a byte the save skipped would stand out. The total is the
    // 244-byte block plus one trailing byte for the object's flags.
    std::vector<uint8_t> bytes(245, 0xEE);
    ASSERT_EQ(effect->SaveSnapshot(bytes.data()), 245u);
    auto f32 = [&](size_t at) {
        float v;
        std::memcpy(&v, &bytes[at], 4);
        return v;
    };
    auto u32 = [&](size_t at) {
        return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
               uint32_t(bytes[at + 3]) << 24;
    };
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), "two");
    EXPECT_EQ(bytes[3], 0);
    EXPECT_EQ(bytes[63], 0);
    EXPECT_EQ(u32(64), 16u);
    EXPECT_EQ(f32(68), -1.0f);
    EXPECT_EQ(f32(72), 1.0f);
    EXPECT_EQ(f32(80), 3.0f);
    EXPECT_EQ(f32(84), 0.0f);
    EXPECT_EQ(f32(96), 0.25f);
    EXPECT_EQ(f32(108), 1.0f);
    EXPECT_EQ(f32(112), 1.0f);
    EXPECT_EQ(f32(116), 0.0f);
    EXPECT_EQ(f32(128), 1.0f);
    EXPECT_EQ(f32(144), 1.0f);
    // This is the 0x98 that a reset leaves, with bit 0 set as well.
    EXPECT_EQ(bytes[148], 0x99);
    EXPECT_EQ(bytes[149], 0);
    EXPECT_EQ(u32(152), ParticleMan::HashName("two"));
    EXPECT_EQ(f32(156), 1.0f);
    EXPECT_EQ(u32(160), 0xFFFFFFFFu);
    EXPECT_EQ(u32(164), 0u);
    EXPECT_EQ(bytes[168], 0);
    EXPECT_EQ(f32(232), 0.0f);
    EXPECT_EQ(bytes[236], 0);
    // These gaps follow the single-byte fields at 236 and 240. They lie inside the 244 bytes that
    // the checksum covers, so they need a fixed value, or two equal states could give different
    // checksums.
    for (size_t at : {237u, 238u, 239u, 241u, 242u, 243u})
        EXPECT_EQ(bytes[at], 0xCD) << at;
    EXPECT_EQ(bytes[240], 0);
    EXPECT_EQ(bytes[244], effect->GetFlags());
    XString expected;
    expected.Format(" %08x ", Snapshot::Checksum(bytes.data(), 244));
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the description begins with the checksum.
    EXPECT_EQ(std::string(static_cast<const char*>(effect->DescribeSnapshot())).rfind(static_cast<const char*>(expected), 0), 0u);
    EXPECT_STREQ(effect->GetSnapshotFieldName(100), "BaseParticleEffect");
}

TEST_F(BaseParticleEffectTest, ALoadThatNamesAnotherEffectRebuildsItsEmitters)
{
    float t = 1.0f;
    HuxPtr<BaseParticleEffect> playing = Playing("one", t);
    Frames(*playing, t, 5);
    HuxPtr<XEmitterEntity> old = playing->GetEmitter(0);
    float u = 1.0f;
    HuxPtr<BaseParticleEffect> other = Playing("two", u);
    std::vector<uint8_t> bytes(other->GetSnapshotSize(0));
    other->SaveSnapshot(bytes.data());

    // The three load calls go in this order. The descriptor already matches the new name after the
    // last one, but the emitters are replaced only by the render update that follows.
    playing->PreSnapshotLoad();
    EXPECT_EQ(playing->LoadSnapshot(bytes.data()), bytes.size());
    playing->PostSnapshotLoad();
    EXPECT_EQ(playing->GetDescriptor(), m_library->FindEffect("two"));
    Frame(*playing, t += 1.0f / 60.0f);
    EXPECT_TRUE(old->IsReleaseRequested());
    ASSERT_TRUE(playing->GetEmitter(0) && playing->GetEmitter(1));
    EXPECT_NE(playing->GetEmitter(0), old.Get());
    char name[BaseParticleEffect::kNameSize + 1];
    EXPECT_STREQ(playing->GetName(name), "two");
}

// A block from a peer or a replay file: every byte of the names set, a pass far outside the
// table, a hash of no effect, then one of a real effect: names read within their fields, the
// pass as no pass, and nothing made of the unknown hash.
TEST_F(BaseParticleEffectTest, AHostileBlockIsReadWithinItsBounds)
{
    float t = 1.0f;
    HuxPtr<BaseParticleEffect> effect = Playing("one", t);
    BaseParticleEffect::Block block = effect->GetBlock();
    std::memset(block.name, 'x', sizeof(block.name));
    std::memset(block.locator, 'y', sizeof(block.locator));
    block.pass = 100000;
    block.hash = 0x12345678u;
    block.mesh[0] = 0x7FFFFFFF;
    std::vector<uint8_t> bytes(sizeof(block) + 1);
    std::memcpy(bytes.data(), &block, sizeof(block));
    // The flags byte sits just past the block. The second load below copies over the block alone,
    // so this byte is used for both loads.
    bytes[sizeof(block)] = effect->GetFlags();

    effect->PreSnapshotLoad();
    effect->LoadSnapshot(bytes.data());
    effect->PostSnapshotLoad();
    Frame(*effect, t += 1.0f / 60.0f);
    char name[BaseParticleEffect::kNameSize + 1];
    EXPECT_EQ(std::string(effect->GetName(name)), std::string(64, 'x'));
    // 100000 here and -5 below both come back as 28, so the pass is bounded at both ends before it
    // is used.
    EXPECT_EQ(effect->GetPass(), 28);
    EXPECT_EQ(effect->GetDescriptor(), nullptr);
    EXPECT_EQ(effect->GetEmitter(0), nullptr);

    // The name is still 64 x's, so the emitters made from this block show that a load finds its
    // effect by the hash and not by the name.
    block.hash = ParticleMan::HashName("two");
    block.pass = -5;
    std::memcpy(bytes.data(), &block, sizeof(block));
    effect->PreSnapshotLoad();
    effect->LoadSnapshot(bytes.data());
    effect->PostSnapshotLoad();
    Frames(*effect, t, 2);
    EXPECT_EQ(effect->GetPass(), 28);
    EXPECT_NE(effect->GetEmitter(1), nullptr) << "made in no layer";
}
} // namespace
