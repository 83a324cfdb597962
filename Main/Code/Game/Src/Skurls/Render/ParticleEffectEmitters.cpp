/*
 * Creates, colours and releases emitter entities through the particle service. Make finds the
 * layer, creates the emitter, switches it off and tints it before handing it over, so a caller
 * gets it idle and coloured. The functions keep no state of their own; the caller's pointer holds
 * the emitter until Drop.
 */
#include "Skurls/Render/ParticleEffectEmitters.h"

#include "Skurls/Render/RenderLayerNames.h"
#include "XBase/Huxmo.h"
#include "XS/actions/search/IXSearchAction.h"
#include "XS/core/XSClassKind.h"
#include "XS/actions/search/XSearchAction.h"
#include "XS/nodes/XGroup.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/uniforms/XUniformVector4f.h"
#include "XSPx/service/ParticleService.h"
#include "XSPx/service/XEmitterEntity.h"

namespace ParticleEffectEmitters
{
const char* LayerOfPass(int32_t pass)
{
    // Passes 0 to 27 are looked up; 28 and negative numbers give null, and the test comes before
    // the cast, which would turn -1 into a huge index.
    return pass >= 0 && pass < kNoPass ? GetRenderLayerName(static_cast<uint32_t>(pass)) : nullptr;
}

HuxPtr<XEmitterEntity> Make(XParticleEmitter* templ, int32_t pass, const float colour[4])
{
    HuxPtr<XEmitterEntity> emitter;
    ParticleService* service = ParticleService::GetInstance();
    if (service == nullptr || templ == nullptr)
        return emitter;
    const char* layer = LayerOfPass(pass);
    emitter.Attach(service->CreateEmitter(templ, layer != nullptr ? layer : "", 1, nullptr, nullptr));
    if (!emitter)
        return emitter;
    emitter->SetActive(false, false);
    Tint(*emitter, colour);
    return emitter;
}

void Tint(XEmitterEntity& emitter, const float colour[4])
{
    XGroup* instance = emitter.GetInstanceNode();
    if (instance == nullptr)
        return;
    HuxPtr<IXSearchAction> search;
    Huxmo::GetInstance()->CreateInstanceAs(&CLSID_XSearchAction, &IID_IXSearchAction, search.ReceiveVoid());
    if (!search)
        return;
    search->SetSearchClass(XPsShaderInstance::GetStaticClass());
    search->Apply(instance);
    // A result that is no pixel shader instance, or has no such uniform, is passed over and the
    // rest are still tinted.
    for (uint32_t i = 0; i < search->GetResultCount(); ++i)
    {
        auto* shader = XSCast<XPsShaderInstance>(search->GetResult(i));
        auto* uniform = shader != nullptr ? XSCast<XUniformVector4f>(shader->FindUniform(kColourUniform)) : nullptr;
        if (uniform != nullptr)
            uniform->SetValue({colour[0], colour[1], colour[2], colour[3]});
    }
}

void Drop(HuxPtr<XEmitterEntity>& emitter)
{
    if (!emitter)
        return;
    // The request needs the pointer, so it comes before the reset.
    emitter->RequestRelease();
    emitter.Reset();
}

bool IsBusy(const XEmitterEntity* emitter)
{
    // An emitter switched off stays busy until its last particle is gone.
    return emitter != nullptr && (emitter->IsActive() || emitter->GetParticleCount() > 0);
}
} // namespace ParticleEffectEmitters
