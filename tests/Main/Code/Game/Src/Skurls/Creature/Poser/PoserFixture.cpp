/*
 * Sets up and takes down the world the poser tests run in: a match harness, a resource manager
 * loaded with generated meshes, fake effects and speech, and a catalogue. Make attaches a poser to
 * the harness and Step drives it frame by frame from the fixture's input fields. Clip plays come
 * back through a callback into a list shared by the whole process, and one-shot sounds through a
 * record that exists only while a test runs. Because the recorder, the team logic and the resource
 * manager are global, TearDown has to undo what SetUp installed, and in a suitable order.
 */
#include "PoserFixture.h"

#include <memory>

#include "../../Sound/SoundRecord.h"
#include "HUX/src/Xrm/XrmTestSupport.h"
#include "HUX/src/Xrm/meshes/MeshFixture.h"
#include "Skurls/Equip/DefinitionRegistry.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "XBase/Huxmo.h"
#include "Xrm/meshes/XMeshDescriptor.h"

namespace PoserTest
{
namespace
{
// Loading and unloading must use the same name, or the meshes of one test would stay for the next.
constexpr const char* kBundle = "bundles:/Poser.bdl";

// The recorder is installed as a plain function pointer and cannot carry a fixture with it, which
// is why the calls go to a shared list.
void RecordClip(XMeshInstance* mesh, int32_t clip, float time, float weight)
{
    Calls().push_back({mesh, clip, time, weight});
}

// The record of the test that runs, while one runs.
std::unique_ptr<SoundKit::SoundRecord>& Sounds()
{
    static std::unique_ptr<SoundKit::SoundRecord> sounds;
    return sounds;
}
} // namespace

std::vector<ClipCall>& Calls()
{
    // Lives as long as the process, so SetUp empties it; otherwise plays of an earlier test would
    // be counted.
    static std::vector<ClipCall> calls;
    return calls;
}

// Before SetUp and after TearDown there is no record, and the answer is an empty list.
std::vector<std::string> OneShots()
{
    return Sounds() ? Sounds()->PlayNames() : std::vector<std::string>();
}

// Lengths are in seconds and a logic step is a sixtieth of one, so "Land" at 0.25 ends on frame
// 15. Tests count frames from these lengths, so changing one moves their expectations.
std::vector<MeshSpec> FixtureMeshes()
{
    // Clip 0 is one the poser never looks up by a control name, so a failed look-up that fell
    // back to 0 would show as plays of "Spare".
    std::vector<std::pair<const char*, float>> skurl = {
        {"Spare", 1.0f},        {"Walk", 1.0f},        {"Fall", 0.5f},          {"Breathe", 1.0f},
        {"Jump", 0.5f},         {"JumpUp", 0.5f},      {"Backflip", 0.5f},      {"Forwardflip", 0.5f},
        {"JumpStart", 0.25f},   {"Land", 0.25f},       {"SkidToStand", 0.25f},  {"Recover", 0.5f},
        {"Surrender", 2.0f},    {"RecoverBurried", 0.5f}, {"Electrocuted", 0.5f}, {"Blastflight", 0.5f},
        {"Skid", 0.5f},         {"Ninjarope", 1.0f},   {"Tarzan", 1.0f},        {"UnderWater", 1.0f},
        {"UnderWaterMouth", 0.5f}, {"Vault", 0.5f},    {"WalkTail", 1.0f},      {"TintPoisoned", 1.0f},
        {"TintElectrocuted", 1.0f}, {"TintElectrocutedToPoisoned", 1.0f}, {"TintBurnt", 1.0f},
        {"TintBurntToPoisoned", 1.0f}, {"TintNone", 1.0f}, {"TailAngle1", 2.0f}, {"TailAngle2", 2.0f},
        {"TailAngle3", 2.0f},   {"TailLag", 1.0f},     {"TailTwist", 1.0f},     {"HeadRotX", 1.0f},
        {"HopLeft", 0.5f},      {"HopRight", 0.5f},    {"A", 0.1f},
        // the groups' clips
        {"BreatheSlow", 1.5f},  {"BreatheLook", 2.0f}, {"DiePlunger", 1.0f},    {"DieFlop", 1.5f},
        {"DieSpin", 2.0f},      {"Drown", 1.0f},       {"DrownFlail", 1.0f},    {"DrownSink", 1.0f},
        {"IdleScratch", 1.0f},  {"IdleLook", 1.25f},   {"IdleStretch", 1.5f},   {"IdleSick", 1.0f},
        {"IdleRetch", 1.0f},    {"IdleWobble", 1.0f},  {"BreatheHurt", 1.0f},   {"BreatheHurtLook", 1.0f},
        {"BreatheHurtSlow", 1.0f}, {"IdleSickHurt", 1.0f}, {"IdleRetchHurt", 1.0f}, {"IdleWobbleHurt", 1.0f},
        {"Flinch", 0.5f},       {"Duck", 0.5f},        {"Cower", 0.5f},         {"RubBack", 0.5f},
        {"Limp", 0.5f},         {"DustOff", 0.5f},     {"Facepalm", 0.5f},      {"Shrug", 0.5f},
        {"Wince", 0.5f},        {"Tut", 0.5f},         {"Sulk", 0.5f},          {"CraftHammer", 1.0f},
        {"CraftSaw", 1.0f},     {"CraftWeld", 1.0f},   {"DanceJig", 1.0f},      {"DanceSpin", 1.0f},
        {"DanceWave", 1.0f},
        // a gadget's phase clips on the creature
        {"GunDraw", 0.5f},      {"GunHold", 1.0f},     {"GunAim", 2.0f},        {"GunFire", 0.25f},
        {"GunPreFire", 0.25f}};
    // The gadget's clips repeat the names and lengths of the creature's phase clips, except
    // "GunPreFire", which only the creature has. The plain gravestone has no "Go" clip, for the
    // case where that look-up fails.
    return {
        {"SkurlReduced", skurl},
        {"HU_ThoughtBubble_01", {{"Start", 0.5f}, {"End", 0.5f}, {"Loop", 1.0f}, {"Question", 1.0f}}},
        {"CU_Gravestone_01", {{"Go", 1.0f}}},
        {"CU_Gravestone_Plain", {{"Still", 1.0f}}},
        {"Surrender", {{"Surrender", 2.0f}}},
        {"GunMesh", {{"GunDraw", 0.5f}, {"GunHold", 1.0f}, {"GunAim", 2.0f}, {"GunFire", 0.25f}}},
        {"HatTop", {{"Tilt", 1.0f}}},
        {"GlassesRound", {{"Glint", 1.0f}}},
        {"Cu_HatTarget_01", {{"Spin", 1.0f}}},
        {"IO_DeathPlunger_01", {{"Die", 1.0f}}},
    };
}

int32_t FakeEffects::DoCreateEffect(const char* name, int32_t, const float*)
{
    // The entry logs the handle about to be returned, so later Start, Stop and Release entries can
    // be matched to it. Handles count up from 0, which makes 0 a valid one.
    calls.push_back({std::string("Create ") + name, next});
    return next++;
}

void FakeEffects::DoStartEffectAt(int32_t handle, const XVector2f&, uint32_t)
{
    calls.push_back({"Start", handle});
}

void FakeEffects::DoStopEffect(int32_t handle, uint32_t)
{
    calls.push_back({"Stop", handle});
}

void FakeEffects::DoReleaseEffectDelayed(int32_t handle)
{
    calls.push_back({"Release", handle});
}

void FakeEffects::DoSpawnTransientEffect3D(const char* name, int32_t, const XVector3f&, const float*)
{
    // A transient effect returns no handle, so -1 keeps its entry apart from those of created
    // effects.
    calls.push_back({std::string("Spawn ") + name, -1});
}

// A failed ASSERT leaves this method at once; the test body is then skipped, but TearDown still
// runs.
void Poser::SetUp()
{
    harness = std::make_unique<MatchHarness::Harness>();
    ASSERT_TRUE(harness->started);
    TeamLogic::Install(&teams);
    scripts = std::make_unique<SchemeTestKit::ScriptsMount>(SchemeTestKit::BundleScripts());
    manager = XGraphicalResourceManager::GetInstance();
    ASSERT_EQ(manager->Initialise(nullptr, nullptr), S_OK);
    script = XrmTest::MakeSceneScript({SkurlPoserCore::kRenderPass});
    manager->SetSceneScript(script);
    std::vector<MeshTest::MeshSpec> meshes;
    for (const MeshSpec& spec : FixtureMeshes())
    {
        MeshTest::MeshSpec& mesh = meshes.emplace_back();
        mesh.name = spec.name;
        mesh.clipList = spec.clips;
        // Each mesh gets the same four attach points, the hats and stones as well as the creature.
        mesh.attachPoints = {"Heads", "Eyes", "Skurl1", "Gun"};
    }
    const std::string bytes = MeshTest::BundleOfMeshes(meshes);
    ASSERT_EQ(manager->LoadBundle(kBundle, bytes.data(), uint32_t(bytes.size())), S_OK);
    effects.Attach(new FakeEffects);
    effects->AddRef();
    speech.Attach(new FakeSpeech);
    speech->AddRef();
    Calls().clear();
    Sounds() = std::make_unique<SoundKit::SoundRecord>();
    SkurlPoserCore::SetClipRecorder(&RecordClip);
    groups = HuxPtr<ResourceGroupMan>(new ResourceGroupMan);
    groups->CreateControllers();
}

// A failed ASSERT in this helper returns only from the helper. The test is marked as failed but
// carries on with the items added so far.
void Poser::Stock(const std::vector<CatalogueKit::Attachment>& attachments)
{
    for (const CatalogueKit::Attachment& item : attachments)
        ASSERT_EQ(CatalogueKit::Add(*groups, RGM_SkurlAttachment, CatalogueKit::AttachmentText(item)), S_OK);
}

void Poser::StockGravestone(const char* id, const char* resource)
{
    ASSERT_EQ(CatalogueKit::Add(*groups, RGM_GraveStone, CatalogueKit::GravestoneText(id, resource)), S_OK);
}

void Poser::TearDown()
{
    // The recorder goes first, so that nothing played while the tasks are taken down reaches the
    // list.
    SkurlPoserCore::SetClipRecorder(nullptr);
    Sounds().reset();
    groups.Reset();
    ResourceGroups::SetContentPackMounts({});
    // The root is reached through the harness, so references have to be released before the
    // harness is destroyed.
    TaskMan::BroadcastReleaseReferences(harness->root);
    harness.reset();
    effects.Reset();
    speech.Reset();
    manager->ShutdownQueuedInstances();
    manager->UnloadBundle(kBundle);
    manager->SetSceneScript(nullptr);
    script.Reset();
    // Comes after the instances, the bundle and the script have been let go of, since the manager
    // is only released if unused. The raw manager pointer must not be used from here on.
    Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XGraphicalResourceManager);
    DefinitionRegistry::Reset();
    scripts.reset();
    // The installed object belongs to the fixture, and a pointer left here would dangle once the
    // fixture is destroyed.
    TeamLogic::Install(nullptr);
}

// When the attach fails the result is null and set-up is skipped.
HuxPtr<SkurlPoser> Poser::Make(int32_t index)
{
    HuxPtr<SkurlPoser> poser = harness->Attach<SkurlPoser>(CLSID_SkurlPoser);
    if (poser != nullptr)
        poser->SetUp(index);
    return poser;
}

// The inputs are read from the fixture on each frame, so a test can change position or visibility
// between calls. Render time moves on before the render walk and runs on across calls; with 0
// frames nothing happens.
void Poser::Step(SkurlPoser* poser, int frames)
{
    for (int i = 0; i < frames; ++i)
    {
        harness->tasks->Update(kLogicStep);
        poser->Update(nullptr, position, direction, facingRight, visible, active, supported);
        renderTime += kLogicStep;
        harness->tasks->Render(renderTime);
    }
}

// Matches the mesh by pointer and keeps the order of play. Calls that only set a weight are
// included, with their time of -1.
std::vector<ClipCall> Poser::CallsOf(XMeshInstance* mesh, int32_t clip) const
{
    std::vector<ClipCall> found;
    for (const ClipCall& call : Calls())
    {
        if (call.mesh == mesh && call.clip == clip)
            found.push_back(call);
    }
    return found;
}

void Poser::ClearCalls()
{
    Calls().clear();
}

// Asks for the size first and then checks that saving wrote exactly that many bytes, so a mismatch
// between the two methods fails any test that takes a snapshot.
std::vector<uint8_t> Saved(TaskObject* task)
{
    std::vector<uint8_t> bytes(task->GetSnapshotSize(0));
    EXPECT_EQ(task->SaveSnapshot(bytes.data()), bytes.size());
    return bytes;
}
} // namespace PoserTest
