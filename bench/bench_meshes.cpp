// The graphical resource manager's per-frame update of 1,500 animated mesh instances (the
// whole mesh pool): each mesh has 8 shapes whose constant colours (its own copies) a looping
// clip drives, 32 bindings in all, and every tenth instance hangs as a child at a node of the
// one before it. UpdateThreaded runs one job per instance on the manager's six "AnimTP"
// workers; Update runs them one after another on the calling thread. Items per second counts
// instance updates.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"
#include "XS/actions/XSActions.h"
#include "XS/actions/filters/IXGraphSet.h"
#include "XS/actions/filters/XGraphSet.h"
#include "XS/core/XSClasses.h"
#include "XS/core/XSNew.h"
#include "XS/geometry/XTriangleSet.h"
#include "XS/nodes/XGroup.h"
#include "XS/nodes/XShape.h"
#include "XS/transforms/XTransform.h"
#include "XS/vertexsets/XConstColorSet.h"
#include "XSAnim/XAnimClipLibrary.h"
#include "XSAnim/XAnimGraphSetIds.h"
#include "XSAnim/XAnimInfo.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/XrmClasses.h"
#include "Xrm/meshes/XMeshDescriptor.h"
#include "Xrm/meshes/XMeshGraphSetIds.h"
#include "Xrm/meshes/XMeshInstance.h"

namespace
{
// Shared by Graph and Clips, which both name the shapes S0 to S7. With four colour components a
// shape, it gives the 32 bindings.
constexpr int kShapes = 8;
constexpr uint32_t kMeshes = 1500;

template <class T> HuxPtr<T> New(const char* name = nullptr)
{
    HuxPtr<T> made;
    made.Attach(XSNew<T>());
    // The test is made at compile time because m_name is looked up only for node types. With a
    // plain if, New<XTransform>() would need that member too. A name given for a type that is not
    // a node is ignored.
    if constexpr (std::is_base_of_v<XNode, T>)
    {
        if (name != nullptr)
            made->m_name = name;
    }
    return made;
}

HuxPtr<XGroup> Graph()
{
    HuxPtr<XGroup> root = New<XGroup>("Body");
    // The smart pointer returned by New is a temporary that dies at the end of this statement, so
    // m_core has to hold the transform by then.
    root->m_core = static_cast<IXSerializable*>(New<XTransform>().Get());
    // Hand is an empty group with its own transform. It is the node that Scene hangs child
    // instances on, so the two names must agree.
    HuxPtr<XGroup> hand = New<XGroup>("Hand");
    hand->m_core = static_cast<IXSerializable*>(New<XTransform>().Get());
    root->AddChild(hand.Get());
    for (int s = 0; s < kShapes; ++s)
    {
        // Eight bytes are ample for a letter, one digit and the terminator, and snprintf would cut
        // a longer name rather than overrun the buffer.
        char name[8];
        std::snprintf(name, sizeof(name), "S%d", s);
        HuxPtr<XShape> shape = New<XShape>(name);
        // Each shape gets its own geometry and colour set, so that the clip can drive every
        // shape's colour separately.
        HuxPtr<XTriangleSet> geometry = New<XTriangleSet>();
        geometry->m_colorSet = static_cast<IXSerializable*>(New<XConstColorSet>().Get());
        shape->m_geometry = static_cast<IXSerializable*>(geometry.Get());
        root->AddChild(shape.Get());
    }
    return root;
}

HuxPtr<IXAnimClipLibrary> Clips()
{
    HuxPtr<IXAnimClipLibrary> library;
    Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XAnimClipLibrary, &IID_IXAnimClipLibrary,
                                           library.ReceiveVoid());
    // The count comes first, as the loop below fills the bindings in place by index.
    library->SetBindingCount(kShapes * 4);
    for (int s = 0; s < kShapes; ++s)
    {
        char name[8];
        std::snprintf(name, sizeof(name), "S%d", s);
        // Bindings run shape by shape, four components each: component 2 of shape 3 is binding 3 *
        // 4 + 2 = 14.
        for (uint8_t c = 0; c < 4; ++c)
            *library->GetBinding(static_cast<uint32_t>(s * 4 + c)) = {name, 2, c, kAnimBinding_ColorSet};
    }
    XAnimClipRecord clip;
    clip.Name = "Pulse";
    clip.Duration = 2.0f;
    XAnimChannelList* channels = nullptr;
    // AddClip hands back a pointer to the clip's channel list, which is filled afterwards through
    // that pointer and before Finalise.
    library->AddClip(clip, &channels);
    for (size_t b = 0; b < channels->size(); ++b)
    {
        XAnimChannelRecord& channel = (*channels)[b];
        channel.Bits = kAnimChannel_MustContribute;
        // Six keys 0.4 apart lie at 0, 0.4 and so on to 2.0, which spans the clip's duration
        // exactly. The second number steps through 0, 0.5 and 1 and starts at a different place
        // for neighbouring channels: channel 1 gets 0.5, 1, 0, 0.5, 1, 0.
        for (int k = 0; k < 6; ++k)
            channel.Keys.push_back(
                {0.4f * float(k), float((b + size_t(k)) % 3) * 0.5f, 0.3f, 0.5f, 0.3f, -0.25f});
    }
    library->Finalise();
    return library;
}

// The manager with 1,500 instances of one mesh playing, made once for both benchmarks.
struct Scene
{
    XGraphicalResourceManager* manager = nullptr;
    HuxPtr<XMeshDescriptor> mesh;
    std::vector<HuxPtr<IXResourceInstance>> instances;
    // Set only on the last line of the constructor. Any early return leaves it false, and both
    // benchmarks then report an error instead of updating half a scene.
    bool ready = false;

    Scene()
    {
        // The link calls come before the startup passes, and the manager and all other objects are
        // made only after those passes have succeeded.
        XSLinkClasses(nullptr, 0);
        XSLinkActions(nullptr, 0);
        XrmLinkClasses(nullptr, 0);
        if (FAILED(HuxRunStartupPasses()))
            return;
        manager = XGraphicalResourceManager::GetInstance();
        manager->Initialise(nullptr, nullptr);
        mesh.Attach(XBaseResourceDescriptor::New<XMeshDescriptor>());
        mesh->SetResourceId("Pulser");
        HuxPtr<IXGraphSet> graphs;
        Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XGraphSet, &IID_IXGraphSet, graphs.ReceiveVoid());
        HuxPtr<XGroup> graph = Graph();
        // The graph set keeps its entries by GUID, the geometry under one and the clip library
        // under another.
        graphs->AddGraph(GUID_GeometryGraph, graph.Get(), "Pulser");
        graphs->AddGraph(GUID_AnimClipLibrary, Clips(), "Clips");
        HuxPtr<XAnimInfo> info = New<XAnimInfo>();
        // The clip's bindings are all on colour sets, so animated colour is the one kind of
        // animation announced here.
        info->m_hasAnimatedColor = true;
        mesh->SetGraphSet(graphs);
        mesh->SetAnimInfo(info);
        // LoadFrom gets no source, since the graph set and the animation info were handed over
        // just before. Initialise runs only if it succeeds.
        if (FAILED(mesh->LoadFrom(nullptr)) || FAILED(mesh->Initialise()))
            return;
        // Sized up front, because each CreateInstance writes its result straight into its slot.
        instances.resize(kMeshes);
        for (uint32_t i = 0; i < kMeshes; ++i)
        {
            if (FAILED(mesh->CreateInstance(instances[i].Receive(), nullptr, 0)))
                return;
            auto* instance = static_cast<XMeshInstance*>(instances[i].Get());
            // A grid 40 wide: the division is on integers, so instance 83 stands at x = 3, z = 2.
            instance->SetPosition({float(i % 40), 0.0f, float(i / 40)}, 0);
            // Instance 9 hangs on 8, 19 on 18 and so on, 150 children in all. The parent was made
            // one pass earlier, so it already exists.
            if (i % 10 == 9)
                instances[i - 1]->AddChild(instance, "Hand");
            // The fifth argument goes from 1.00 to 1.49 in steps of 0.01 and repeats every 50
            // instances; instance 73 gets 1.23.
            if (FAILED(instance->PlayAnimByName("Pulse", nullptr, 1, 0, 1.0f + 0.01f * float(i % 50), 0.0f,
                                                0.0f)))
                return;
        }
        ready = true;
    }
};

// Never destroyed: the instances would go back to a manager the exit may already have freed.
Scene& TheScene()
{
    static Scene* s_scene = new Scene;
    return *s_scene;
}

void BM_Meshes1500_Update(benchmark::State& state)
{
    Scene& scene = TheScene();
    if (!scene.ready)
    {
        state.SkipWithError("the scene could not be built");
        return;
    }
    // Every iteration moves the scene on by a sixtieth of a second. The scene is not rebuilt
    // between the benchmarks, so each goes on from where the last one left it.
    for (auto _ : state)
        scene.manager->Update(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * kMeshes);
}
BENCHMARK(BM_Meshes1500_Update)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_Meshes1500_UpdateThreaded6Workers(benchmark::State& state)
{
    Scene& scene = TheScene();
    if (!scene.ready)
    {
        state.SkipWithError("the scene could not be built");
        return;
    }
    for (auto _ : state)
        scene.manager->UpdateThreaded();
    state.SetItemsProcessed(state.iterations() * kMeshes);
}
// Wall-clock time is needed here because the work is done on other threads, whose processor time
// the calling thread's own clock does not include.
BENCHMARK(BM_Meshes1500_UpdateThreaded6Workers)->Unit(benchmark::kMicrosecond)->UseRealTime();
} // namespace
