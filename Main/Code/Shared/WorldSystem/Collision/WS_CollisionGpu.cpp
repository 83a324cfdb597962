/*
 * Builds the scene nodes for the collision pass, a full-screen quad whose shader takes the land
 * state and the damage surface as textures, and reads regions of the collision surface back.
 * Create makes the nodes, fills in the image, shader and shape, and hangs the shape under the
 * caller's parent last. Detach takes it off again, also on destruction. The read-back is a
 * separate class that shares no members with this one and finds its surface by name at each read.
 */
#include "WorldSystem/Collision/WS_CollisionGpu.h"

#include "WorldSystem/Collision/WS_GpuObjects.h"

#include <cstring>

#include "XCtr/HuxArray.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalTexture.h"
#include "XS/attributes/XAlphaTest.h"
#include "XS/attributes/XBlendModeGL.h"
#include "XS/attributes/XCullFace.h"
#include "XS/attributes/XDepthTest.h"
#include "XS/attributes/XSRenderStateEnums.h"
#include "XS/attributes/XZBufferWriteEnable.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSNew.h"
#include "XS/images/XImage.h"
#include "XS/images/XImageFormat.h"
#include "XS/programs/XPsProgReference.h"
#include "Xrm/instances/IXResourceInstance.h"
#include "XS/indexsets/XIndexSet.h"
#include "XS/progeometry/XPsGeoSet.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/progeometry/XPsVertexDataSet.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaderinstances/XPsShaderPrototype.h"
#include "XS/shaderinstances/XPsTextureReference.h"
#include "XS/textures/XOglTextureMap.h"

namespace
{
using WS_GpuObjects::Program;

IXSerializable* Ref(XContainer* node)
{
    return node != nullptr ? static_cast<IXSerializable*>(node) : nullptr;
}

// Turns a member pointer into the field offset the shared helper works with. The parameter type
// lets only container array fields through, so a wrong field fails to compile.
template <class Owner, class Base>
void Append(Owner* owner, HuxArrayRef<HuxContainerArray> Base::*field, XContainer* item)
{
    WS_GpuObjects::Append(owner, XFieldOffsetOf(field), item);
}

void AddTexture(XPsShaderInstance* shader, const char* parameter, XTextureMap* map)
{
    // When no reference can be made, the shader is left without this texture and the rest of the
    // setup goes on.
    if (HuxPtr<XPsTextureReference> reference = WS_GpuObjects::TextureReference(parameter, map))
        Append(shader, &XPsShaderInstance::m_textures, reference.Get());
}

// The states of a pass that overwrites every texel it draws.
void AddStates(XPsShaderInstance* shader)
{
    HuxPtr<XCullFace> cull = XSMakeByRecord<XCullFace>();
    HuxPtr<XDepthTest> depth = XSMakeByRecord<XDepthTest>();
    HuxPtr<XZBufferWriteEnable> depthWrite = XSMakeByRecord<XZBufferWriteEnable>();
    HuxPtr<XAlphaTest> alpha = XSMakeByRecord<XAlphaTest>();
    HuxPtr<XBlendModeGL> blend = XSMakeByRecord<XBlendModeGL>();
    // All five states or none: a partial set could leave the pass blending or depth testing in a
    // way nobody chose.
    if (!cull || !depth || !depthWrite || !alpha || !blend)
        return;
    cull->m_cullMode = kCullModeOff;
    depth->SetCompareFunction(kCompareFunctionAlways);
    depth->SetEnable(false);
    depthWrite->SetEnable(false);
    // The alpha test is on but compares with always, so no texel is dropped, whatever alpha the
    // shader writes.
    alpha->SetEnable(true);
    alpha->SetCompareFunction(kCompareFunctionAlways);
    // One and zero make the result source * 1 + target * 0, so the shader's output replaces the
    // old texel instead of mixing with it.
    blend->m_sourceFactor = kBlendFactorOne;
    blend->m_destFactor = kBlendFactorZero;
    // The casts give the list a single element type, which a braced list in a range loop needs.
    for (XAttribute* state : {static_cast<XAttribute*>(cull.Get()), static_cast<XAttribute*>(depth.Get()),
                              static_cast<XAttribute*>(depthWrite.Get()), static_cast<XAttribute*>(alpha.Get()),
                              static_cast<XAttribute*>(blend.Get())})
        shader->AddShaderAttribute(state);
}

// One full-screen quad.
HuxPtr<XPsGeoSet> Quad()
{
    HuxPtr<XPsGeoSet> set = XSMakeByRecord<XPsGeoSet>();
    HuxPtr<XPsVertexDataSet> positions = XSMakeByRecord<XPsVertexDataSet>();
    HuxPtr<XIndexSet> indices = XSMakeByRecord<XIndexSet>();
    if (!set || !positions || !indices)
        return {};
    // Four corners of three floats span -1 to 1 in x and y. The two triangles 0, 1, 2 and 0, 2, 3
    // share the diagonal from corner 0 to corner 2.
    static const float kCorners[12] = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0};
    static const uint16_t kIndices[6] = {0, 1, 2, 0, 2, 3};
    positions->m_psParameterName = "INvert.Position";
    positions->m_format = kGLFloat;
    positions->m_dimensions = 3;
    // The vertex data is sized in bytes, 12 floats making 48 elements of 1 byte, while the indices
    // below are sized as 6 elements of 2 bytes. Each copy has to match the size its array was
    // given.
    std::memcpy(HuxArray::Resize(positions->m_data.GetField(), sizeof(kCorners), 1, 0), kCorners, sizeof(kCorners));
    Append(set.Get(), &XPsGeoSet::m_vertexData, positions.Get());
    std::memcpy(HuxArray::Resize(indices->m_index.GetField(), 6, sizeof(uint16_t), 0), kIndices, sizeof(kIndices));
    set->m_indexSet = Ref(indices.Get());
    set->m_type = kPsGeoType_IndexedTriangles;
    set->m_primitiveCount = 2;
    return set;
}

} // namespace

WS_CollisionGpu::WS_CollisionGpu() = default;

WS_CollisionGpu::~WS_CollisionGpu()
{
    Detach();
}

// The shape doubles as the mark that creation succeeded: while it is held, a further call returns
// true and ignores both arguments. landInfo, when given, must hold kMapWidth * kMapHeight bytes;
// they are copied, so the caller need not keep them.
bool WS_CollisionGpu::Create(const uint8_t* landInfo, IXResourceInstance* parent)
{
    if (m_pShape)
        return true;
    // The land state: one byte a pixel, kept at full size, uploaded once by the renderer.
    m_pLandStateImage = XSMakeByRecord<XImage>();
    m_pLandState = XSMakeByRecord<XOglTextureMap>();
    m_pShader = XSMakeByRecord<XPsShaderInstance>();
    HuxPtr<XPsShaderPrototype> prototype = XSMakeByRecord<XPsShaderPrototype>();
    m_pGeometry = Quad();
    m_pShape = XSMakeByRecord<XPsShape>();
    if (!m_pLandStateImage || !m_pLandState || !m_pShader || !prototype || !m_pGeometry || !m_pShape)
    {
        // Without this reset a failure in another node would leave the shape set, and the next
        // call would take the half-made set for a finished one. The other members are simply
        // replaced on the next try.
        m_pShape.Reset();
        return false;
    }
    XImage* image = m_pLandStateImage.Get();
    image->m_name = kLandStateName;
    // The image stores its size in 16 bits, so neither map dimension may exceed 65535.
    image->m_width = uint16_t(WS_CollisionManager::kMapWidth);
    image->m_height = uint16_t(WS_CollisionManager::kMapHeight);
    image->m_mipLevels = 1;
    image->m_format = kImageFormat_R8;
    image->m_keepFullSize = true;
    const size_t bytes = size_t(WS_CollisionManager::kMapWidth) * WS_CollisionManager::kMapHeight;
    auto* pixels = static_cast<uint8_t*>(HuxArray::Resize(image->m_data.GetField(), uint32_t(bytes), 1, 0));
    if (pixels != nullptr)
    {
        if (landInfo != nullptr)
            std::memcpy(pixels, landInfo, bytes);
        else
            std::memset(pixels, 0, bytes);
    }
    m_pLandState->m_texture = Ref(image);
    // The bytes are states, not shades: filtering between a 0 and a 4 could give 2, which neither
    // pixel holds. Clamping keeps a lookup past one edge from reading the opposite edge.
    m_pLandState->m_minFilter = m_pLandState->m_magFilter = kFilterModeNearest;
    m_pLandState->m_addressModeS = m_pLandState->m_addressModeT = kAddressModeClamp;

    m_pShader->m_libraryName = kLibraryName;
    m_pShader->m_name = kShaderName;
    Append(prototype.Get(), &XPsShaderPrototype::m_programs,
           Program("Root.System.WSCollisionV.Vert", kPsProgType_Vert).Get());
    Append(prototype.Get(), &XPsShaderPrototype::m_programs,
           Program("Root.System.WSCollisionF.Frag", kPsProgType_Frag).Get());
    m_pShader->SetPrototype(Ref(prototype.Get()));
    AddStates(m_pShader.Get());
    // The names must match the shader's own texture parameters. The damage surface is looked up
    // here once, not on each draw.
    AddTexture(m_pShader.Get(), "sLandStateTexture", m_pLandState.Get());
    AddTexture(m_pShader.Get(), "sDRT", WS_GpuObjects::FindSurface(kDamageSurfaceName));

    m_pShape->m_name = kShapeName;
    m_pShape->m_shader = Ref(m_pShader.Get());
    m_pShape->m_geometry = Ref(m_pGeometry.Get());
    // The radius of 2 takes in the whole quad, whose corners lie about 1.41 from the centre.
    m_pShape->m_bounds = {{0.0f, 0.0f, 0.0f}, 2.0f};
    // Marked once the shape's fields are all set, so that the change covers the finished shape.
    XSMarkChanged(m_pShape.Get());

    // The parent is remembered only if it took the shape, so Detach has a parent to work on only
    // when there is something to undo. Creation counts as successful either way.
    if (WS_GpuObjects::Hang(parent, m_pShape.Get()))
        m_pParent = parent;
    return true;
}

void WS_CollisionGpu::Detach()
{
    // The shape is taken off before the parent reference is dropped, since the parent is needed to
    // find it. The nodes themselves stay with this object.
    WS_GpuObjects::Unhang(m_pParent.Get(), m_pShape.Get());
    m_pParent.Reset();
}

// out must hold columns * rows * 2 bytes. A true answer does not promise that they were written:
// without a target they stay as the caller left them, so the caller should fill them beforehand.
bool WS_CollisionDeviceReadback::Read(uint8_t* out, uint32_t column, uint32_t row, uint32_t columns, uint32_t rows)
{
    // A GPU that never finishes leaves the region dirty rather than hang the world update.
    if (!HMetalDevice::GetInstance()->WaitUntilQueueIdle(WS_CollisionManager::kReadbackTimeoutMs))
        return false;
    const auto* texture = static_cast<const HMetalTexture*>(
        WS_GpuObjects::DeviceTexture(WS_GpuObjects::FindSurface(WS_CollisionManager::kSurfaceName)));
    // No target: nothing to copy, and the region counts as read.
    if (texture == nullptr || columns == 0 || rows == 0)
        return true;
    // Rows are packed at 2 bytes a texel with no padding: a region of 64 by 16 has rows of 128
    // bytes and fills 2048 in all.
    texture->GetBytes(out, size_t(columns) * 2, HMetalRegion{column, row, columns, rows}, 0);
    return true;
}
