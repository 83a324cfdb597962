// GameParticleScene: the game's side of the particle service's seam to the renderer. Each new
// emitter's instance is the graphical resource "ParticleInstance" made by the graphical
// resource manager in the emitter's render layer (its creation runs the service's instance
// hook), and the service's render root hangs under the manager's root node, from which the
// render manager gathers its scene. The application installs the one scene on the service at
// start-up; it holds no engine object, so it outlives every emitter.
#pragma once

#include "XSPx/service/IXParticleScene.h"

class ParticleService;

class GameParticleScene final : public IXParticleScene
{
public:
    // E_FAIL (logged once) without the manager or the resource; the emitter then never runs.
    HRESULT CreateInstance(const char* layer, XParticleInstance* instance) override;
    // Under the manager's root node, in place of the root added before; E_FAIL without one.
    HRESULT AddRenderRoot(XGroup* root) override;

    // The process's scene, on the service.
    static void Install(ParticleService& service);

private:
    XGroup* m_added = nullptr; // held by the root node, not here
    bool m_reported = false;
};
