// Gadget posing: the "Poser" section and its fire types, the phases and their clips, the
// holstering that walking asks for and the draw after the idle's delay, the removal after the
// gadget completes, and the gadget mesh with its clips (a clip it lacks is never played).
#include "PoserFixture.h"

#include <bit>
#include <string>

#include "Skurls/Equip/DefinitionRegistry.h"
#include "Skurls/Match/Stats/BaseTurnStats.h"
#include "Skurls/TaskTree/TaskMan.h"
#include "Xrm/meshes/XMeshInstance.h"

namespace PoserTest
{
namespace
{
using Gadget = Poser;

uint32_t Bits(float value)
{
    return std::bit_cast<uint32_t>(value);
}

// A definition datum with a "Poser" section of the given keys, registered.
uint32_t Define(const std::string& keys)
{
    const std::string text = "Gun = { Poser = { " + keys + " } }";
    HuxPtr<HuxScript::Datum> datum = HuxScript::Datum::Load("gun", text.data(), text.data() + text.size());
    DefinitionRegistry::Register(datum.Get());
    return DefinitionRegistry::GetId(datum.Get());
}

constexpr const char* kGun = "ResourceMesh = \"GunMesh\"; AttachmentPoint = \"Gun\"; DrawAnim = \"GunDraw\"; "
                             "HoldAnim = \"GunHold\"; DrawDelay = 0.5; ";

TEST_F(Gadget, TheFireTypeIsOneShotWithoutAnAimClip)
{
    struct Row
    {
        const char* keys;
        int32_t type;
    };
    for (const Row& row : {Row{"FireAnimType = \"Aimed\";", 2}, Row{"AimAnim = \"GunAim\"; FireAnimType = \"OneShot\";", 2},
                           Row{"AimAnim = \"GunAim\"; FireAnimType = \"Aimed\";", 5},
                           Row{"AimAnim = \"GunAim\"; FireAnimType = \"PoweredAimed\";", 5},
                           Row{"AimAnim = \"GunAim\"; FireAnimType = \"Looping\";", 0},
                           Row{"AimAnim = \"GunAim\"; FireAnimType = \"StaticLooping\";", 6},
                           Row{"AimAnim = \"GunAim\"; FireAnimType = \"Sideways\";", 2}, Row{"AimAnim = \"GunAim\";", 2}})
    {
        GadgetPoserDef def;
        SkurlPoser::ReadGadgetPoserDef(&def, Define(row.keys));
        EXPECT_EQ(def.GetFireAnimType(), row.type) << row.keys;
    }
    GadgetPoserDef defaults;
    SkurlPoser::ReadGadgetPoserDef(&defaults, 0);
    EXPECT_TRUE(defaults.showResourceMeshDuringFire);
    EXPECT_EQ(defaults.resourceMesh, nullptr);
}

TEST_F(Gadget, ThePhasesRunDrawHoldAndAPhaseWithoutItsClipLastsBreathe)
{
    HuxPtr<SkurlPoser> poser = Make();
    Step(poser.Get());
    poser->SetHeldGadget(Define(std::string(kGun) + "PreFireAnim = \"NoSuchClip\";"), false);
    Step(poser.Get());
    const SkurlPoser::Block& b = poser->GetBlock();
    EXPECT_EQ(b.gadgetPhase, 0) << "drawn at once while idle";
    EXPECT_EQ(Bits(b.phaseLength), Bits(0.5f));
    int frames = 1;
    while (b.gadgetPhase == 0 && frames < 100)
    {
        Step(poser.Get());
        ++frames;
    }
    EXPECT_EQ(b.gadgetPhase, 1);
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 31);
    EXPECT_TRUE(poser->IsHoldingPhase());
    EXPECT_TRUE(poser->IsGadgetMeshVisible());
    poser->StartPreFire();
    EXPECT_EQ(b.gadgetPhase, 4);
    EXPECT_EQ(b.phaseClip, -1);
    EXPECT_EQ(Bits(b.phaseLength), Bits(1.0f)) << "the length of Breathe";
}

TEST_F(Gadget, AGadgetMeshWithoutAFireClipNeverPlaysItsClipZero)
{
    HuxPtr<SkurlPoser> poser = Make();
    Step(poser.Get());
    poser->SetHeldGadget(Define(kGun), false);
    Step(poser.Get(), 40);
    XMeshInstance* gun = static_cast<XMeshInstance*>(poser->GetGadgetMesh());
    ASSERT_NE(gun, nullptr);
    ClearCalls();
    poser->Fire();
    EXPECT_EQ(poser->GetGadgetPhase(), 5);
    Step(poser.Get());
    for (const ClipCall& call : Calls())
    {
        if (call.mesh == gun && call.clip == 0)
        {
            EXPECT_EQ(call.weight, 0.0f) << "the draw clip stays off while firing";
        }
    }
}

// An idle creature with its gadget put away: a gadget set up in its hand without a "Poser"
// section (the equip forces the refresh, id 0) comes out, drawn and held for as long as
// "Breathe" lasts, as the creature's aim is allowed only once a gadget is out; a gadget let go
// of (the same id 0, unforced) draws nothing.
TEST_F(Gadget, AGadgetWithoutAPoserSectionComesOutWhenSetUpAndNoneWhenLetGo)
{
    const struct
    {
        const char* name;
        bool setUp;
        int32_t afterOne;
        int32_t afterMany;
    } kRows[] = {{"set up without a Poser section", true, 0, 1}, {"let go of", false, 12, 12}};
    for (const auto& row : kRows)
    {
        SCOPED_TRACE(row.name);
        HuxPtr<SkurlPoser> poser = Make();
        Step(poser.Get());
        ASSERT_EQ(poser->GetGadgetPhase(), 12) << "put away";
        if (row.setUp)
            poser->SetHeldGadget(0, true);
        else
            poser->ClearGadget();
        Step(poser.Get());
        EXPECT_EQ(poser->GetGadgetPhase(), row.afterOne);
        Step(poser.Get(), 90);
        EXPECT_EQ(poser->GetGadgetPhase(), row.afterMany);
        EXPECT_EQ(poser->IsHoldingPhase(), row.setUp);
        EXPECT_EQ(poser->GetBlock().bodyState, 0) << "still idle";
    }
}

TEST_F(Gadget, WalkingHolstersAndTheDrawReturnsAfterTheDelayButNotInRetreat)
{
    HuxPtr<BaseTurnStats> turn = harness->Attach<BaseTurnStats>(CLSID_BaseTurnStats);
    for (bool retreating : {false, true})
    {
        turn->SetInRetreatTime(retreating);
        HuxPtr<SkurlPoser> poser = Make();
        Step(poser.Get());
        poser->SetHeldGadget(Define(kGun), false);
        Step(poser.Get(), 40);
        ASSERT_EQ(poser->GetGadgetPhase(), 1);
        poser->SetWalkSpeedFactor(1.0f);
        poser->SetAnimState(1);
        EXPECT_EQ(poser->GetGadgetPhase(), 12);
        Step(poser.Get(), 10);
        EXPECT_FALSE(poser->IsGadgetMeshVisible()) << "holstered while walking";
        poser->SetAnimState(0);
        Step(poser.Get());
        EXPECT_EQ(poser->GetGadgetPhase(), retreating ? 12 : 11);
        Step(poser.Get(), 31);
        EXPECT_EQ(poser->GetGadgetPhase(), retreating ? 12 : 0) << "0.5 s of DrawDelay";
    }
}

TEST_F(Gadget, ARemovalWithNoDelayDropsTheGadgetOnTheNextUpdate)
{
    HuxPtr<SkurlPoser> poser = Make();
    Step(poser.Get());
    poser->SetHeldGadget(Define(kGun), false);
    Step(poser.Get(), 40);
    poser->StartGadgetRemoval();
    Step(poser.Get());
    EXPECT_EQ(poser->GetGadgetPhase(), 12);
    EXPECT_EQ(poser->GetBlock().heldGadget, 0u);
    EXPECT_EQ(poser->GetGadgetMesh(), nullptr) << "the render update took the mesh off";
    EXPECT_FALSE(poser->IsGadgetMeshVisible());
}

TEST_F(Gadget, AHatMeshIsWornWhileHeldAndTheHeadItemComesBack)
{
    Stock({CatalogueKit::Attachment("TopHat", "HatTop", "Heads", true)});
    HuxPtr<SkurlPoser> poser = Make();
    Step(poser.Get());
    ASSERT_EQ(poser->SetAttachment("TopHat"), S_OK);
    poser->SetHeldGadget(Define(std::string(kGun) + "HatMesh = \"GlassesRound\";"), false);
    Step(poser.Get(), 5);
    EXPECT_STREQ(poser->GetAttachmentId(0), "PersistentGadget");
    poser->SetAnimState(1);
    Step(poser.Get());
    EXPECT_STREQ(poser->GetAttachmentId(0), "TopHat") << "holstered: the head item is back";
}

TEST_F(Gadget, TheGadgetMeshsNodesAnswerOnlyWhileItIsHeld)
{
    HuxPtr<SkurlPoser> poser = Make();
    Step(poser.Get());
    float at[3] = {9.0f, 9.0f, 9.0f};
    poser->GetGadgetNodePosition("Hand", at);
    EXPECT_EQ(at[0], 0.0f) << "no gadget mesh";
    EXPECT_FALSE(poser->IsGadgetMeshVisible());
    poser->SetHeldGadget(Define(kGun), false);
    Step(poser.Get(), 40);
    ASSERT_TRUE(poser->IsGadgetMeshVisible());
    XMatrix43f world;
    ASSERT_EQ(static_cast<XMeshInstance*>(poser->GetGadgetMesh())->GetNodeTransform("Hand", &world), S_OK);
    poser->GetGadgetLocatorPosition("Hand", at);
    EXPECT_EQ(Bits(at[0]), Bits(world.m[3][0]));
    EXPECT_EQ(Bits(at[1]), Bits(world.m[3][1]));
    poser->GetGadgetNodePosition("NoSuchNode", at);
    EXPECT_EQ(at[0], 0.0f);
}
TEST_F(Gadget, AGadgetHeldBeforeTheCreatureMeshIsMadeHangsOnItOnceItIs)
{
    // The creature's mesh is made at the end of its first render update, after the gadget
    // posing: a gadget held from the first frame must still end up on the creature.
    HuxPtr<SkurlPoser> poser = Make();
    poser->SetHeldGadget(Define(kGun), false);
    Step(poser.Get(), 3);
    IXResourceInstance* gadget = poser->GetGadgetMesh();
    ASSERT_NE(gadget, nullptr);
    HuxPtr<XMeshInstance> mesh;
    mesh.Attach(poser->GetMesh());
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(gadget->GetParent(), static_cast<IXResourceInstance*>(mesh.Get()));
}

TEST_F(Gadget, HangingTheGadgetOrItsCarrierOnTheGadgetIsRefused)
{
    // The gadget mesh hangs on the creature mesh: hanging either on the gadget would make a
    // loop of parents that every later position update walks without end.
    HuxPtr<SkurlPoser> poser = Make();
    poser->SetHeldGadget(Define(kGun), false);
    Step(poser.Get(), 40);
    IXResourceInstance* gadget = poser->GetGadgetMesh();
    ASSERT_NE(gadget, nullptr);
    HuxPtr<XMeshInstance> mesh;
    mesh.Attach(poser->GetMesh());
    ASSERT_EQ(gadget->GetParent(), static_cast<IXResourceInstance*>(mesh.Get()));
    poser->AttachToGadget(gadget, "Hand");
    poser->AttachToGadget(mesh.Get(), "Hand");
    EXPECT_EQ(gadget->GetParent(), static_cast<IXResourceInstance*>(mesh.Get())) << "still on the creature";
    EXPECT_EQ(mesh->GetParent(), nullptr);
    Step(poser.Get(), 2);
    EXPECT_TRUE(poser->IsGadgetMeshVisible());
}
} // namespace
} // namespace PoserTest
