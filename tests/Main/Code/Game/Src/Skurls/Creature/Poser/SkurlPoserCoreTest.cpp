// The pose core: the one reduced model whatever the name, the control clips (a missing one
// reads -1, never the engine's 0), the clip library, and the cosmetic items in their slots,
// with the persistent gadget and the vital hat on the head and content-pack mappings.
#include "PoserFixture.h"

#include "Skurls/Match/MatchSpec.h"
#include "Xrm/meshes/XMeshInstance.h"

namespace PoserTest
{
namespace
{
// Shorthand for one catalogue entry. The three flags tell which of head, eyes and mouth the item
// covers, and together they decide its slot. The last argument is a content pack's path for the
// resource and is left out for items that have none.
CatalogueKit::Attachment Item(const char* id, const char* resource, const char* locator, bool head, bool eyes,
                              bool mouth, const char* mapped = "")
{
    return CatalogueKit::Attachment(id, resource, locator, head, eyes, mouth, mapped);
}

// The returned pointer is borrowed. The local HuxPtr is gone when the function returns, so the
// pointer is good only while the poser itself still holds its mesh.
XMeshInstance* MeshOf(SkurlPoser* poser)
{
    HuxPtr<XMeshInstance> mesh;
    mesh.Attach(poser->GetMesh());
    return mesh.Get();
}

using PoserCore = Poser;

TEST_F(PoserCore, AnyNameMakesTheOneReducedModelAndASecondLoadKeepsIt)
{
    HuxPtr<SkurlPoser> poser = Make();
    EXPECT_EQ(poser->LoadMesh("", SkurlPoserCore::kRenderPass), E_FAIL);
    EXPECT_EQ(poser->LoadMesh(nullptr, SkurlPoserCore::kRenderPass), E_FAIL);
    // The name picks nothing: any usable one gives the model SkurlReduced. It is still remembered,
    // so after the second load GetMeshName reads "Skurl" while the instance is the first one.
    ASSERT_EQ(poser->LoadMesh("AnythingAtAll", SkurlPoserCore::kRenderPass), S_OK);
    XMeshInstance* first = MeshOf(poser.Get());
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->GetDescriptor()->GetName(), "SkurlReduced");
    EXPECT_EQ(first->GetVisibility(), 0u) << "hidden until the render update shows it";
    EXPECT_EQ(poser->LoadMesh("Skurl", SkurlPoserCore::kRenderPass), S_OK);
    EXPECT_EQ(MeshOf(poser.Get()), first);
    EXPECT_STREQ(poser->GetMeshName(), "Skurl");
}

TEST_F(PoserCore, ControlClipsMissingFromTheMeshReadMinusOneAndHopsSitBetween)
{
    HuxPtr<SkurlPoser> poser = Make();
    // Makes the creature's mesh without a render update, which the check for null below depends
    // on.
    poser->ApplyPendingClip();
    XMeshInstance* mesh = MeshOf(poser.Get());
    ASSERT_NE(mesh, nullptr);
    // A control is looked up by its entry in kControlNames, which need not look like the
    // enumerator: kMouthA stands for the clip "A".
    EXPECT_EQ(poser->GetControlClip(SkurlPoserCore::kHeadRotX), poser->FindClipIndex("HeadRotX"));
    EXPECT_EQ(poser->GetControlClip(SkurlPoserCore::kMouthA), poser->FindClipIndex("A"));
    EXPECT_EQ(poser->GetHopLeftClip(), poser->FindClipIndex("HopLeft"));
    EXPECT_EQ(poser->GetHopRightClip(), poser->FindClipIndex("HopRight"));
    // These four have no clip in the reduced model. An index of 0 would name a real clip, so code
    // that plays a control has to be able to tell "none" from "the first one".
    for (SkurlPoserCore::Control missing : {SkurlPoserCore::kHeadRotY, SkurlPoserCore::kTeeth,
                                            SkurlPoserCore::kAbductee, SkurlPoserCore::kNoEyebrows})
        EXPECT_EQ(poser->GetControlClip(missing), -1) << SkurlPoserCore::kControlNames[missing];
    EXPECT_EQ(SkurlPoserCore::FindAnim(mesh, "NoSuchClip"), -1);
}

TEST_F(PoserCore, TheClipLibraryAnswersIndexAndLengthOrMinusOneAndZero)
{
    // The library is asked straight after Make, with no mesh made yet, so clip lookups do not have
    // to wait for the first drawing.
    HuxPtr<SkurlPoser> poser = Make();
    // Starts at a value that FindClip must overwrite, both with the found index and, further down,
    // with -1 on a miss.
    int32_t index = 7;
    EXPECT_EQ(std::bit_cast<uint32_t>(poser->FindClip("Surrender", &index)), std::bit_cast<uint32_t>(2.0f));
    EXPECT_EQ(index, poser->FindClipIndex("Surrender"));
    EXPECT_EQ(poser->FindClip("surrender", &index), 0.0f) << "exact names";
    EXPECT_EQ(index, -1);
    // Both ends of the range are covered: the -1 of a failed lookup can be passed on as it is, and
    // an index far past the last clip also gives a length of 0.
    EXPECT_EQ(poser->GetClipLength(-1), 0.0f);
    EXPECT_EQ(poser->GetClipLength(100000), 0.0f);
}

TEST_F(PoserCore, AnItemCoveringHeadAndEyesGoesToTheHeadSlotAndTheSameIdDoesNotReload)
{
    // The flags are tried in the order head, eyes, mouth, and the first one set picks the slot.
    // TopHat (head and eyes) goes to slot 0, Specs (eyes and mouth) to slot 1.
    Stock({Item("TopHat", "HatTop", "Heads", true, true, false),
                   Item("Specs", "GlassesRound", "Eyes", false, true, true)});
    HuxPtr<SkurlPoser> poser = Make();
    poser->ApplyPendingClip();
    ASSERT_EQ(poser->SetAttachment("TopHat"), S_OK);
    EXPECT_STREQ(poser->GetAttachmentId(0), "TopHat") << "the head flag wins over the eyes";
    EXPECT_STREQ(poser->GetAttachmentId(1), "");
    HuxPtr<IXResourceInstance> worn;
    worn.Attach(poser->GetAttachmentInstance(0));
    ASSERT_NE(worn, nullptr);
    EXPECT_STREQ(worn->GetDescriptor()->GetName(), "HatTop");
    EXPECT_EQ(poser->SetAttachment("TopHat"), S_OK);
    // The first instance is still held by "worn" here, so a reloaded hat could not turn up at the
    // same address and pass for the old one.
    HuxPtr<IXResourceInstance> after;
    after.Attach(poser->GetAttachmentInstance(0));
    EXPECT_EQ(after.Get(), worn.Get()) << "the id already worn is not loaded again";
    ASSERT_EQ(poser->SetAttachment("Specs"), S_OK);
    EXPECT_STREQ(poser->GetAttachmentId(1), "Specs") << "eyes win over the mouth";
    EXPECT_EQ(poser->SetAttachment("Unknown"), E_FAIL);
    EXPECT_EQ(poser->SetAttachment(""), E_FAIL);
}

// Nothing but the task tree's drawing makes the mesh: the first render update makes it and hangs
// the item the creature's team wears at its head; a poser never drawn has none.
TEST_F(PoserCore, TheFirstDrawingMakesTheMeshWearingTheTeamsHeadItem)
{
    Stock({Item("TopHat", "HatTop", "Heads", true, false, false)});
    // Match settings are changed between BeginEdit and EndEdit, and before Make. With four
    // creatures in team 0, creature 1 belongs to it and takes its head item.
    MatchSpec::BeginEdit();
    MatchSpec::SetNumTeams(1);
    MatchSpec::SetTeamSkurlCount(0, 4);
    MatchSpec::SetTeamHeadAttachment(0, "TopHat");
    MatchSpec::EndEdit();
    HuxPtr<SkurlPoser> poser = Make(1);
    // Runs the logic alone, without a render update, to show that logic does not make the mesh.
    harness->tasks->Update(kLogicStep);
    EXPECT_EQ(MeshOf(poser.Get()), nullptr) << "not drawn yet";
    // The mesh is made at the end of the first render update, so a second step follows before its
    // visibility is checked.
    Step(poser.Get(), 2);
    XMeshInstance* mesh = MeshOf(poser.Get());
    ASSERT_NE(mesh, nullptr);
    EXPECT_STREQ(poser->GetAttachmentId(0), "TopHat");
    HuxPtr<IXResourceInstance> hat;
    hat.Attach(poser->GetAttachmentInstance(0));
    ASSERT_NE(hat, nullptr);
    EXPECT_STREQ(hat->GetDescriptor()->GetName(), "HatTop");
    EXPECT_EQ(hat->GetParent(), static_cast<IXResourceInstance*>(mesh)) << "hung on the creature";
    EXPECT_EQ(mesh->GetVisibility(), 1u) << "shown once the logic pushed the creature's state";
}

TEST_F(PoserCore, AnItemWithoutResourceLeavesTheSlotEmptyButRemembersItsId)
{
    // The id is stored in the slot even though the load fails. The second call then finds the id
    // already there and returns S_OK, so S_OK does not prove that something is worn: ask
    // GetAttachmentInstance for that.
    Stock({Item("Ghost", "", "Heads", true, false, false)});
    HuxPtr<SkurlPoser> poser = Make();
    EXPECT_EQ(poser->SetAttachment("Ghost"), E_FAIL);
    EXPECT_STREQ(poser->GetAttachmentId(0), "Ghost");
    EXPECT_EQ(poser->GetAttachmentInstance(0), nullptr);
    EXPECT_EQ(poser->SetAttachment("Ghost"), S_OK) << "the same id again attaches nothing";
}

TEST_F(PoserCore, ThePersistentGadgetReplacesTheHeadItemAndRestoreBringsItBack)
{
    Stock({Item("TopHat", "HatTop", "Heads", true, false, false)});
    HuxPtr<SkurlPoser> poser = Make();
    poser->ApplyPendingClip();
    ASSERT_EQ(poser->SetAttachment("TopHat"), S_OK);
    // Takes the name of a mesh resource, not a catalogue id. The mesh goes into the head slot
    // under the fixed id "PersistentGadget", and the id it pushes out is saved for the restore.
    EXPECT_EQ(poser->SetPersistentGadget("GlassesRound"), S_OK);
    EXPECT_STREQ(poser->GetAttachmentId(0), "PersistentGadget");
    EXPECT_STREQ(poser->GetAttachmentLocator(0), "Heads");
    EXPECT_STREQ(poser->GetSavedHeadId(), "TopHat");
    // By now the head slot holds "PersistentGadget". Saving that id again would lose TopHat, and
    // the restore would have nothing real to bring back.
    EXPECT_EQ(poser->SetPersistentGadget("HatTop"), S_OK);
    EXPECT_STREQ(poser->GetSavedHeadId(), "TopHat") << "a second call keeps the saved item";
    poser->RestoreHeadAttachment();
    EXPECT_STREQ(poser->GetAttachmentId(0), "TopHat");
    HuxPtr<IXResourceInstance> hat;
    hat.Attach(poser->GetAttachmentInstance(0));
    ASSERT_NE(hat, nullptr);
    EXPECT_STREQ(hat->GetDescriptor()->GetName(), "HatTop");
}

TEST_F(PoserCore, AVitalCreatureGetsItsVitalHatBackAfterThePersistentGadget)
{
    MatchSpec::BeginEdit();
    MatchSpec::SetNumTeams(1);
    MatchSpec::SetTeamSkurlCount(0, 4);
    // Creature 3 is the last of the team's four. The hat follows from this flag alone; the test
    // stocks no catalogue item for it.
    MatchSpec::SetSkurlVital(0, 3, true);
    MatchSpec::EndEdit();
    HuxPtr<SkurlPoser> poser = Make(3);
    poser->ApplyPendingClip();
    EXPECT_STREQ(poser->GetAttachmentId(0), "VitalSkurl") << "worn from the mesh's creation";
    EXPECT_EQ(poser->SetPersistentGadget(""), S_OK);
    EXPECT_EQ(poser->GetAttachmentInstance(0), nullptr) << "no mesh named: nothing on the head";
    poser->RestoreHeadAttachment();
    EXPECT_STREQ(poser->GetAttachmentId(0), "VitalSkurl");
    HuxPtr<IXResourceInstance> hat;
    hat.Attach(poser->GetAttachmentInstance(0));
    ASSERT_NE(hat, nullptr);
    EXPECT_STREQ(hat->GetDescriptor()->GetName(), "Cu_HatTarget_01");
}

// A pack's mapped path is mapped only while it stays inside the packs' own mounts.
TEST_F(PoserCore, MappedPathsOutsideTheContentPacksAreRefused)
{
    // Only pack1 is mounted, so a path that starts with pack9 is refused although it has the right
    // form.
    ResourceGroups::SetContentPackMounts({XString("pack1")});
    struct Row
    {
        const char* path;
        bool mapped;
    };
    // A path has to name a pack's mount and never climb above its root. In "pack1:/hats/../../x"
    // the first ".." undoes "hats" and the second leaves the mount, so it is refused just like
    // "pack1:/../x". "scripts:" is refused because it is not among the packs' mounts.
    for (const Row& row : {Row{"pack1:/hats/top.bdl", true}, Row{"pack1:/../x", false}, Row{"../x", false},
                           Row{"/etc/passwd", false}, Row{"pack9:/hats/top.bdl", false},
                           Row{"pack1:/hats/../../x", false}, Row{"scripts:/x", false}})
    {
        Stock({Item("PackHat", "HatTop", "Heads", true, false, false, row.path)});
        HuxPtr<SkurlPoser> poser = Make();
        poser->LoadMesh("Skurl", SkurlPoserCore::kRenderPass);
        // A refused path costs the item only its mapping: HatTop is then loaded under its own
        // name.
        ASSERT_EQ(poser->SetAttachment("PackHat"), S_OK) << row.path << ": worn either way";
        EXPECT_EQ(manager->GetMappingCount("HatTop"), row.mapped ? 1u : 0u) << row.path;
        // Forgetting the item is what releases the mapping. The count is checked before
        // RemoveAllAttachments, so it does not depend on that call.
        poser->ForgetAttachment(0);
        EXPECT_EQ(manager->GetMappingCount("HatTop"), 0u) << row.path << ": the mapping goes with the item";
        poser->RemoveAllAttachments();
    }
}
TEST_F(PoserCore, APacksMappingIsHeldOnceWhateverTheHeadWearsInBetween)
{
    // The counted mapping must come back to 0 once the creature forgets its items, or a later
    // pack mapping the same resource is shadowed by this one for the rest of the run.
    ResourceGroups::SetContentPackMounts({XString("pack1")});
    // All three items compete for the head slot. PackHat and PlainHat share the resource HatTop
    // but only PackHat maps it, and LostHat maps a resource that cannot be loaded.
    Stock({Item("PackHat", "HatTop", "Heads", true, false, false, "pack1:/hats/top.bdl"),
                   Item("LostHat", "NoSuchMesh", "Heads", true, false, false, "pack1:/hats/lost.bdl"),
                   Item("PlainHat", "HatTop", "Heads", true, false, false)});
    {
        HuxPtr<SkurlPoser> poser = Make();
        poser->LoadMesh("Skurl", SkurlPoserCore::kRenderPass);
        ASSERT_EQ(poser->SetAttachment("PackHat"), S_OK);
        // Pushes PackHat off the head, and the restore puts it on again. Were a mapping added at
        // each wearing without one being released, the count would read 2 here.
        ASSERT_EQ(poser->SetPersistentGadget(""), S_OK);
        poser->RestoreHeadAttachment();
        EXPECT_STREQ(poser->GetAttachmentId(0), "PackHat");
        EXPECT_EQ(manager->GetMappingCount("HatTop"), 1u) << "worn once, mapped once";
        poser->RemoveAllAttachments();
        poser->ForgetAllAttachments();
        EXPECT_EQ(manager->GetMappingCount("HatTop"), 0u) << "after the persistent gadget and back";
    }
    {
        HuxPtr<SkurlPoser> poser = Make();
        poser->LoadMesh("Skurl", SkurlPoserCore::kRenderPass);
        EXPECT_NE(poser->SetAttachment("LostHat"), S_OK) << "its resource is missing";
        // The mapping is kept even though the load failed, because the failed item still occupies
        // the slot. It must therefore be released when the next item takes that slot, not only
        // when a worn mesh is removed.
        EXPECT_EQ(manager->GetMappingCount("NoSuchMesh"), 1u);
        ASSERT_EQ(poser->SetAttachment("PlainHat"), S_OK);
        EXPECT_EQ(manager->GetMappingCount("NoSuchMesh"), 0u) << "the item that left the slot takes its mapping";
        poser->RemoveAllAttachments();
        poser->ForgetAllAttachments();
    }
}
} // namespace
} // namespace PoserTest
