/*
 * Builds the node tree, probe class and clip libraries that the animation tests run against. The
 * probe's class record and registrar are static objects, so the class is known before a test asks
 * for a node by class id. MakeScene returns one owning pointer, the root, and plain pointers into
 * the tree below it, which stay valid while the tree keeps those objects. BuildLibrary sets up
 * bindings before clips, finalises, and then checks that indexes still mean what the test gave.
 */
#include "HUX/src/XSAnim/AnimScene.h"

#include <gtest/gtest.h>

#include "HUX/src/XSAnim/AnimTestSupport.h"
#include "XBase/HuxClassDescriptor.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/Huxmo.h"
#include "XCtr/XContainerClass.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStructDescriptors.h"
#include "XS/geometry/XGeoSet.h"
#include "XS/nodes/XGroup.h"
#include "XS/nodes/XShape.h"
#include "XS/shaders/XSimpleShader.h"
#include "XS/skinning/XBone.h"
#include "XS/textures/XTexturePlacement2D.h"
#include "XS/textures/XTextureStage.h"
#include "XS/vertexsets/XConstColorSet.h"

namespace AnimTest
{
namespace
{
const CLSID CLSID_AnimProbe = {0x5E1D2C3B, 0x4A59, 0x4687, {0x91, 0xA3, 0x0B, 0x2C, 0x7D, 0x4E, 0x6F, 0x10}};

// The Vector4f descriptor, noting each write in the probe that receives it.
class RecordingDescriptor final : public XSFStructDescriptor<XVector4f, RecordingDescriptor>
{
public:
    using XSFStructDescriptor::XSFStructDescriptor;
    // The field keeps the type information of an ordinary XVector4f; just the write path differs.
    static XBase::TypeInfo* Type() { return &XMath::g_XVector4fTypeInfo; }
    HRESULT SetFromFloats(XContainer* container, uint32_t mask, const float* values) override
    {
        // The base class stores the value first, so the log holds the whole vector after the
        // write, including components the mask left alone. The write is logged whatever hr says.
        const HRESULT hr = XSFStructDescriptor::SetFromFloats(container, mask, values);
        // The cast is unchecked, so this descriptor may be used for fields of AnimProbe and its
        // subclasses only.
        auto* probe = static_cast<AnimProbe*>(container);
        probe->writes.push_back({mask, probe->m_probe});
        return hr;
    }
};

HRESULT RegisterProbeFields(HuxClass* record)
{
    // The index constants are the same ones the tests put into bindings, so a field that moves
    // must move in the header too.
    static const XFieldEntry kFields[] = {
        RecordingDescriptor::Field("Probe", &AnimProbe::m_probe, kProbeField),
        XSFFloat32Descriptor::Field("Level", &AnimProbe::m_level, kLevelField),
    };
    return XContainerClass::RegisterFields(record, kFields);
}

constexpr HuxClassDescriptor kProbeDescriptor = {
    "AnimProbe", 0, sizeof(AnimProbe), &CLSID_AnimProbe, nullptr, 0, 0, 0, nullptr};
XContainerClass g_probeRecord(&kProbeDescriptor, XNode::GetStaticClass(), &XContainerFactory<AnimProbe>,
                              &RegisterProbeFields);
// Static objects in one source file are constructed in order of declaration, so the record is
// complete before the registrar receives it.
const HuxClassRegistrar g_probeRegistrar(&g_probeRecord);

// Adds the child and returns a plain pointer to it. The by-value HuxPtr gives up its reference on
// return, so from then on the parent keeps the child alive. The parent must be an XInteriorNode,
// as the cast does not check.
template <class T> T* Adopt(XContainer* parent, HuxPtr<T> child)
{
    static_cast<XInteriorNode*>(parent)->AddChild(child.Get());
    return child.Get();
}
} // namespace

XContainerClass* AnimProbe::GetStaticClass()
{
    return &g_probeRecord;
}

Scene MakeScene()
{
    Scene scene{};
    scene.root = Make<XGroup>("Root");
    scene.arm = Adopt(scene.root, Make<XBone>("Arm"));
    scene.armHand = Adopt(scene.arm, Make<XBone>("Hand"));
    HuxPtr<XShape> body = Make<XShape>("Body");
    scene.body = body;
    HuxPtr<XGeoSet> geometry = Make<XGeoSet>();
    HuxPtr<XConstColorSet> colors = Make<XConstColorSet>();
    geometry->m_colorSet = colors.Get();
    HuxPtr<XSimpleShader> shader = Make<XSimpleShader>();
    HuxPtr<XTextureStage> stage = Make<XTextureStage>();
    HuxPtr<XTexturePlacement2D> texture = Make<XTexturePlacement2D>();
    stage->m_textureGen = texture.Get();
    XContainer::AppendToArrayField(shader, XFieldOffsetOf(&XSimpleShader::m_textureStages),
                                   static_cast<IXSerializable*>(stage.Get()));
    body->m_geometry = geometry.Get();
    body->m_shader = shader.Get();
    // The local pointers release their references when the function ends. The geometry, colours
    // and texture live on through the links set above: shape to geometry to colour set, and shape
    // to shader to stage to texture.
    scene.geometry = geometry;
    scene.colors = colors;
    scene.texture = texture;
    Adopt(scene.root.Get(), body);
    scene.other = Adopt(scene.root.Get(), Make<XGroup>("Other"));
    scene.otherHand = Adopt(scene.other, Make<XBone>("Hand"));
    return scene;
}

XAnimBindingRecord Binding(const char* path, uint8_t field, uint8_t subEntry, uint16_t flags)
{
    XAnimBindingRecord binding;
    binding.NodePath = path;
    binding.Field = field;
    binding.SubEntry = subEntry;
    binding.Flags = flags;
    return binding;
}

HuxPtr<IXAnimClipLibrary> BuildLibrary(const std::vector<XAnimBindingRecord>& bindings,
                                       const std::vector<ClipDef>& clips)
{
    HuxPtr<IXAnimClipLibrary> library = MakeLibrary();
    library->SetName("Test");
    // The count must be set before the loop, which writes into existing slots. It is narrowed to
    // 16 bits, so a list may hold at most 65535 bindings.
    library->SetBindingCount(static_cast<uint16_t>(bindings.size()));
    for (size_t i = 0; i < bindings.size(); ++i)
        *library->GetBinding(static_cast<uint32_t>(i)) = bindings[i];
    for (const ClipDef& def : clips)
    {
        XAnimClipRecord clip;
        clip.Name = def.name;
        clip.Duration = def.duration;
        // AddClip hands back the channel list of the new clip, which is indexed by binding number
        // and not resized here. A curve's binding must therefore be below the binding count.
        XAnimChannelList* channels = nullptr;
        library->AddClip(clip, &channels);
        for (const CurveDef& curve : def.curves)
        {
            (*channels)[curve.binding].Bits = curve.bits;
            (*channels)[curve.binding].Keys = curve.keys;
        }
    }
    library->Finalise();
    // Finalise sorts, so a test that listed clips "b", "a" would find "a" at index 0 and fail
    // here, not later with curves on the wrong node. The checks are EXPECTs because a fatal gtest
    // assertion cannot be used in a function that returns a value.
    for (size_t i = 0; i < bindings.size(); ++i)
    {
        const XAnimBindingRecord& kept = *library->GetBinding(static_cast<uint32_t>(i));
        EXPECT_STREQ(kept.NodePath, bindings[i].NodePath) << "binding " << i;
        EXPECT_EQ(kept.Field, bindings[i].Field) << "binding " << i;
        EXPECT_EQ(kept.SubEntry, bindings[i].SubEntry) << "binding " << i;
        EXPECT_EQ(kept.Flags, bindings[i].Flags) << "binding " << i;
    }
    for (size_t j = 0; j < clips.size(); ++j)
        EXPECT_STREQ(library->GetClip(static_cast<uint32_t>(j))->Name, clips[j].name) << "clip " << j;
    return library;
}
} // namespace AnimTest
