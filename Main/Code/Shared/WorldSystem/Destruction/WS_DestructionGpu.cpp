// The destruction manager's GPU side: the occluder and damage passes, the damage camera, the
// damage geometry set with its shader and shape, the theme's rim and occluder textures, and the
// hand-over of queued requests into the set's arrays.
#include <cstring>

#include "WorldSystem/Collision/WS_CollisionManager.h"
#include "WorldSystem/Collision/WS_GpuObjects.h"
#include "WorldSystem/Destruction/WS_DestructionManager.h"
#include "XCtr/XContainer.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/scenescript/SceneLayer.h"
#include "XRender/scenescript/ScenePass.h"
#include "XRender/scenescript/SceneScript.h"
#include "XS/core/XSChangedFlag.h"
#include "XS/core/XSNew.h"
#include "XS/actions/camera/XCamera.h"
#include "XS/gamegeometry/XDamageGeomSet.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/programs/XPsProgReference.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaderinstances/XPsShaderPrototype.h"
#include "XS/shaderinstances/XPsTextureReference.h"
#include "XS/textures/XTextureMap.h"
#include "XS/uniforms/XUniformInstance.h"
#include "XS/uniforms/XUniformWorldViewProjectionMatrix.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/instances/IXResourceInstance.h"

namespace
{
XTextureMap* LendBitmap(const char* name)
{
    XGraphicalResourceManager* resources = XGraphicalResourceManager::PeekInstance();
    return resources != nullptr ? resources->LendBitmapTextureMap(name) : nullptr;
}

// One lookup for the whole program, not one per manager. LoadThemeTextures adopts what it returns,
// so a replacement must hand over a reference that the caller may release.
WS_DestructionManager::TextureLookup s_lookup = &LendBitmap;

using WS_GpuObjects::DeviceTexture;
using WS_GpuObjects::Program;
using WS_GpuObjects::TextureReference;

// Base is deduced apart from Owner because a pointer to an inherited array field has the type of
// the class that declares it, which need not be the class of the object passed in.
template <class Owner, class Base>
void Append(Owner* owner, HuxArrayRef<HuxContainerArray> Base::*field, XContainer* item)
{
    WS_GpuObjects::Append(owner, XFieldOffsetOf(field), item);
}

IXSerializable* Ref(XContainer* node)
{
    return node != nullptr ? static_cast<IXSerializable*>(node) : nullptr;
}

// A taken map reference kept by the pointer.
HuxPtr<XTextureMap> Adopt(XTextureMap* lent)
{
    HuxPtr<XTextureMap> kept;
    kept.Attach(lent);
    return kept;
}
} // namespace

void WS_DestructionManager::SetTextureLookup(TextureLookup lookup)
{
    // Null puts the default lookup back, so s_lookup can be called without a test.
    s_lookup = lookup != nullptr ? lookup : &LendBitmap;
}

XTextureMap* WS_DestructionManager::LookUpTexture(const char* name)
{
    return s_lookup(name);
}

// Returns true at once when already initialised, whatever sizes are asked for then. m_initialised
// is set only near the end, so a call that failed for want of the occluder pass or of memory can
// be made again. A missing damage pass or damage resource does not make it fail.
bool WS_DestructionManager::Init(uint32_t explosions, uint32_t shapes, uint32_t girders)
{
    if (m_initialised != 0)
        return true;
    SceneScript* script = WS_GpuObjects::CurrentScript();
    ScenePass* occluders = script != nullptr ? script->FindPass(kOccluderPassName) : nullptr;
    if (occluders == nullptr)
        return false;
    // The occluder surface is drawn into before the pass's first frame would make it.
    if (occluders->GetRenderTarget() == nullptr && occluders->GetCanvasIndex() >= 0)
        if (XMetalRenderManager* renderer = XMetalRenderManager::GetInstance())
            renderer->PrepareCanvas(occluders);
    // The queue has room for explosions and shapes together, as one item orders each record. With
    // 100 explosions and 50 shapes the queue gets 160 items, the explosion pool 110 and the shape
    // pool 60. The chain stops at the first pool that can't be allocated.
    const bool pools = m_queue.Allocate(explosions + shapes + 10) && m_explosions.Allocate(explosions + 10) &&
                       m_shapes.Allocate(shapes + 10) && m_girders.Allocate(girders + 10);
    if (!pools)
        return false;
    m_hits.clear();
    m_hits.reserve(size_t(explosions) + shapes);
    // Its instance joins the damage pass's shared layer "Damage", which the pass draws.
    if (!m_pDamageResource)
        if (XGraphicalResourceManager* resources = XGraphicalResourceManager::PeekInstance())
        {
            HuxPtr<IXResourceInstance> made;
            if (SUCCEEDED(resources->QueryResource(kDamageLayerName, made.Receive(), kDamageLayerName, 0)) && made)
                m_pDamageResource = made;
        }
    SetUpDamagePass();
    m_initialised = 1;
    m_landIndestructible = 0;
    // Starts the three steps of RunCountdown, which clear the damage surface and have the whole
    // collision map rendered again.
    m_countdown = 3;
    ResetDirtyRect();
    ZeroSubmissions();
    return true;
}

// The pass and the layer belong to the render manager's scene script, which a stopped game takes
// down and the next one makes anew while this manager lives on: both are found in the script in
// use each time, never kept.
ScenePass* WS_DestructionManager::DamagePass() const
{
    SceneScript* script = WS_GpuObjects::CurrentScript();
    return script != nullptr ? script->FindPass(kDamagePassName) : nullptr;
}

// Serves both Init and RunCountdown, so it must bear being run again: the camera is made once and
// refitted to the viewport of the pass now in use. Without the pass nothing changes.
void WS_DestructionManager::SetUpDamagePass()
{
    SceneScript* script = WS_GpuObjects::CurrentScript();
    ScenePass* pass = script != nullptr ? script->FindPass(kDamagePassName) : nullptr;
    if (pass == nullptr)
        return;
    // The layer is looked for under two names, and the pass still gets its camera when neither is
    // found.
    SceneLayer* layer = script->FindLayer(kDamageLayerName);
    if (layer == nullptr)
        layer = script->FindLayer("DamagePass:Damage");
    // The world's origin in the middle of the surface, one world unit a surface pixel.
    if (!WS_GpuObjects::FitCamera(&m_pCamera, pass->GetViewport()))
        return;
    // RunCountdown compares the pass's camera with m_pCamera to tell whether this set-up was done
    // for the current script, so the pass must be given this very object.
    pass->SetCamera(m_pCamera.Get());
    if (layer != nullptr)
        layer->SetCamera(m_pCamera.Get());
}

// Builds the shader, geometry set and shape as a whole or not at all: when an object or a
// submission array can't be made, ReleaseGpuObjects drops what was built so far. That call lets go
// of the camera and the damage resource too.
void WS_DestructionManager::CreateDamageGeometry(IXResourceInstance* parent)
{
    m_pShader = XSMakeByRecord<XPsShaderInstance>();
    HuxPtr<XPsShaderPrototype> prototype = XSMakeByRecord<XPsShaderPrototype>();
    m_pGeometrySet = XSMakeByRecord<XDamageGeomSet>();
    m_pShape = XSMakeByRecord<XPsShape>();
    HuxPtr<XUniformWorldViewProjectionMatrix> matrix = XSMakeByRecord<XUniformWorldViewProjectionMatrix>();
    HuxPtr<XUniformInstance> bound = XSMakeByRecord<XUniformInstance>();
    if (!m_pShader || !prototype || !m_pGeometrySet || !m_pShape || !matrix || !bound)
    {
        ReleaseGpuObjects();
        return;
    }
    m_pShader->m_libraryName = "WSDamage";
    m_pShader->m_name = "Damage";
    m_pShader->m_version = 0.0f;
    m_pShader->SetTransparencyKind(0);
    // The program is held only by a temporary here; the array's own reference keeps it alive after
    // the statement.
    Append(prototype.Get(), &XPsShaderPrototype::m_programs,
           Program("Root.System.WSDamageV.Vert", kPsProgType_Vert).Get());
    Append(prototype.Get(), &XPsShaderPrototype::m_programs,
           Program("Root.System.WSDamageF.Frag", kPsProgType_Frag).Get());
    m_pShader->SetPrototype(Ref(prototype.Get()));
    XSMarkChanged(m_pShader.Get());

    XDamageGeomSet* set = m_pGeometrySet.Get();
    set->FreeRuntimeBuffers();
    // These capacities are the limits FrameHasRoom tests against, and Submit writes into the
    // arrays without a test of its own.
    const bool arrays = set->m_submissionQueue.Allocate(kExplosions + kShapes) &&
                        set->m_submissionQueueBLAST.Allocate(kExplosions) &&
                        set->m_submissionQueueOMG.Allocate(kShapes) && set->m_submissionQueueGIRDER.Allocate(kGirders);
    if (!arrays)
    {
        ReleaseGpuObjects();
        return;
    }
    // Without an initialised device the rest of the geometry is still built, just with no uniform
    // ring created here.
    HMetalDevice* device = HMetalDevice::GetInstance();
    if (device->IsInitialised())
        set->m_uniformRing = device->CreateBuffer(nullptr, kUniformRingBytes, 0);
    set->m_worldSize[0] = kWorldWidth;
    set->m_worldSize[1] = kWorldHeight;

    matrix->m_name = "ModelViewProj";
    bound->SetContents(matrix.Get());
    Append(m_pShader.Get(), &XPsShaderInstance::m_uniforms, bound.Get());

    m_pShape->m_name = "XDamageShape";
    m_pShape->m_shader = Ref(m_pShader.Get());
    m_pShape->m_geometry = Ref(set);
    m_pShape->m_bounds = {{0.0f, 0.0f, 0.0f}, 8192.0f};
    // The parent is remembered only if the shape really hangs there. Otherwise m_pParentLayer
    // keeps its former value, and with a null parent Unhang does nothing.
    if (WS_GpuObjects::Hang(parent, m_pShape.Get()))
        m_pParentLayer = parent;
    ZeroSubmissions();
    // The new set has been handed nothing yet, so the queue is flagged as pending, just as adding
    // an item would flag it.
    m_queue.pending = 1;
}

// The shape is unhung first because that needs both the parent and the shape pointer. The set's
// buffers are freed explicitly before its pointer is dropped, so they go even if something else
// still refers to the set. Null members are tolerated, which lets a half-finished
// CreateDamageGeometry call this. Pools and theme textures stay.
void WS_DestructionManager::ReleaseGpuObjects()
{
    WS_GpuObjects::Unhang(m_pParentLayer.Get(), m_pShape.Get());
    m_pParentLayer.Reset();
    m_pShape.Reset();
    if (m_pGeometrySet)
        m_pGeometrySet->FreeRuntimeBuffers();
    m_pGeometrySet.Reset();
    m_pShader.Reset();
    m_pCamera.Reset();
    m_pDamageResource.Reset();
}

void WS_DestructionManager::ReleaseThemeTextures()
{
    m_pOccluderReference.Reset();
    m_pOccluders.Reset();
    for (uint32_t i = 0; i < kRimTextures; ++i)
    {
        m_pRimReferences[i].Reset();
        m_pRims[i].Reset();
    }
}

// Lets go of the previous theme first, so a texture the new theme lacks ends up null and not left
// over from the old one. A missing texture is no failure: the result is true, and Submit then
// passes a null device texture.
bool WS_DestructionManager::LoadThemeTextures()
{
    ReleaseThemeTextures();
    for (uint32_t i = 0; i < kRimTextures; ++i)
    {
        // The digit is made from the index, so i = 0 asks for "DamageRim1" and i = 1 for
        // "DamageRim2". A single character holds it, which limits the scheme to nine textures.
        const char name[] = {'D', 'a', 'm', 'a', 'g', 'e', 'R', 'i', 'm', char('1' + i), '\0'};
        m_pRims[i] = Adopt(s_lookup(name));
        if (m_pRims[i])
            m_pRimReferences[i] = TextureReference("sRim", m_pRims[i].Get());
    }
    m_pOccluders = Adopt(s_lookup("DamageOMG_Occluders"));
    if (m_pOccluders)
    {
        m_pOccluders->m_addressModeS = m_pOccluders->m_addressModeT = kAddressModeClamp;
        m_pOccluderReference = TextureReference("sDamageOMG_Occluders", m_pOccluders.Get());
    }
    return true;
}

// Only the counts and the ring offset go back to 0; the array contents stay and are overwritten by
// later submissions. FrameHasRoom works from these counts, so this also gives the frame its full
// budget back.
void WS_DestructionManager::ZeroSubmissions()
{
    if (XDamageGeomSet* set = m_pGeometrySet.Get())
    {
        set->m_submissionQueueCount = 0;
        set->m_submissionQueueCountOMG = 0;
        set->m_submissionQueueCountBLAST = 0;
        set->m_submissionQueueCountGIRDER = 0;
        set->m_uniformRingOffset = 0;
    }
}

// To be asked before each Submit, with the kind of the item about to go: it checks the geometry
// set, the common list, the uniform blocks and the kind's own array.
bool WS_DestructionManager::FrameHasRoom(int32_t kind) const
{
    const XDamageGeomSet* set = m_pGeometrySet.Get();
    if (set == nullptr)
        return false;
    // Each item takes a block in the damage pass, a damage shape another in the occluder pass.
    const uint32_t blocks = kUniformRingBytes / kBlockBytes;
    // Shapes are counted in both terms, which gives them their two blocks. After three blasts and
    // two shapes the counts are 5 and 2, so 7 blocks are used, and another shape fits only if
    // there are at least 9.
    const uint32_t used = set->m_submissionQueueCount + set->m_submissionQueueCountOMG;
    const uint32_t needed = kind == kWSDamage_OMG ? 2u : 1u;
    if (set->m_submissionQueueCount >= set->m_submissionQueue.GetCount() || used + needed > blocks)
        return false;
    switch (kind)
    {
    case kWSDamage_Blast:
        return set->m_submissionQueueCountBLAST < set->m_submissionQueueBLAST.GetCount();
    case kWSDamage_OMG:
        return set->m_submissionQueueCountOMG < set->m_submissionQueueOMG.GetCount();
    case kWSDamage_Girder:
        return set->m_submissionQueueCountGIRDER < set->m_submissionQueueGIRDER.GetCount();
    default:
        return true;
    }
}

// Needs a FrameHasRoom that returned true for this kind, as neither the set nor an array bound is
// tested here. The item's kind alone decides how its untyped record is read, so the two must
// agree.
void WS_DestructionManager::Submit(const WS_DamageQueueItem& item)
{
    XDamageGeomSet* set = m_pGeometrySet.Get();
    uint32_t index = 0;
    uint32_t kind = 0;
    switch (item.kind)
    {
    case kWSDamage_Blast:
        index = set->m_submissionQueueCountBLAST++;
        set->m_submissionQueueBLAST.GetData()[index] = static_cast<const WS_ExplosionRecord*>(item.record)->gpu;
        kind = XDamageSubmission::kExplosion;
        break;
    case kWSDamage_OMG:
        index = set->m_submissionQueueCountOMG++;
        std::memcpy(&set->m_submissionQueueOMG.GetData()[index],
                    &static_cast<const WS_DamageShapeRecord*>(item.record)->shape, sizeof(WS_DamageShape));
        kind = XDamageSubmission::kDamageShape;
        break;
    case kWSDamage_Girder:
    {
        const WS_GirderData& g = static_cast<const WS_GirderRecord*>(item.record)->girder;
        index = set->m_submissionQueueCountGIRDER++;
        // The set takes the half sizes first, then the position and angle, unlike the order in
        // WS_GirderData. Tint, type and state are not handed over.
        set->m_submissionQueueGIRDER.GetData()[index] = {g.halfLength, g.halfWidth, g.x, g.y, g.z, g.angleDegrees};
        kind = XDamageSubmission::kGirder;
        break;
    }
    // Leaves before the common list is touched, so an item of another kind uses up no room.
    default:
        return;
    }
    // The common list keeps the order across kinds, while the index points into the kind's own
    // array. A blast, a shape and a blast give explosion 0, damage shape 0, explosion 1.
    set->m_submissionQueue.GetData()[set->m_submissionQueueCount++] = {kind, index};
    // The theme's textures get their device textures once the renderer has made them.
    for (uint32_t i = 0; i < kRimTextures; ++i)
        set->m_rimTextures[i] = DeviceTexture(m_pRims[i].Get());
    set->m_occludersTexture = DeviceTexture(m_pOccluders.Get());
    set->m_occluderSurfaceTexture = DeviceTexture(WS_GpuObjects::FindSurface("DRS_OMGOccluder"));
}

void WS_DestructionManager::SwitchDamagePass(bool on)
{
    if (ScenePass* pass = DamagePass())
        pass->SetEnabled(on ? 1 : 0);
}

void WS_DestructionManager::MarkWholeMapDirty()
{
    WS_CollisionManager* collision = Collision();
    collision->SetDirty(true);
    // SetDirtyRect takes the end row, not the first one, so y is the full height: the region
    // reaches from row 0 up to kWorldHeight.
    collision->SetDirtyRect(0.0f, kWorldHeight, kWorldWidth, kWorldHeight);
}

void WS_DestructionManager::RunCountdown()
{
    // A pass without the damage camera is one of a script made since Init (a game started
    // after another stopped): it is set up as Init set up the first.
    if (ScenePass* pass = DamagePass(); pass != nullptr && m_pCamera && pass->GetCamera() != m_pCamera.Get())
        SetUpDamagePass();
    // One step a call: at 3 the pass is switched on with a transparent black clear, at 2 it is
    // switched off and the clear flag dropped, at 1 only the count falls. The surface is thus
    // cleared in what is rendered between the first two calls, and later damage is drawn without
    // that clear.
    if (m_countdown == 3)
    {
        if (ScenePass* pass = DamagePass())
        {
            const SceneColour clear = {0.0f, 0.0f, 0.0f, 0.0f};
            pass->SetClearColour(&clear);
            pass->SetClearColourFlag(1);
        }
        SwitchDamagePass(true);
        MarkWholeMapDirty();
    }
    else if (m_countdown == 2)
    {
        SwitchDamagePass(false);
        if (ScenePass* pass = DamagePass())
            pass->SetClearColourFlag(0);
    }
    if (m_countdown > 0)
        --m_countdown;
}
