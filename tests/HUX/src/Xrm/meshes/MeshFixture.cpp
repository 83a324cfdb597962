/*
 * Builds mesh descriptors in memory, turns them into bundle bytes and feeds those to the graphical
 * resource manager, so that tests work on meshes that went through loading. MakeDescriptor joins a
 * node graph, the clip libraries and the animation options; BundleOfMeshes serialises a list of
 * such descriptors; the fixture's Load hands the bytes to the manager and Make then takes
 * instances by resource name. The manager is a singleton shared through the fixture, so SetUp
 * initialises it and TearDown drains, unloads and lets go of it in that order.
 */
#include "HUX/src/Xrm/meshes/MeshFixture.h"

#include "HUX/src/Xrm/XrmTestSupport.h"
#include "XBase/Huxmo.h"
#include "XS/actions/filters/IXGraphSet.h"
#include "XS/actions/filters/XGraphSet.h"
#include "XS/core/XSNew.h"
#include "XS/geometry/XTriangleSet.h"
#include "XS/nodes/XConstantBuffer.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/selectors/XChildSelector.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaderinstances/XPsTextureReference.h"
#include "XS/skinning/XBone.h"
#include "XS/skinning/XSkin.h"
#include "XS/textures/XTextureMap.h"
#include "XS/transforms/XTransform.h"
#include "XS/uniforms/XUniformFloat.h"
#include "XS/uniforms/XUniformVector4f.h"
#include "XS/vertexsets/XConstColorSet.h"
#include "XSAnim/XAnimClipLibrary.h"
#include "XSAnim/XAnimGraphSetIds.h"
#include "XSAnim/XAnimInfo.h"
#include "Xrm/instances/XrmNodeSearch.h"
#include "Xrm/meshes/XMeshGraphSetIds.h"

namespace MeshTest
{
namespace
{
// Attach adopts the reference that comes with the new object, so the returned pointer is its
// owner. The name is applied only to types derived from XNode; shader instances, texture
// references and uniforms get their m_name from the callers directly.
template <class T> HuxPtr<T> New(const char* name = nullptr)
{
    HuxPtr<T> made;
    made.Attach(XSNew<T>());
    if constexpr (std::is_base_of_v<XNode, T>)
    {
        if (name != nullptr)
            made->m_name = name;
    }
    return made;
}

template <class T> HuxPtr<XGroup> GroupWith(const char* name, HuxPtr<T> core)
{
    HuxPtr<XGroup> group = New<XGroup>(name);
    group->m_core = static_cast<IXSerializable*>(core.Get());
    return group;
}

// The array is addressed by its byte offset, which lets one helper fill textures, uniforms and
// constant buffers alike. The offset must come from a member of the owner's own class.
void Append(XContainer* owner, uint32_t offset, XContainer* item)
{
    XContainer::AppendToArrayField(owner, offset, static_cast<IXSerializable*>(item));
}

// Only time and value differ between keys. With the four fixed numbers the tests expect the
// midpoint between a key of 0 and a key of 1 to be 0.5.
XAnimKey Key(float time, float value)
{
    return {time, value, 1.0f, 0.0f, 1.0f, 0.0f};
}
} // namespace

// The returned group owns the whole tree. Attach points come before "Skin" and fade shapes after
// it, so the index of a later child depends on both lists; look nodes up by name instead.
HuxPtr<XGroup> MakeGraph(const std::vector<const char*>& attachPoints,
                         const std::vector<const char*>& fadeShapes)
{
    HuxPtr<XTransform> bodyTransform = New<XTransform>();
    // Together with the hand's (2, 0, 0) below, the translations lie on different axes, so their
    // sum (2, 1, 0) can be told from either one alone.
    bodyTransform->SetTranslate({0.0f, 1.0f, 0.0f});
    HuxPtr<XGroup> body = GroupWith("Body", bodyTransform);

    HuxPtr<XTransform> handTransform = New<XTransform>();
    handTransform->SetTranslate({2.0f, 0.0f, 0.0f});
    body->AddChild(GroupWith("Hand", handTransform));
    for (const char* point : attachPoints)
        body->AddChild(GroupWith(point, New<XTransform>()));

    HuxPtr<XPsShape> skin = New<XPsShape>("Skin");
    HuxPtr<XTriangleSet> geometry = New<XTriangleSet>();
    // This colour set is the target of the clips: MakeClips binds to its field 2 under "Skin", and
    // the animation tests cast along the same shape, geometry and colour set chain. A change of
    // name or type here has to be made there too.
    geometry->m_colorSet = static_cast<IXSerializable*>(New<XConstColorSet>().Get());
    skin->m_geometry = static_cast<IXSerializable*>(geometry.Get());
    HuxPtr<XPsShaderInstance> paint = New<XPsShaderInstance>();
    paint->m_name = "Paint";
    HuxPtr<XPsTextureReference> diffuse = New<XPsTextureReference>();
    diffuse->m_psParameterName = "Diffuse";
    diffuse->m_textureMap = static_cast<IXSerializable*>(New<XTextureMap>().Get());
    Append(paint, XFieldOffsetOf(&XPsShaderInstance::m_textures), diffuse);
    skin->m_shader = static_cast<IXSerializable*>(paint.Get());
    Append(skin, XFieldOffsetOf(&XPsShape::m_uniforms), New<XUniformFloat>());
    body->AddChild(skin);
    for (const char* name : fadeShapes)
    {
        HuxPtr<XPsShape> shape = New<XPsShape>(name);
        HuxPtr<XTriangleSet> triangles = New<XTriangleSet>();
        triangles->m_colorSet = static_cast<IXSerializable*>(New<XConstColorSet>().Get());
        shape->m_geometry = static_cast<IXSerializable*>(triangles.Get());
        HuxPtr<XPsShaderInstance> shader = New<XPsShaderInstance>();
        // Shape and shader instance share one name here, unlike "Skin" and its "Paint".
        shader->m_name = name;
        HuxPtr<XConstantBuffer> buffer = New<XConstantBuffer>();
        HuxPtr<XUniformVector4f> fade = New<XUniformVector4f>();
        fade->m_name = "BuildingfadeColor";
        Append(buffer, XFieldOffsetOf(&XConstantBuffer::m_uniforms), fade);
        Append(shader, XFieldOffsetOf(&XPsShaderInstance::m_constantBuffers), buffer);
        shape->m_shader = static_cast<IXSerializable*>(shader.Get());
        body->AddChild(shape);
    }

    body->AddChild(GroupWith("Choice", New<XChildSelector>()));
    body->AddChild(GroupWith("$Manual", New<XChildSelector>()));
    HuxPtr<XSkin> skeleton = New<XSkin>("Skeleton");
    skeleton->AddChild(New<XBone>("Arm"));
    body->AddChild(skeleton);
    return body;
}

namespace
{
// Every shape gets the same node name, so only the shader instance's name tells them apart. A
// material listed twice gives two shapes with a shader instance each.
void AddTintedShapes(XGroup* body, const std::vector<const char*>& materials)
{
    for (const char* name : materials)
    {
        HuxPtr<XPsShape> shape = New<XPsShape>("Tinted");
        HuxPtr<XTriangleSet> triangles = New<XTriangleSet>();
        triangles->m_colorSet = static_cast<IXSerializable*>(New<XConstColorSet>().Get());
        shape->m_geometry = static_cast<IXSerializable*>(triangles.Get());
        HuxPtr<XPsShaderInstance> shader = New<XPsShaderInstance>();
        shader->m_name = name;
        HuxPtr<XConstantBuffer> buffer = New<XConstantBuffer>();
        HuxPtr<XUniformVector4f> tint = New<XUniformVector4f>();
        tint->m_name = "TintColor";
        Append(buffer, XFieldOffsetOf(&XConstantBuffer::m_uniforms), tint);
        Append(shader, XFieldOffsetOf(&XPsShaderInstance::m_constantBuffers), buffer);
        shape->m_shader = static_cast<IXSerializable*>(shader.Get());
        body->AddChild(shape);
    }
}
} // namespace

// Each clip has two keys, 0 at its start and 1 at its end, so the driven component shows how far
// the clip has run: 0.25 s into the 0.5 s "Blink" is 0.5.
HuxPtr<IXAnimClipLibrary> MakeClips(const std::vector<std::pair<const char*, float>>& clipList)
{
    HuxPtr<IXAnimClipLibrary> library;
    Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XAnimClipLibrary, &IID_IXAnimClipLibrary,
                                           library.ReceiveVoid());
    library->SetName("WalkerClips");
    library->SetBindingCount(2);
    // The colour of Skin's geometry ("Color" is field 2 of a constant colour set): red, green.
    for (uint8_t c = 0; c < 2; ++c)
        *library->GetBinding(c) = {"Skin", 2, c, kAnimBinding_ColorSet};
    struct Def
    {
        const char* name;
        float duration;
        uint16_t binding;
    };
    std::vector<Def> defs = {Def{"Blink", 0.5f, 0}, Def{"Wave", 1.0f, 1}};
    if (!clipList.empty())
    {
        // The defaults go completely, so index 0 is the first clip of the list and no longer
        // "Blink".
        defs.clear();
        for (const auto& [name, duration] : clipList)
            defs.push_back(Def{name, duration, 0});
    }
    for (const Def& def : defs)
    {
        XAnimClipRecord clip;
        clip.Name = def.name;
        clip.Duration = def.duration;
        XAnimChannelList* channels = nullptr;
        // AddClip hands back the channel list to fill, indexed by binding. Only the clip's own
        // channel gets keys, and all keys are in place before Finalise.
        library->AddClip(clip, &channels);
        (*channels)[def.binding].Bits = kAnimChannel_MustContribute;
        (*channels)[def.binding].Keys = {Key(0.0f, 0.0f), Key(def.duration, 1.0f)};
    }
    library->Finalise();
    return library;
}

// One graph serves twice, as the geometry entry of the graph set and as the root node. The paper
// library is the spec's own object, so a test can compare pointers.
HuxPtr<XMeshDescriptor> MakeDescriptor(const MeshSpec& spec)
{
    HuxPtr<XMeshDescriptor> mesh;
    mesh.Attach(XBaseResourceDescriptor::New<XMeshDescriptor>());
    mesh->SetResourceId(spec.name);
    // The pool test counts live instances under this same number, so the two must change together.
    mesh->SetSectionId(7);
    mesh->SetFlags(spec.flags);
    mesh->SetCallbackIndices(spec.initCallback, spec.initInstCallback);
    HuxPtr<IXGraphSet> graphs;
    Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XGraphSet, &IID_IXGraphSet, graphs.ReceiveVoid());
    HuxPtr<XGroup> graph = spec.graph;
    // A supplied graph replaces only the nodes. The clips are still added and still name "Skin",
    // whether or not that graph has such a node.
    if (!graph)
    {
        graph = MakeGraph(spec.attachPoints, spec.fadeShapes);
        AddTintedShapes(graph, spec.tintMaterials);
    }
    graphs->AddGraph(GUID_GeometryGraph, graph, "Walker");
    if (spec.clips)
        graphs->AddGraph(GUID_AnimClipLibrary, MakeClips(spec.clipList), "Clips");
    if (spec.paper != nullptr)
        graphs->AddGraph(GUID_PaperClipLibrary, spec.paper, "Paper");
    HuxPtr<XAnimInfo> info = New<XAnimInfo>();
    info->m_hasAnimatedColor = spec.animatedColour;
    mesh->SetGraphSet(graphs);
    mesh->SetGraphRootNode(graph);
    mesh->SetAnimInfo(info);
    return mesh;
}

// The result is a plain pointer into the graph and holds no reference, so the root must outlive
// its use.
XContainer* Find(XContainer* root, const char* path)
{
    return XrmSearchNode(XrmMakeSearchAction(), root, path);
}

void MeshResources::SetUp()
{
    manager = XGraphicalResourceManager::GetInstance();
    // Initialised, the manager runs the instances' updates.
    ASSERT_EQ(manager->Initialise(nullptr, nullptr), S_OK);
    // These are the layers that instances can be asked for in the tests; Make defaults to the
    // first.
    script = XrmTest::MakeSceneScript({"World", "Front"});
    manager->SetSceneScript(script);
}

void MeshResources::TearDown()
{
    // Released instances wait in a queue. Without this drain their records would still be missing
    // from the free count checked next.
    manager->ShutdownQueuedInstances();
    // Catches a test that keeps an instance beyond its body. It is an EXPECT so that the clean-up
    // below still runs after a failure.
    EXPECT_EQ(manager->GetInstancesFree(kResourceType_Mesh),
              manager->GetInstanceCapacity(kResourceType_Mesh));
    manager->UnloadBundle(kBundle);
    manager->SetSceneScript(nullptr);
    script.Reset();
    // The plain pointer is cleared first because the singleton may be gone after the release.
    manager = nullptr;
    Huxmo::GetInstance()->ReleaseSingletonIfUnused(&CLSID_XGraphicalResourceManager);
}

std::string BundleOfMeshes(const std::vector<MeshSpec>& specs)
{
    // Owns the descriptors while the second vector, which holds plain pointers, is serialised.
    std::vector<HuxPtr<XMeshDescriptor>> made;
    std::vector<IXBaseResourceDescriptor*> descriptors;
    for (const MeshSpec& spec : specs)
    {
        made.push_back(MakeDescriptor(spec));
        descriptors.push_back(made.back());
    }
    return XrmTest::BundleOf(descriptors);
}

// The list must not be empty, since its first name is looked up. The checks are EXPECTs because
// ASSERT needs a function returning void; a missing resource or one of another class gives null.
XMeshDescriptor* MeshResources::Load(const std::vector<MeshSpec>& specs)
{
    const std::string bytes = BundleOfMeshes(specs);
    EXPECT_EQ(manager->LoadBundle(kBundle, bytes.data(), static_cast<uint32_t>(bytes.size())), S_OK);
    IXBaseResourceDescriptor* found = manager->FindResource(specs.front().name);
    EXPECT_NE(found, nullptr);
    return found != nullptr && found->GetClass() == XMeshDescriptor::GetStaticClass()
               ? static_cast<XMeshDescriptor*>(found)
               : nullptr;
}

// The cast is unchecked, so the name must belong to a mesh. The local pointer drops its own
// reference on return, and a failed query gives null.
HuxPtr<XMeshInstance> MeshResources::Make(const char* name, const char* layers)
{
    HuxPtr<IXResourceInstance> instance;
    EXPECT_EQ(manager->QueryResource(name, instance.Receive(), layers, 0), S_OK);
    return HuxPtr<XMeshInstance>(static_cast<XMeshInstance*>(instance.Get()));
}
} // namespace MeshTest
