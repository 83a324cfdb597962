// The mesh descriptor as bundles carry it and the game asks it: every field through a bundle,
// the curve-clip part dropped from a mesh that paper clips play alone, graph-set entries and
// stream objects of the wrong class left out, the load and initialise states, the callbacks,
// the expanded animation options, clip look-ups, and the mesh pool running out and refilling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HUX/src/XBase/RecordingObjectStream.h"
#include "HUX/src/XSAnim/paperclip/PaperClipFixture.h"
#include "HUX/src/Xrm/XrmTestSupport.h"
#include "HUX/src/Xrm/meshes/MeshFixture.h"
#include "XBase/Huxmo.h"
#include "XBase/XEventLogStream.h"
#include "XS/actions/filters/IXGraphSet.h"
#include "XS/core/XSNew.h"
#include "XSAnim/XAnimGraphSetIds.h"
#include "XSAnim/XAnimInfo.h"
#include "XSAnim/XExpandedAnimInfo.h"
#include "Xrm/XrmModule.h"
#include "Xrm/bundles/XGrmNumberedBundles.h"
#include "Xrm/meshes/XMeshGraphSetIds.h"

namespace
{
using MeshTest::MeshSpec;

// Adds nothing to the fixture and loads nothing up front; each test builds the descriptors or
// bundles it needs.
class MeshDescriptors : public MeshTest::MeshResources
{
};

// Turns the literals into strings, so that the comparison with the recorded calls goes by content
// and not by pointer.
std::vector<std::string> Calls(std::initializer_list<const char*> calls)
{
    return std::vector<std::string>(calls.begin(), calls.end());
}

TEST_F(MeshDescriptors, EveryFieldTravelsThroughABundle)
{
    MeshSpec spec;
    // Two set bits instead of the default 0, so flags lost on the way through the bundle would
    // show.
    spec.flags = XMeshDescriptor::kFlagTintable | XMeshDescriptor::kFlagLightScope;
    XMeshDescriptor* mesh = Load({spec});
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetResourceType(), 1u);
    EXPECT_STREQ(mesh->GetTypeName(), "Mesh");
    EXPECT_STREQ(mesh->GetName(), "Walker");
    // The section comes back through a pointer; 7 is the number MakeDescriptor sets.
    EXPECT_EQ(*mesh->GetSectionId(), 7);
    EXPECT_EQ(mesh->GetMeshDescVersion(), 1u);
    EXPECT_EQ(mesh->GetFlags(), spec.flags);
    EXPECT_EQ(mesh->GetInitCallbackNameIndex(), -1);
    EXPECT_EQ(mesh->GetInitInstCallbackIndex(), -1);
    EXPECT_NE(mesh->IsLoaded(), 0u);
    ASSERT_NE(mesh->GetGraphSet(), nullptr);
    EXPECT_EQ(mesh->GetGraphSet()->CountGraphsOfType(GUID_AnimClipLibrary), 1u);
    ASSERT_NE(mesh->GetGraphRootNode(), nullptr);
    EXPECT_STREQ(XContainer::FromSerializable(mesh->GetGraphRootNode())->GetName(), "Body");
    ASSERT_NE(mesh->GetAnimInfo(), nullptr);
    EXPECT_TRUE(mesh->GetAnimInfo()->m_hasAnimatedColor);
    // The spec asks for neither expanded options nor paper clips, and both must come back as null,
    // not as empty objects.
    EXPECT_EQ(mesh->GetExpandedAnimInfo(), nullptr);
    EXPECT_EQ(mesh->GetPaperClipLibrary(), nullptr);
    HuxPtr<IXAnimClipLibrary> clips;
    // The getter hands over a reference, which Attach takes so that it is released at the end of
    // the test.
    clips.Attach(mesh->GetAnimClipLibrary());
    ASSERT_NE(clips, nullptr);
    EXPECT_EQ(clips->GetHeader()->ClipCount, 2u);
}

// A plain TEST: a descriptor can be created by class id without the manager being set up.
TEST(MeshDescriptorClass, ByClassIdAnEmptyDescriptorCountedWhileItLives)
{
    // The count is compared with this starting value, so descriptors alive elsewhere do not
    // matter.
    const uint32_t live = XMeshDescriptor::GetLiveCount();
    HuxPtr<IXBaseResourceDescriptor> made;
    ASSERT_EQ(Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XMeshDescriptor, &IID_IXBaseResourceDescriptor,
                                                     made.ReceiveVoid()),
              S_OK);
    // Checked with ASSERT because the cast below relies on the class.
    ASSERT_EQ(made->GetClass(), XMeshDescriptor::GetStaticClass());
    auto* mesh = static_cast<XMeshDescriptor*>(made.Get());
    EXPECT_EQ(XMeshDescriptor::GetLiveCount(), live + 1);
    // The base part and the mesh part carry separate version numbers, 2 and 1.
    EXPECT_EQ(mesh->GetBaseDescVersion(), 2u);
    EXPECT_EQ(mesh->GetMeshDescVersion(), 1u);
    EXPECT_EQ(mesh->GetInitCallbackNameIndex(), -1);
    EXPECT_EQ(mesh->GetInitInstCallbackIndex(), -1);
    EXPECT_EQ(mesh->GetGraphSet(), nullptr);
    EXPECT_EQ(mesh->GetGraphRootNode(), nullptr);
    EXPECT_EQ(mesh->GetResourceType(), 1u);
    EXPECT_STREQ(mesh->GetTypeName(), "Mesh");
    // Nothing to play: no clip is found and the index stays.
    uint32_t index = 9;
    EXPECT_EQ(mesh->FindAnimIndex("Wave", &index), E_FAIL);
    EXPECT_EQ(index, 9u);
    made.Reset();
    EXPECT_EQ(XMeshDescriptor::GetLiveCount(), live);
}

// The status is written into the paper library, and stripped says whether the curve-clip part
// should be gone after writing. The name becomes the suffix of the test's name.
struct StripCase
{
    const char* name;
    uint32_t status;
    bool stripped;
};

// Takes WithParamInterface and not TestWithParam, because MeshDescriptors already derives from the
// gtest Test class.
class MeshDescriptorStrip : public MeshDescriptors, public ::testing::WithParamInterface<StripCase>
{
};

TEST_P(MeshDescriptorStrip, AMeshPlayedByPaperClipsAloneIsWrittenWithoutItsCurveClips)
{
    MeshSpec spec;
    spec.paper = PaperTest::MakeLibrary();
    // The descriptor holds this same library object, so the status has to be set before the
    // descriptor is loaded and written.
    spec.paper->m_status = GetParam().status;
    HuxPtr<XMeshDescriptor> mesh = MeshTest::MakeDescriptor(spec);
    ASSERT_EQ(mesh->Load(), S_OK);
    ASSERT_EQ(mesh->Initialise(), S_OK);
    ASSERT_EQ(mesh->GetPaperClipLibrary(), spec.paper.Get());

    HuxTest::RecordingObjectOutputStream out;
    // Writing changes the descriptor itself: the getters further down show the clip entry, the
    // root node and the options gone from the object in memory, not just from the stream.
    ASSERT_EQ(mesh->Write(&out), S_OK);
    // The calls are the same in all three cases. A stripped part is written as a null object in
    // its usual place, so the order of the fields does not depend on the library's status.
    EXPECT_EQ(out.calls,
              Calls({"WriteUint32(BaseDescVersion)", "WriteString(ResourceId)", "WriteUint8(SectionId)",
                     "WriteUint64(CreationTime)", "WriteUint32(MeshDescVersion)", "WriteObject(GraphSet)",
                     "WriteUint16(Flags)", "WriteInt8(SceneIndex)", "WriteInt32(InitCallbackNameIndex)",
                     "WriteInt32(InitInstCallbackIndex)", "WriteObject(AnimInfo)",
                     "WriteObject(ExpandedAnimInfo)", "WriteObject(GraphRootNode)"}));
    // The objects follow the WriteObject calls: 0 is the graph set, 1 the plain options, 2 the
    // expanded options, 3 the root node. Entry 2 is null in every case, as the spec sets none.
    ASSERT_EQ(out.objects.size(), 4u);
    EXPECT_EQ(out.objects[0], static_cast<IXSerializable*>(mesh->GetGraphSet()));
    const bool stripped = GetParam().stripped;
    EXPECT_EQ(out.objects[1] == nullptr, stripped);
    EXPECT_EQ(out.objects[2], nullptr);
    EXPECT_EQ(out.objects[3] == nullptr, stripped);
    EXPECT_EQ(mesh->GetGraphSet()->CountGraphsOfType(GUID_AnimClipLibrary), stripped ? 0u : 1u);
    EXPECT_EQ(mesh->GetGraphRootNode() == nullptr, stripped);
    EXPECT_EQ(mesh->GetAnimInfo() == nullptr, stripped);
    // The paper clips and the node graph's entry stay.
    EXPECT_EQ(mesh->GetGraphSet()->CountGraphsOfType(GUID_PaperClipLibrary), 1u);
    EXPECT_EQ(mesh->GetGraphSet()->CountGraphsOfType(GUID_GeometryGraph), 1u);
}

// Only the complete status strips. A library with just its nodes complete keeps the curve clips,
// as does an invalid one.
INSTANTIATE_TEST_SUITE_P(Cases, MeshDescriptorStrip,
                         ::testing::Values(StripCase{"Complete", kPaperLib_Complete, true},
                                           StripCase{"NodesComplete", kPaperLib_NodesComplete, false},
                                           StripCase{"Invalid", kPaperLib_Invalid, false}),
                         [](const ::testing::TestParamInfo<StripCase>& info)
                         { return std::string(info.param.name); });

TEST_F(MeshDescriptors, GraphsAndObjectsOfTheWrongClassAreLeftOut)
{
    // A graph-set entry of the paper-clip id that holds another class.
    MeshSpec spec;
    HuxPtr<XMeshDescriptor> mesh = MeshTest::MakeDescriptor(spec);
    // One object is filed under two ids, and its class fits neither the paper-clip id nor the
    // plain options' id.
    HuxPtr<XExpandedAnimInfo> stranger;
    stranger.Attach(XSNew<XExpandedAnimInfo>());
    mesh->GetGraphSet()->AddGraph(GUID_PaperClipLibrary, stranger, "Paper");
    mesh->GetGraphSet()->AddGraph(GUID_AnimInfo, stranger, "Info");
    ASSERT_EQ(mesh->Load(), S_OK);
    ASSERT_EQ(mesh->Initialise(), S_OK);
    EXPECT_EQ(mesh->GetPaperClipLibrary(), nullptr);
    // LoadFrom takes the parts from the descriptor's own graph set here. It succeeds because the
    // geometry graph is there, yet the plain options set by MakeDescriptor are gone, since the
    // entry under their id is of another class.
    EXPECT_EQ(mesh->LoadFrom(nullptr), S_OK);
    EXPECT_EQ(mesh->GetAnimInfo(), nullptr);
    // The stranger is of the expanded class, but an entry counts only under its own id, so it is
    // not picked up here either.
    EXPECT_EQ(mesh->GetExpandedAnimInfo(), nullptr);

    // A stream whose "AnimInfo" object is of another class: dropped.
    HuxPtr<XMeshDescriptor> source = MeshTest::MakeDescriptor(spec);
    HuxTest::RecordingObjectOutputStream out;
    ASSERT_EQ(source->Write(&out), S_OK);
    HuxTest::RecordingObjectInputStream in(out);
    // Slot 1 is the plain options in the order of writing; the other slots stay as recorded.
    in.objects[1] = stranger;
    HuxPtr<XMeshDescriptor> read;
    read.Attach(XBaseResourceDescriptor::New<XMeshDescriptor>());
    ASSERT_EQ(read->Read(&in), S_OK);
    EXPECT_EQ(read->GetAnimInfo(), nullptr);
    // The recording streams pass object pointers along without copying, so both descriptors share
    // one graph set and one root node. One wrong object does not spoil the rest of the read.
    EXPECT_EQ(read->GetGraphSet(), source->GetGraphSet());
    EXPECT_EQ(read->GetGraphRootNode(), source->GetGraphRootNode());
    EXPECT_STREQ(read->GetName(), "Walker");
}

TEST_F(MeshDescriptors, LoadingAndInitialisingFollowTheLoadBit)
{
    HuxPtr<XMeshDescriptor> mesh = MeshTest::MakeDescriptor(MeshSpec());
    // Initialising needs the load bit, which a freshly made descriptor lacks. A second Load is
    // refused while the bit is set, and Unload clears it and lets go of the graph set, root node
    // and options.
    EXPECT_EQ(mesh->Initialise(), E_FAIL);
    EXPECT_EQ(mesh->Load(), S_OK);
    EXPECT_EQ(mesh->Load(), E_FAIL);
    EXPECT_EQ(mesh->Unload(), S_OK);
    EXPECT_EQ(mesh->IsLoaded(), 0u);
    EXPECT_EQ(mesh->GetGraphSet(), nullptr);
    EXPECT_EQ(mesh->GetGraphRootNode(), nullptr);
    EXPECT_EQ(mesh->GetAnimInfo(), nullptr);

    // From a prototype: without a node graph the descriptor is loaded but answers E_FAIL.
    HuxPtr<XMeshDescriptor> other = MeshTest::MakeDescriptor(MeshSpec());
    HuxPtr<XAnimInfo> info;
    info.Attach(XSNew<XAnimInfo>());
    other->GetGraphSet()->AddGraph(GUID_AnimInfo, info, "Info");
    // Both ways to a node graph are closed: the entry in the set here and the root pointer below.
    other->GetGraphSet()->RemoveGraphOfType(GUID_GeometryGraph, 0);
    other->SetGraphRootNode(nullptr);
    // The prototype was unloaded above and is empty, so the options found come from this
    // descriptor's own graph set. They are taken and the load bit is set even though the answer is
    // E_FAIL; a caller cannot take the failure to mean that nothing changed.
    EXPECT_EQ(other->LoadFrom(mesh), E_FAIL);
    EXPECT_NE(other->IsLoaded(), 0u);
    EXPECT_EQ(other->GetAnimInfo(), info.Get());
    EXPECT_EQ(other->GetGraphRootNode(), nullptr);
}

// Here plain says whether the descriptor has plain options at all, alpha and colour are their
// values, flag is the argument of the call and flags is the word expected from it.
struct ExpandCase
{
    const char* name;
    bool plain;
    bool alpha;
    bool colour;
    uint32_t flag;
    uint32_t flags;
};

class MeshExpandedOptions : public ::testing::TestWithParam<ExpandCase>
{
};

// Animated colour gives bit 0x1, animated alpha 0x2 and a non-zero flag 0x4. Alpha alone with flag
// 1 is 0x2 | 0x4 = 0x6.
TEST_P(MeshExpandedOptions, ThePlainOptionsBecomeBitsOfTheExpandedWord)
{
    const ExpandCase& c = GetParam();
    MeshSpec spec;
    spec.animatedColour = c.colour;
    HuxPtr<XMeshDescriptor> mesh = MeshTest::MakeDescriptor(spec);
    // Done before the options may be removed below, because the getter would then return null.
    mesh->GetAnimInfo()->m_hasAnimatedAlpha = c.alpha;
    if (!c.plain)
        mesh->SetAnimInfo(nullptr);
    mesh->EnsureExpandedAnimInfo(c.flag);
    ASSERT_NE(mesh->GetExpandedAnimInfo(), nullptr);
    EXPECT_EQ(mesh->GetExpandedAnimInfo()->m_flags, c.flags);
    // The plain options are dropped in the conversion, so the descriptor holds one form of them at
    // a time.
    EXPECT_EQ(mesh->GetAnimInfo(), nullptr);
    // A second call keeps the record and only sets or clears the word.
    XExpandedAnimInfo* kept = mesh->GetExpandedAnimInfo();
    mesh->EnsureExpandedAnimInfo(1);
    EXPECT_EQ(mesh->GetExpandedAnimInfo(), kept);
    // With the plain options gone, a second call cannot work out colour and alpha again. In the
    // "FlagZero" case the word goes from 0 to just 0x4, though both were true at first; in the
    // others it stays the same.
    EXPECT_EQ(kept->m_flags, c.flags | 0x4u);
}

INSTANTIATE_TEST_SUITE_P(Cases, MeshExpandedOptions,
                         ::testing::Values(ExpandCase{"AlphaAndColour", true, true, true, 1, 0x7},
                                           // Each boolean keeps its own bit, also alpha without colour.
                                           ExpandCase{"AlphaOnly", true, true, false, 1, 0x6},
                                           ExpandCase{"ColourOnly", true, false, true, 1, 0x5},
                                           ExpandCase{"Neither", true, false, false, 1, 0x4},
                                           // A zero flag leaves the whole word 0.
                                           ExpandCase{"FlagZero", true, true, true, 0, 0x0},
                                           ExpandCase{"NoPlainOptions", false, false, false, 1, 0x4}),
                         [](const ::testing::TestParamInfo<ExpandCase>& info)
                         { return std::string(info.param.name); });

TEST_F(MeshDescriptors, ClipsAreFoundByExactName)
{
    MeshSpec curves;
    MeshSpec paper;
    paper.name = "Cutout";
    paper.paper = PaperTest::MakeLibrary();
    MeshSpec none;
    none.name = "Still";
    none.clips = false;
    XMeshDescriptor* mesh = Load({curves, paper, none});
    // 77 is no valid index, so it shows whether a look-up wrote anything.
    uint32_t index = 77;
    EXPECT_EQ(mesh->FindAnimIndex("Wave", &index), S_OK);
    EXPECT_EQ(index, 1u);
    // Only the case of the first letter differs, and that is enough to miss. The miss writes 0 to
    // the index.
    EXPECT_EQ(mesh->FindAnimIndex("wave", &index), E_FAIL);
    EXPECT_EQ(index, 0u);

    auto* cutout = static_cast<XMeshDescriptor*>(manager->FindResource("Cutout"));
    // "Still" is a clip of the paper library here, not the mesh of that name below. The curve
    // clips of "Cutout" are only "Blink" and "Wave", so the hit comes from the paper library.
    EXPECT_EQ(cutout->FindAnimIndex("Still", &index), S_OK);
    EXPECT_EQ(index, 1u);
    index = 77;
    auto* still = static_cast<XMeshDescriptor*>(manager->FindResource("Still"));
    EXPECT_EQ(still->FindAnimIndex("Wave", &index), E_FAIL);
    // Without any library the index is left as it was, unlike after the miss in "Walker" above.
    EXPECT_EQ(index, 77u);
}

// What the game's mesh callbacks saw.
struct CallbackLog
{
    // The pointers are kept for comparison only and hold no references.
    std::vector<IXGraphSet*> graphSets;
    std::vector<IXResourceInstance*> instances;
    HRESULT initResult = S_OK;
    HRESULT instanceResult = S_OK;
};
// The callbacks are plain functions with no context argument, so what they see and what they
// answer goes through this variable. A test that uses them has to reset it first.
CallbackLog g_log;

HRESULT InitMesh(IXGraphSet* graphs)
{
    g_log.graphSets.push_back(graphs);
    return g_log.initResult;
}

HRESULT InitMeshInstance(IXResourceInstance* instance)
{
    g_log.instances.push_back(instance);
    return g_log.instanceResult;
}

TEST_F(MeshDescriptors, TheCallbacksNamedByIndexRunWithTheGraphSetAndEveryInstance)
{
    g_log = CallbackLog();
    // The descriptor names its callbacks by position in this list. "Unused" takes position 0, so
    // the indices 1 and 2 used below cannot be mixed up with a zero default.
    const std::string strings =
        XrmTest::StringTablesBundleOf({"Core"}, {"Unused", "InitMesh", "InitMeshInstance"}, {});
    ASSERT_EQ(manager->LoadStringTablesFrom("bootBundles:/BundleStrings.hux", strings.data(),
                                            static_cast<uint32_t>(strings.size())),
              S_OK);
    // Strings and callbacks must both be in place before the bundle is loaded, because loading
    // already runs the mesh callback: the log holds one graph set straight afterwards.
    ASSERT_EQ(manager->RegisterCallback("InitMesh", &InitMesh), S_OK);
    ASSERT_EQ(manager->RegisterCallback("InitMeshInstance", &InitMeshInstance), S_OK);
    MeshSpec spec;
    spec.initCallback = 1;
    spec.initInstCallback = 2;
    XMeshDescriptor* mesh = Load({spec});
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->GetInitCallback(), &InitMesh);
    ASSERT_EQ(g_log.graphSets.size(), 1u);
    EXPECT_EQ(g_log.graphSets[0], mesh->GetGraphSet());

    HuxPtr<XMeshInstance> instance = Make();
    ASSERT_EQ(g_log.instances.size(), 1u);
    EXPECT_EQ(g_log.instances[0], static_cast<IXResourceInstance*>(instance.Get()));

    // A failing callback's answer is the creation's, after the counts grew.
    g_log.instanceResult = E_INVALIDARG;
    HuxPtr<IXResourceInstance> refused;
    EXPECT_EQ(mesh->CreateInstance(refused.Receive(), "World", 0), E_INVALIDARG);
    // One instance comes from Make, the other from the creation that answered with an error. The
    // error does not take the count back.
    EXPECT_EQ(mesh->GetInstanceCount(), 2u);
    g_log.initResult = E_INVALIDARG;
    // Initialising again runs the callback again and passes its answer on.
    EXPECT_EQ(mesh->Initialise(), E_INVALIDARG);
}

TEST_F(MeshDescriptors, AnEmptyPoolRefusesAndTheRecordGivenBackIsTakenAgain)
{
    XMeshDescriptor* mesh = Load({MeshSpec()});
    const uint32_t capacity = manager->GetInstanceCapacity(kResourceType_Mesh);
    // An ASSERT, because index 700 below needs a pool larger than that.
    ASSERT_EQ(capacity, 1500u);
    const int32_t liveBefore = XGrmNumberedBundles::GetLiveCount(7);
    // Sized in advance, so each call writes its instance straight into its own slot.
    std::vector<HuxPtr<IXResourceInstance>> taken(capacity);
    for (uint32_t i = 0; i < capacity; ++i)
        ASSERT_EQ(mesh->CreateInstance(taken[i].Receive(), "World", 0), S_OK) << i;
    EXPECT_EQ(mesh->GetInstanceCount(), capacity);
    EXPECT_EQ(XGrmNumberedBundles::GetLiveCount(7), liveBefore + int32_t(capacity));
    EXPECT_EQ(manager->GetInstancesFree(kResourceType_Mesh), 0u);

    HuxPtr<IXResourceInstance> extra;
    EXPECT_EQ(mesh->CreateInstance(extra.Receive(), "World", 0), E_FAIL);
    // A refused creation leaves the caller's pointer null and the descriptor's count unchanged.
    EXPECT_EQ(extra, nullptr);
    EXPECT_EQ(mesh->GetInstanceCount(), capacity);

    // The address is kept for comparison without a reference, so the Reset gives up the last one.
    IXResourceInstance* released = taken[700];
    taken[700].Reset();
    // The record returns to the pool only with this drain. The pool was empty, so it is then the
    // only free one and the next creation has to take it.
    manager->ShutdownQueuedInstances();
    EXPECT_EQ(mesh->GetInstanceCount(), capacity - 1);
    ASSERT_EQ(mesh->CreateInstance(extra.Receive(), "World", 0), S_OK);
    EXPECT_EQ(extra.Get(), released);

    // The walk over this descriptor's live records finds every one.
    uint32_t walked = 0;
    // The loop has no step of its own: NextInstance moves the cursor on, and a negative cursor
    // ends the walk.
    for (int32_t cursor = mesh->FindFirstInstance(); cursor >= 0;)
    {
        ASSERT_NE(mesh->NextInstance(&cursor), nullptr);
        ++walked;
    }
    // 1499 instances are left in the vector and one is in extra, which makes 1500 again.
    EXPECT_EQ(walked, capacity);
    // Both holders must let go and the queue must be drained before the section's live count can
    // be back at its starting value.
    taken.clear();
    extra.Reset();
    manager->ShutdownQueuedInstances();
    EXPECT_EQ(XGrmNumberedBundles::GetLiveCount(7), liveBefore);
}
} // namespace
