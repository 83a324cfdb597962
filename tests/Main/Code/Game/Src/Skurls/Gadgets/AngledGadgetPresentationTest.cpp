// What an aimed gadget shows on the render side: the muzzle and the ring of 16 cartridges built
// at an equip, one cartridge thrown out per shot with its "Go" clip, and everything hidden after an
// unequip or a snapshot load. The meshes come from a small bundle in the graphical resource manager.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "GadgetFixture.h"
#include "HUX/src/Xrm/XrmTestSupport.h"
#include "HUX/src/Xrm/meshes/MeshFixture.h"
#include "Skurls/Creature/Poser/SkurlPoserCore.h"
#include "Skurls/Gadgets/AngledGadget.h"
#include "XBase/Huxmo.h"
#include "XSAnim/IXAnimScheduler.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/meshes/XMeshDescriptor.h"
#include "Xrm/meshes/XMeshInstance.h"

namespace
{
using namespace GadgetTesting;

// This path is only the name passed to LoadBundle and again to UnloadBundle; the bytes are built
// in memory by SetUp.
constexpr const char* kBundle = "bundles:/AngledGadget.bdl";

// "Flash" and "Shell" have a "Go" clip; "Dud" has only a clip "Spare", which a look-up that fell
// back to clip 0 would play.
class AngledGadgetPresentationTest : public ::testing::Test
{
protected:
    // The gadget comes last because its first render update looks up meshes by name: the manager,
    // its scene script with the one render pass and the loaded bundle must be in place by then.
    void SetUp() override
    {
        // The round's start-up registers the classes the bundle is made of.
        round = std::make_unique<GadgetRound>();
        manager = XGraphicalResourceManager::GetInstance();
        ASSERT_EQ(manager->Initialise(nullptr, nullptr), S_OK);
        script = XrmTest::MakeSceneScript({SkurlPoserCore::kRenderPass});
        manager->SetSceneScript(script);
        std::vector<MeshTest::MeshSpec> meshes(3);
        const std::pair<const char*, const char*> named[] = {{"Flash", "Go"}, {"Shell", "Go"}, {"Dud", "Spare"}};
        for (size_t i = 0; i < meshes.size(); ++i)
        {
            meshes[i].name = named[i].first;
            meshes[i].clipList = {{named[i].second, 1.0f}};
        }
        const std::string bytes = MeshTest::BundleOfMeshes(meshes);
        ASSERT_EQ(manager->LoadBundle(kBundle, bytes.data(), uint32_t(bytes.size())), S_OK);
        gadget = round->harness.Attach<AngledGadget>(CLSID_AngledGadget);
        ASSERT_NE(gadget, nullptr);
        // The gadget stays paused so that it moves through the direct calls the tests make, not
        // through the task tree.
        gadget->Pause();
    }
    // The order runs from user to owner. The gadget gives up its references and goes before the
    // round does, the queued mesh instances are shut down before the bundle they came from is
    // unloaded, and the script is taken out of the manager before the singleton is released. The
    // manager pointer must not be used after that last call.
    void TearDown() override
    {
        gadget->ReleaseReferences();
        gadget.Reset();
        round.reset();
        manager->ShutdownQueuedInstances();
        manager->UnloadBundle(kBundle);
        manager->SetSceneScript(nullptr);
        script.Reset();
        Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XGraphicalResourceManager);
    }
    // Equip, ShowShot, Unequip and PostSnapshotLoad only leave requests in the gadget; this call
    // is what carries them out. It goes straight to the gadget, past the task tree's walk, and
    // moves the clock on by a 60th of a second first.
    void Render()
    {
        renderTime += 1.0f / 60.0f;
        gadget->RenderUpdate(renderTime);
    }
    // The muzzle is the same in each call and only the cartridge's mesh name varies. The closing
    // Render acts on the load request, so the meshes exist when this returns.
    void Equip(const char* cartridgeMesh)
    {
        gadget->SetUp(0, Definition(std::string("MuzzleHux = { Mesh = \"Flash\"; Locator = \"Barrel\"; } "
                                                "CartridgeHux = { Mesh = \"") +
                                    cartridgeMesh + "\"; Locator = \"Ejector\"; }")
                             .Get());
        gadget->Equip(&control);
        Render();
    }
    // ShowShot is called directly, without OnShot, so the use sequence and its states play no part
    // in what is shown.
    void Shoot()
    {
        gadget->ShowShot(control);
        Render();
    }
    // The loaded flag is tested first, so a record that has no mesh is reported as not shown
    // instead of being dereferenced.
    static bool Shown(const AngledGadget::MeshRecord& record)
    {
        return record.loaded && record.mesh->GetVisibility() != 0;
    }
    // Something scheduled that has not yet run out.
    static bool Playing(const AngledGadget::MeshRecord& record)
    {
        float left = 0.0f;
        // Unlike Shown, this reads the mesh without looking at the loaded flag, so it may be asked
        // only about a record that has been built. A mesh with no scheduler counts as not playing.
        IXAnimScheduler* scheduler = record.mesh->GetAnimScheduler();
        return scheduler != nullptr && scheduler->GetQueueRemainingTime(&left) && left > 0.0f;
    }

    // Not owned: it is the singleton fetched in SetUp, and TearDown lets it go through Huxmo.
    XGraphicalResourceManager* manager = nullptr;
    HuxPtr<SceneScript> script;
    std::unique_ptr<GadgetRound> round;
    HuxPtr<AngledGadget> gadget;
    ControlState control = GadgetRound::Standing();
    float renderTime = 0.0f;
};

TEST_F(AngledGadgetPresentationTest, TheSeventeenthShotThrowsOutTheFirstCartridgeAgain)
{
    Equip("Shell");
    ASSERT_TRUE(gadget->GetMuzzle().loaded);
    EXPECT_STREQ(gadget->GetMuzzle().locator, "Barrel");
    // A set of addresses drops duplicates, so if two places in the ring shared one mesh, its size
    // would come out below 16.
    std::set<XMeshInstance*> ring;
    for (uint32_t i = 0; i < AngledGadget::kCartridges; ++i)
    {
        ASSERT_TRUE(gadget->GetCartridge(i).loaded) << i;
        EXPECT_FALSE(Shown(gadget->GetCartridge(i))) << "built hidden";
        ring.insert(gadget->GetCartridge(i).mesh.Get());
    }
    EXPECT_EQ(ring.size(), 16u) << "a mesh of its own for each cartridge";
    EXPECT_FALSE(Shown(gadget->GetMuzzle()));

    // Shot 0 must show cartridge 0 and leave the index at 1; shot 15 shows cartridge 15 and brings
    // the index back to (15 + 1) % 16 = 0.
    for (uint32_t shot = 0; shot < AngledGadget::kCartridges; ++shot)
    {
        Shoot();
        EXPECT_TRUE(Shown(gadget->GetCartridge(shot))) << shot;
        EXPECT_TRUE(Playing(gadget->GetCartridge(shot))) << shot;
        EXPECT_EQ(gadget->GetCartridgeIndex(), (shot + 1) % 16);
    }
    EXPECT_TRUE(Shown(gadget->GetMuzzle()));
    EXPECT_TRUE(Playing(gadget->GetMuzzle()));
    EXPECT_EQ(gadget->GetPresentation(), 0) << "requests last one render frame";

    XMeshInstance* first = gadget->GetCartridge(0).mesh.Get();
    // Cartridge 0 is still visible from shot 0. Hiding it and clearing its clips by hand means
    // that only the 17th shot can make it visible again.
    first->SetVisibility(false);
    first->ResetAllAnims();
    Shoot();
    EXPECT_EQ(gadget->GetCartridge(0).mesh.Get(), first);
    EXPECT_TRUE(Shown(gadget->GetCartridge(0))) << "the ring holds 16: the 17th reuses the first";
    EXPECT_EQ(gadget->GetCartridgeIndex(), 1u);
}

TEST_F(AngledGadgetPresentationTest, AnUnequipOrALoadHidesEverythingAndAReequipKeepsTheCartridges)
{
    Equip("Shell");
    // Two shots move the index to 2 and show two cartridges, so the hide and the return to index 0
    // both have something to undo.
    Shoot();
    Shoot();
    // These two addresses are kept for comparison after the second equip and are not dereferenced.
    XMeshInstance* muzzle = gadget->GetMuzzle().mesh.Get();
    XMeshInstance* cartridge = gadget->GetCartridge(0).mesh.Get();
    gadget->Unequip(&control);
    Render();
    EXPECT_FALSE(Shown(gadget->GetMuzzle()));
    for (uint32_t i = 0; i < AngledGadget::kCartridges; ++i)
        EXPECT_FALSE(Shown(gadget->GetCartridge(i))) << i;
    EXPECT_EQ(gadget->GetCartridgeIndex(), 0u);

    Equip("Shell");
    EXPECT_NE(gadget->GetMuzzle().mesh.Get(), muzzle) << "the muzzle is built again";
    EXPECT_EQ(gadget->GetCartridge(0).mesh.Get(), cartridge) << "a cartridge that has its mesh keeps it";
    Shoot();
    ASSERT_TRUE(Shown(gadget->GetCartridge(0)));
    // Like the unequip, the load only asks for the hide, and the next render update carries it
    // out.
    gadget->PostSnapshotLoad();
    Render();
    EXPECT_FALSE(Shown(gadget->GetMuzzle()));
    EXPECT_FALSE(Shown(gadget->GetCartridge(0)));
    EXPECT_EQ(gadget->GetCartridgeIndex(), 0u);
}

TEST_F(AngledGadgetPresentationTest, AMeshWithoutGoPlaysNothingAndAnEmptyNameShowsNothing)
{
    Equip("Dud");
    Shoot();
    EXPECT_TRUE(Shown(gadget->GetCartridge(0)));
    EXPECT_FALSE(Playing(gadget->GetCartridge(0))) << "no clip 0 in place of a missing \"Go\"";
    EXPECT_TRUE(Playing(gadget->GetMuzzle()));

    // This second gadget has no Mesh key for the muzzle and no cartridge table at all, so neither
    // name is ever set.
    HuxPtr<AngledGadget> bare = round->harness.Attach<AngledGadget>(CLSID_AngledGadget);
    bare->SetUp(0, Definition("MuzzleHux = { Locator = \"Barrel\"; }").Get());
    bare->Equip(&control);
    bare->RenderUpdate(renderTime);
    bare->ShowShot(control);
    bare->RenderUpdate(renderTime);
    EXPECT_FALSE(bare->GetMuzzle().loaded);
    EXPECT_STREQ(bare->GetMuzzle().locator, "Barrel") << "the locator is kept in any case";
    EXPECT_FALSE(bare->GetCartridge(0).loaded);
    EXPECT_EQ(bare->GetCartridgeIndex(), 0u) << "no cartridge, nothing thrown out";
    // TearDown releases only the fixture's own gadget, so this one has to drop its references
    // here.
    bare->ReleaseReferences();
}
// The task tree's own render walk, which skips a paused task that is not waiting to pause: the
// unequip pauses the gadget in the same frame it asks for the hide.
TEST_F(AngledGadgetPresentationTest, TheTreesRenderWalkStillHidesEverythingAfterTheUnequipPausedTheGadget)
{
    Equip("Shell");
    Shoot();
    ASSERT_TRUE(Shown(gadget->GetMuzzle()));
    ASSERT_TRUE(Shown(gadget->GetCartridge(0)));
    gadget->Unequip(&control);
    // The clock is moved by hand because the Render helper would call the gadget directly and
    // bypass the skipping of paused tasks that is under test.
    renderTime += 1.0f / 60.0f;
    round->harness.tasks->Render(renderTime);
    EXPECT_FALSE(Shown(gadget->GetMuzzle()));
    EXPECT_FALSE(Shown(gadget->GetCartridge(0)));
}
} // namespace
