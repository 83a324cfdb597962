// The render manager (made here when the process has none) drawing into a recording primitive
// system under a scene script of the test's own; the manager's own system and script are given
// back when the rig ends.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "HUX/src/XRender/primitives/PrimitiveTestKit.h"
#include "XBase/HuxStartup.h"
#include "XBase/Huxmo.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/scenescript/SceneScript.h"

namespace PrimitiveTest
{
// Swaps the manager's primitive system and script for the rig's own during its lifetime. Rigs that
// overlap must end in reverse order, because each gives back what it found.
class ScriptedRendererRig
{
public:
    ScriptedRendererRig(const char* script, uint32_t width, uint32_t height, uint32_t primitivesPerLayer)
    {
        // An existing manager is reused; one made here is held by m_pOwnRenderer, which stays null
        // otherwise.
        if (XMetalRenderManager::GetInstance() == nullptr)
        {
            HuxRegisterClasses();
            IXUnknown* made = Huxmo::GetInstance()->CreateInstance(&CLSID_XMetalRenderManager);
            EXPECT_NE(made, nullptr);
            m_pOwnRenderer = static_cast<XMetalRenderManager*>(static_cast<IXTypedObject*>(made));
        }
        XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
        // Both are read before they are replaced. The system is kept as a plain pointer, so its
        // owner must keep it alive until the rig ends.
        m_pOldSystem = renderer->GetPrimitiveSystem();
        m_pOldScript = renderer->GetSceneScript();
        system.Initialise(XPrimitiveSystem::kDefaultLayerCount, primitivesPerLayer, 0);
        renderer->SetPrimitiveSystem(&system);
        m_pScript = HuxPtr<SceneScript>(new SceneScript(width, height));
        EXPECT_TRUE(SUCCEEDED(m_pScript->Parse(script)));
        renderer->SetSceneScript(m_pScript.Get());
    }
    ~ScriptedRendererRig()
    {
        XMetalRenderManager* renderer = XMetalRenderManager::GetInstance();
        // The old script and system go back first, so the manager no longer points at the rig's
        // system when that shuts down.
        renderer->SetSceneScript(m_pOldScript.Get());
        renderer->SetPrimitiveSystem(m_pOldSystem);
        system.Shutdown();
    }
    ScriptedRendererRig(const ScriptedRendererRig&) = delete;
    ScriptedRendererRig& operator=(const ScriptedRendererRig&) = delete;

    int32_t GetLayerIndex(const char* name) const { return m_pScript->GetLayerIndex(name); }

    RecordingPrimitiveSystem system;

private:
    // Declared after system, so these pointers are destroyed before it.
    HuxPtr<XMetalRenderManager> m_pOwnRenderer;
    XPrimitiveSystem* m_pOldSystem = nullptr;
    HuxPtr<SceneScript> m_pOldScript;
    HuxPtr<SceneScript> m_pScript;
};
} // namespace PrimitiveTest
