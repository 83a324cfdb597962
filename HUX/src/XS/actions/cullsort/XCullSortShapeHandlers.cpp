// XCullSortAction's own handlers: shapes filed into the bin their render-bin value names, light
// scopes carried onto the shapes below them, lights collected into the frame's light list, and
// particle effects and emitters, whose programmable shapes are held back and filed by key once
// the walk is done.
#include <cmath>

#include "XMath/XMathFunctions.h"
#include "XMath/XMatrix4.h"
#include "XMath/XQuat.h"
#include "XS/actions/cullsort/XCullSortAction.h"
#include "XS/actions/cullsort/XCullSortHandlers.h"
#include "XS/actions/cullsort/XCullSortShapeSteps.h"
#include "XS/actions/traversal/XSTraversalSteps.h"
#include "XS/core/XSClassKind.h"
#include "XS/exportdata/XPfxEffectBase.h"
#include "XS/exportdata/XPfxEmitterBase.h"
#include "XS/lights/LightNameHash.h"
#include "XS/lights/XLightScope.h"
#include "XS/lights/XPsLight.h"
#include "XS/progeometry/XPsParticleSet.h"
#include "XS/progeometry/XPsShape.h"

namespace
{
// The mirror that takes a left-handed effect frame back to a rotation.
constexpr XMatrix4f kMirror = {{{1.0f, 0.0f, -8.742278e-08f, 0.0f},
                                {-0.0f, 1.0f, 0.0f, 0.0f},
                                {-8.742278e-08f, 0.0f, -1.0f, 0.0f},
                                {-0.0f, 0.0f, 0.0f, 1.0f}}};

// Rotates the (a, b) elements of every row: a' = c·a - s·b, b' = s·a + c·b.
void RotateColumns(XMatrix4f& m, int a, int b, float angle)
{
    float s;
    float c;
    XMath::SinCos(&s, &c, angle);
    for (auto& row : m.m)
    {
        const float x = row[a];
        const float y = row[b];
        row[a] = c * x - s * y;
        row[b] = s * x + c * y;
    }
}

// The effect's world placement: the current matrix turned by its rotation (x, then y, then z)
// and moved by its position; a frame whose third axis is not the cross product of the first
// two is mirrored before its rotation is read.
void PlaceEffect(XPfxEffectBase* effect, const XMatrix4f& current)
{
    XMatrix4f m = current;
    const float* r0 = m.m[0];
    const float* r1 = m.m[1];
    const float cross[3] = {r0[1] * r1[2] - r0[2] * r1[1], r0[2] * r1[0] - r0[0] * r1[2],
                            r0[0] * r1[1] - r0[1] * r1[0]};
    const float handedness =
        std::fabs((m.m[2][0] + m.m[2][1] + m.m[2][2]) - (cross[0] + cross[1] + cross[2]));

    const XCoord3f& angles = effect->m_effectRotation;
    RotateColumns(m, 1, 2, angles.x);
    // About y the sine enters with the other sign: x' = c·x + s·z, z' = c·z - s·x.
    RotateColumns(m, 2, 0, angles.y);
    RotateColumns(m, 0, 1, angles.z);
    const XCoord3f& position = effect->m_effectPosition;
    for (auto& row : m.m)
    {
        row[0] += position.x * row[3];
        row[1] += position.y * row[3];
        row[2] += position.z * row[3];
    }
    effect->m_effectWsPosition = {m.m[3][0], m.m[3][1], m.m[3][2]};
    XQuat rotation;
    if (handedness > 1.0f)
    {
        XMatrix4f mirrored;
        XMatrix4::Multiply(mirrored, m, kMirror);
        XQuat::FromMatrix(rotation, mirrored);
        const float length = XMath::Sqrt(rotation.x * rotation.x + rotation.y * rotation.y +
                                         rotation.z * rotation.z + rotation.w * rotation.w);
        if (length > 0.0f)
            rotation = {rotation.x / length, rotation.y / length, rotation.z / length, rotation.w / length};
    }
    else
    {
        XQuat::FromMatrix(rotation, m);
    }
    effect->m_effectWsRotation = rotation;
}
} // namespace

HRESULT XCullSortPsShape(XActionBase* base, XContainer* node)
{
    XCullSortAction* action = XCullSortAction::Of(base);
    auto* shape = static_cast<XPsShape*>(node);
    if (XSCast<XPsParticleSet>(shape->m_geometry.Get()) != nullptr)
        XSVisit(base, shape->m_geometry);
    if (!shape->IsDrawnInPass(action->GetPassFilter()))
        return S_OK;
    XCullSortTakeShaderRenderBin(shape);
    const uint32_t bin = action->GetBinOfRenderBin(XCullSortRenderBin(shape->m_flags));
    XCullSortKeyFromShader(base, shape);
    action->AddShape(bin, shape);
    return S_OK;
}

HRESULT XCullSortShape(XActionBase* base, XContainer* node)
{
    XCullSortAction* action = XCullSortAction::Of(base);
    auto* shape = static_cast<XShape*>(node);
    const uint32_t bin = action->GetBinOfRenderBin(XCullSortRenderBin(shape->m_flags));
    XCullSortKeyFromShader(base, shape);
    action->AddShape(bin, shape);
    return S_OK;
}

HRESULT XCullSortLightScope(XActionBase* base, XContainer* node)
{
    XCullSortAction* action = XCullSortAction::Of(base);
    XLightScope* saved = action->GetCurrentLightScope();
    action->SetCurrentLightScope(static_cast<XLightScope*>(node));
    const HRESULT hr = XSVisitGroupChildren(base);
    action->SetCurrentLightScope(saved);
    return hr;
}

HRESULT XCullSortLight(XActionBase* base, XContainer* node)
{
    XCullSortAction* action = XCullSortAction::Of(base);
    auto* light = static_cast<XPsLight*>(node);
    if (light->m_lightNameHash == 0 && !light->m_name.IsEmpty())
        light->m_lightNameHash = LightNameHash(static_cast<const char*>(light->m_name));
    if (!light->m_enable)
        return S_OK;
    light->m_capturedTransform = action->GetCurrentMatrix();
    action->GetLightList().Append(light, action->GetCurrentMatrix());
    return S_OK;
}

HRESULT XCullSortParticleEmitter(XActionBase* base, XContainer* node)
{
    XCullSortAction* action = XCullSortAction::Of(base);
    auto* emitter = static_cast<XPfxEmitterBase*>(node);
    action->AddShape(action->GetRenderBinTarget(0), emitter);
    XSVisitEachIgnoring(base, emitter->m_children);
    return S_OK;
}

HRESULT XCullSortParticleEffect(XActionBase* base, XContainer* node)
{
    XCullSortAction* action = XCullSortAction::Of(base);
    auto* effect = static_cast<XPfxEffectBase*>(node);
    if (effect->m_placementChanged == 0)
        return S_OK;
    PlaceEffect(effect, action->GetCurrentMatrix());
    effect->UpdateEffect(action->GetTime());
    if (effect->IsEffectActive() == 0)
        return S_OK;
    const XSHeldArray children(effect->m_children);
    for (uint32_t i = 0; i < children.GetCount(); ++i)
    {
        if (children.Get(i) == nullptr)
            continue;
        // Programmable shapes wait for the end of the walk, so shapes of one shader draw together.
        if (auto* shape = XSCast<XPsShape>(children.Get(i)))
        {
            XCullSortKeyFromShader(base, shape);
            action->AddToParticleBatch(shape, action->GetKey());
        }
        else
        {
            base->Dispatch(XContainer::FromSerializable(children.Get(i)));
        }
    }
    return S_OK;
}
