/*
 * Runs a trigger node that shows an animated mesh and answers messages. Collecting the child
 * triggers, which Render forces if it has not happened, makes the instance in the tier's layer,
 * finds its fade uniforms and applies transform, scale and texture override. Fire looks up the
 * response by the message's name hash and switches the current animation; the detach and gravity
 * settings it stores take effect in ApplyTransform. The fade uniforms come from the held mesh, so
 * they must be released or looked up again whenever the instance changes. Restart keeps the
 * instance and the responses, while Reset drops both.
 */
#include "WorldSystem/Runtime/WS_RSGNodeHUXObject.h"

#include <cstdio>
#include <string>

#include "WorldSystem/Driver/WS_System.h"
#include "XS/core/XSClassKind.h"
#include "XS/progeometry/XPsShape.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/textures/XTextureMap.h"
#include "XS/uniforms/XUniformVector4f.h"
#include "Xrm/XGraphicalResourceManager.h"
#include "Xrm/bitmaps/XBitmapDescriptor.h"
#include "Xrm/meshes/XMeshInstance.h"

namespace
{
// The shaders whose nodes carry the building fade, tried in this order.
constexpr const char* kFadeShaders[] = {"UI_Trans_Emis_Qyv", "UI_Trans_Emiss_Tinted", "UI_Trans_Emis_Qyv_Gain",
                                        "UI_Trans_Emis_Qyv_UVT"};

// The fade uniform of the shader of the mesh's node of that name (a shape's shader, or the
// shader instance itself), or null.
XUniformVector4f* FindFade(XMeshInstance* mesh, const char* node)
{
    XContainer* found = mesh->FindNode(node);
    XPsShaderInstance* shader = XSCast<XPsShaderInstance>(found);
    if (shader == nullptr)
        if (XPsShape* shape = XSCast<XPsShape>(found))
            shader = XSCast<XPsShaderInstance>(shape->m_shader.Get());
    return shader != nullptr ? XSCast<XUniformVector4f>(shader->FindUniform("BuildingfadeColor")) : nullptr;
}

void TakeUniform(XUniformVector4f*& slot, XUniformVector4f* uniform)
{
    // The new reference is taken before the old one is given back, so passing the uniform already
    // in the slot cannot free it in between. A null uniform just empties the slot.
    if (uniform != nullptr)
        uniform->AddRef();
    if (slot != nullptr)
        slot->Release();
    slot = uniform;
}
} // namespace

WS_RSGNodeHUXObject::WS_RSGNodeHUXObject()
{
    ResetObject();
}

WS_RSGNodeHUXObject::~WS_RSGNodeHUXObject()
{
    // m_Object gives back its instance in its own destructor, but the fade slots are raw pointers
    // whose references must be returned here.
    ReleaseFadeUniforms();
}

WS_RSGNodeHUXObject* WS_RSGNodeHUXObject::Clone() const
{
    return MakeCopy(*this);
}

void WS_RSGNodeHUXObject::CopyFrom(const WS_RSGNodeHUXObject& source)
{
    if (&source == this)
        return;
    WS_RSGNodeTrigger::CopyFrom(source);
    // The instance, the fade uniforms and m_bInstanceMade are not copied: they belong to the
    // source's mesh, and a copy makes its own when its child triggers are collected.
    m_Filename.Set(source.m_Filename.GetBuffer());
    m_BaseFilename.Set(source.m_BaseFilename.GetBuffer());
    m_OverrideResource.Set(source.m_OverrideResource.GetBuffer());
    m_OverrideNode.Set(source.m_OverrideNode.GetBuffer());
    m_IdleAnimation = source.m_IdleAnimation;
    m_Actions = source.m_Actions;
    m_Scale = source.m_Scale;
    m_RTGlobalAngle = source.m_RTGlobalAngle;
    m_bCollidable = source.m_bCollidable;
    m_bEnviromentalInfluenceOnIdle = source.m_bEnviromentalInfluenceOnIdle;
    m_bIsVisible = source.m_bIsVisible;
    m_bVisibleAtStart = source.m_bVisibleAtStart;
    m_bLoaded = source.m_bLoaded;
    m_CurrentAnim = source.m_CurrentAnim;
    m_LastAnim = source.m_LastAnim;
    m_IdleAnim = source.m_IdleAnim;
    m_LeftAnim = source.m_LeftAnim;
    m_RightAnim = source.m_RightAnim;
    m_AnimTime = source.m_AnimTime;
    m_LastTime = source.m_LastTime;
    m_bLooping = source.m_bLooping;
    m_bRestartPending = source.m_bRestartPending;
    m_bDestroyWhenDone = source.m_bDestroyWhenDone;
    m_bDetach = source.m_bDetach;
    m_bUseGravity = source.m_bUseGravity;
    m_GravityMultiplier = source.m_GravityMultiplier;
    m_FallTime = source.m_FallTime;
    m_Drop = source.m_Drop;
    m_FallTimeStamp = source.m_FallTimeStamp;
    m_BuildingIndex = source.m_BuildingIndex;
}

void WS_RSGNodeHUXObject::Reset()
{
    ResetObject();
}

void WS_RSGNodeHUXObject::ResetObject()
{
    WS_RSGNodeTrigger::Reset();
    ReleaseFadeUniforms();
    m_Object.Release();
    m_Filename.Set(nullptr);
    m_BaseFilename.Set(nullptr);
    m_OverrideResource.Set(nullptr);
    m_OverrideNode.Set(nullptr);
    m_Actions.clear();
    m_Scale = {1.0f, 1.0f, 1.0f};
    m_RTGlobalAngle = 0.0f;
    m_bCollidable = false;
    m_bEnviromentalInfluenceOnIdle = false;
    m_bIsVisible = true;
    m_bVisibleAtStart = true;
    m_bLoaded = true;
    m_bInstanceMade = false;
    // -1 stands for no animation; Fire tests for it before it sets a weight by this index.
    m_CurrentAnim = m_LastAnim = m_IdleAnim = -1;
    m_AnimTime = m_LastTime = 0.0f;
    m_bLooping = m_bRestartPending = m_bDestroyWhenDone = false;
    m_bDetach = m_bUseGravity = false;
    m_GravityMultiplier = 10.0f;
    m_FallTime = m_Drop = m_FallTimeStamp = 0.0f;
    m_BuildingIndex = kBuildingUnknown;
    SetColour(40.0f / 255.0f, 150.0f / 255.0f, 40.0f / 255.0f, 255.0f / 255.0f);
}

void WS_RSGNodeHUXObject::Restart()
{
    WS_RSGNodeTrigger::Restart();
    m_LastTime = 0.0f;
    m_bRestartPending = true;
    // The idle plays once through as the current animation.
    m_CurrentAnim = m_IdleAnim;
    m_BuildingIndex = kBuildingUnknown;
    m_LeftAnim = m_RightAnim = 0;
    m_bIsVisible = m_bVisibleAtStart;
    // A new attempt: what the last one's response left pending (its destruction at the end, its
    // fall) goes, so the node stands where it stood at the start.
    m_bDestroyWhenDone = false;
    m_bDetach = m_bUseGravity = false;
    m_FallTime = m_Drop = m_FallTimeStamp = 0.0f;
}

// ---- responses ----

void WS_RSGNodeHUXObject::AddResponse(uint32_t hash)
{
    // Assigns rather than inserts, so a response already stored under the hash goes back to the
    // defaults.
    m_Actions[hash] = HuxEventDef();
}

void WS_RSGNodeHUXObject::RemoveResponse(uint32_t hash)
{
    m_Actions.erase(hash);
}

bool WS_RSGNodeHUXObject::HasResponse(uint32_t hash) const
{
    return m_Actions.count(hash) != 0;
}

HuxEventDef* WS_RSGNodeHUXObject::FindResponse(uint32_t hash)
{
    const auto found = m_Actions.find(hash);
    // The pointer leads into m_Actions, so it must not be kept past the removal of that response
    // or a reset of the node.
    return found != m_Actions.end() ? &found->second : nullptr;
}

void WS_RSGNodeHUXObject::SetHUXFilename(const char* name)
{
    m_Filename.Set(name);
    m_BaseFilename.Set(name);
}

void WS_RSGNodeHUXObject::SetTextureOverride(const char* resource, const char* node)
{
    m_OverrideResource.Set(resource);
    m_OverrideNode.Set(node);
}

// ---- the instance ----

bool WS_RSGNodeHUXObject::CreateInstance(const char* layer)
{
    // Having no file is a success without an instance, so such a node shows no cross. A caller
    // that needs an instance must test m_Object.Get() as well as the result.
    if (GetHUXFilename()[0] == 0)
        return true;
    if (!m_Object.Create(GetHUXFilename(), layer))
        return false;
    // Must follow Create, since the uniforms are looked up in the new mesh; the references into
    // the replaced one are given back in the same call.
    FindFadeUniforms();
    ApplyTransform();
    if (m_bEnviromentalInfluenceOnIdle)
    {
        const int32_t left = FindAnim("Left");
        const int32_t right = FindAnim("Right");
        // A missing animation comes back as a negative index and is replaced by 0, so neither
        // member is ever negative after this.
        m_LeftAnim = left >= 0 ? left : 0;
        m_RightAnim = right >= 0 ? right : 0;
    }
    m_Object.SetScale(m_Scale);
    XMeshInstance* mesh = m_Object.GetMesh();
    if (mesh != nullptr && GetPictureName()[0] != 0 && GetReplacedTextureName()[0] != 0)
    {
        IXBaseResourceDescriptor* found = FindGraphicalResource(GetPictureName());
        // The descriptor is cast without a check, so the type is tested first. A picture that is
        // missing or no bitmap leaves the mesh's own texture, and the creation still succeeds.
        if (found != nullptr && found->GetResourceType() == kResourceType_Bitmap)
            if (XTextureMap* image = static_cast<XBitmapDescriptor*>(found)->GetTextureMap())
                mesh->SetTexture(GetReplacedTextureName(), static_cast<IXSerializable*>(image));
    }
    return true;
}

void WS_RSGNodeHUXObject::FindFadeUniforms()
{
    ReleaseFadeUniforms();
    XMeshInstance* mesh = m_Object.GetMesh();
    if (mesh == nullptr)
        return;
    // The first shader name with a match ends the search, so the slots never mix uniforms found
    // under two shader names.
    for (const char* shader : kFadeShaders)
    {
        bool any = false;
        if (XUniformVector4f* main = FindFade(mesh, shader))
        {
            TakeUniform(m_pFade, main);
            any = true;
        }
        // Counts matches, while j counts the names tried, so the slots fill without gaps: if the
        // name ending in 0 is missing and the one ending in 1 is found, that one goes to
        // m_pFades[0]. It never runs ahead of j.
        uint32_t slot = 0;
        for (uint32_t j = 0; j < kNumberedFades; ++j)
        {
            char name[64];
            std::snprintf(name, sizeof(name), "%s%u", shader, j);
            if (XUniformVector4f* numbered = FindFade(mesh, name))
            {
                TakeUniform(m_pFades[slot++], numbered);
                any = true;
            }
        }
        if (any)
            return;
    }
}

void WS_RSGNodeHUXObject::ReleaseFadeUniforms()
{
    for (XUniformVector4f*& slot : m_pFades)
        TakeUniform(slot, nullptr);
    TakeUniform(m_pFade, nullptr);
}

void WS_RSGNodeHUXObject::MakeInstanceForTier()
{
    static constexpr const char* kGameLayers[] = {"FWDP_Transparent:WS_RenderGeometry_GameFG",
                                                  "FWDP_Transparent:WS_RenderGeometry_GameBG",
                                                  "FWDP_Transparent:WS_RenderGeometry_GameMID"};
    const uint32_t tier = GetTier();
    // In the game, tier 1 gives GameBG and tier 2 GameMID; any other tier, 3 included, gives
    // GameFG. Testing for 1 and 2 also keeps the index inside the array.
    const char* layer = WS_System::GetInstance()->isEditorMode() ? WS_RSGEngineObject::LandscapeTierLayer(tier)
                        : tier == 1 || tier == 2                 ? kGameLayers[tier]
                                                                 : kGameLayers[0];
    m_bLoaded = CreateInstance(layer);
    // m_bLoaded is also true for a node without a file, which must not be marked as made.
    if (m_bLoaded && m_Object.Get() != nullptr)
    {
        m_Object.SetScale(m_Scale);
        m_bInstanceMade = true;
    }
}

void WS_RSGNodeHUXObject::CollectChildTriggers()
{
    WS_RSGNodeTrigger::CollectChildTriggers();
    MakeInstanceForTier();
}

void WS_RSGNodeHUXObject::SetTier(uint32_t tier)
{
    WS_RSGNodeTrigger::SetTier(tier);
    if (m_Object.Get() == nullptr)
        return;
    // Released before the new creation, so a failed load leaves no instance behind in the old
    // layer. The fade uniforms go with the mesh they came from.
    m_Object.Release();
    ReleaseFadeUniforms();
    m_bLoaded = CreateInstance(WS_RSGEngineObject::LandscapeTierLayer(tier));
}

void WS_RSGNodeHUXObject::MirrorX()
{
    WS_RSGNodeTrigger::MirrorX();
    // No file stays no file: "_F" alone names nothing and would only fail to load.
    if (GetBaseFilename()[0] == 0)
        return;
    // Built from the base name, not the current one, so a second call gives "Door_F" again and not
    // "Door_F_F".
    const std::string mirrored = std::string(GetBaseFilename()) + "_F";
    m_Filename.Set(mirrored.c_str());
}

void WS_RSGNodeHUXObject::ApplyTransform()
{
    if (m_Object.Get() == nullptr)
        return;
    const XVector3f at = GetFinalPos();
    m_Object.SetPosition(at);
    // A detached instance keeps the last angle it was given, while its position still follows the
    // node.
    if (!m_bDetach)
        m_Object.SetRotationZ(m_RTGlobalAngle);
    if (m_bUseGravity)
    {
        m_FallTime += WS_System::GetInstance()->GetGameTime() - m_FallTimeStamp;
        const double t = m_FallTime;
        // Half g times t squared, times the multiplier: 0.5 seconds of fall with a multiplier of
        // 10 gives 0.5 * 9.8 * 0.25 * 10 = 12.25 units.
        m_Drop = static_cast<float>(0.5 * static_cast<double>(9.8f) * t * t * m_GravityMultiplier);
        // Overrides the position set above. Only the instance is lowered; the node stays where it
        // is, and the drop is measured from its position in this call.
        m_Object.SetPosition({at.x, at.y - m_Drop, at.z});
    }
}

bool WS_RSGNodeHUXObject::Render()
{
    const bool drawn = WS_RSGNodeTrigger::Render();
    // Done before the test below, so m_bLoaded already tells the result of the first load when the
    // cross is decided on.
    if (!AreChildTriggersCollected())
        CollectChildTriggers();
    if (!m_bLoaded)
        WS_RSGEngineObject::DrawFailedCross(GetWorldBounds(), GetTierLayer(), static_cast<int32_t>(GetRenderPriority()));
    return drawn;
}

// ---- firing ----

bool WS_RSGNodeHUXObject::Fire(const RT_Message& message)
{
    XMeshInstance* mesh = m_Object.GetMesh();
    // Without a mesh or a response the base class does not fire either, yet the result is still
    // true.
    if (mesh == nullptr || !HasResponse(message.nameHash))
        return true;
    WS_RSGNodeTrigger::Fire(message);
    // The hash was found above, so operator[] reaches an existing entry and does not add a default
    // one.
    const HuxEventDef& response = m_Actions[message.nameHash];
    // A response without an animation ends here: the base has fired, but the current animation,
    // detach and gravity stay as they are, and no destruction is put off.
    if (response.m_HUXAnimationName.GetLength() == 0)
        return true;
    StopIdle();
    const int32_t found = FindAnim(response.m_HUXAnimationName);
    const int32_t index = found >= 0 ? found : 0;
    // A message for the animation already current does not start it again or take over the
    // response's settings. An unknown name has become index 0, so it counts as the same when 0 is
    // current.
    if (m_CurrentAnim != -1 && m_CurrentAnim == index)
        return true;
    // Takes the outgoing animation's weight away while its index is still known; m_CurrentAnim is
    // overwritten below.
    if (m_CurrentAnim != -1)
        SetWeight(m_CurrentAnim, 0.0f);
    m_AnimTime = 0.0f;
    m_bLooping = false;
    m_CurrentAnim = index;
    m_bDetach = response.m_bDetachFromFatherNode;
    m_bUseGravity = response.m_bUseComputedGravity;
    m_GravityMultiplier = response.m_fGravityMultiplier;
    if (message.m_bDestroy)
    {
        // Destroyed only when the response has played: until then it stands, disabled.
        SetDestroyed(false);
        SetDisabled(true);
        m_bDestroyWhenDone = true;
    }
    return true;
}
