// What the scene-script target and its seed writer share: the scene classes registered once
// (layers make their scene graph by class id) and a script made as the game's service makes
// it, at a phone's display size with the four host functions registered.
#pragma once

#include "XBase/HuxPtr.h"
#include "XBase/HuxStartup.h"
#include "XRender/scenescript/SceneScript.h"
#include "XS/core/XSClasses.h"

namespace Fuzz
{
inline void RegisterSceneClassesOnce()
{
    static const bool registered = [] {
        XSLinkClasses(nullptr, 0);
        HuxRegisterClasses();
        return true;
    }();
    (void)registered;
}

inline HRESULT SceneHostFunction(SceneFunctionBinding*, const XString&, uint32_t*)
{
    return S_OK;
}

inline HuxPtr<SceneScript> MakeSceneScript()
{
    HuxPtr<SceneScript> script(new SceneScript(1136, 640));
    for (const char* name : {"ClearZ", "DisableActivePass", "EnableAlphaWrite", "DisableAlphaWrite"})
        script->RegisterFunction(&SceneHostFunction, name);
    return script;
}
} // namespace Fuzz
