#include "Skurls/Render/SceneScriptMan.h"

#include <string>

#include "Skurls/App/SkurlsModule.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/IXStream.h"
#include "XBase/XFile.h"
#include "XBase/XServiceClass.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/scenescript/SceneScript.h"

const CLSID CLSID_SceneScriptMan = {
    0x2D7B4E91, 0x6C05, 0x4A3E, {0x9F, 0x18, 0x53, 0xA0, 0xC7, 0x2B, 0x8E, 0x46}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "SceneScriptMan", 0, sizeof(SceneScriptMan), &CLSID_SceneScriptMan, &g_GameModule, 0, 0, 0, nullptr};
HuxClassRegistrar s_registrar(SceneScriptMan::GetStaticClass());

// The state word's bit a depth clear sets; the Metal context clears depth per pass itself.
constexpr uint32_t kState_DepthCleared = 0x2;

HRESULT ClearZ(SceneFunctionBinding*, const XString&, uint32_t* state)
{
    if (state != nullptr)
        *state |= kState_DepthCleared;
    return S_OK;
}

// A pass enabled for one frame (a bake, a preview) switches itself off once drawn.
HRESULT DisableActivePass(SceneFunctionBinding*, const XString&, uint32_t*)
{
    XMetalRenderManager* manager = XMetalRenderManager::GetInstance();
    if (ScenePass* pass = manager != nullptr ? manager->GetCurrentPass() : nullptr)
        pass->SetEnabled(0);
    return S_OK;
}

HRESULT NoEffect(SceneFunctionBinding*, const XString&, uint32_t*)
{
    return S_OK;
}

bool ReadWhole(const char* path, std::string* text)
{
    XFile file;
    if (FAILED(file.Open(path)))
        return false;
    char buffer[4096];
    for (;;)
    {
        uint32_t got = 0;
        const HRESULT hr = file.Read(buffer, sizeof(buffer), &got);
        const bool end = hr == E_STREAM_END;
        // Any other failure part-way is not the end of the file: half a script is no script.
        if (FAILED(hr) && !end)
            return false;
        text->append(buffer, got);
        if (end || got == 0)
            return true;
    }
}
} // namespace

HuxClass* SceneScriptMan::GetStaticClass()
{
    static XServiceClass record(&kDescriptor, Service::GetStaticClass(), &SceneScriptMan::Create);
    return &record;
}

IXUnknown* SceneScriptMan::Create()
{
    return static_cast<IXSerializable*>(new SceneScriptMan);
}

SceneScriptMan::SceneScriptMan() : Service(GetStaticClass())
{
    InstallSceneScript(XMetalRenderManager::GetInstance());
}

SceneScriptMan::~SceneScriptMan() = default;

HRESULT SceneScriptMan::RegisterCommands(SceneScript* script)
{
    HRESULT hr = script->RegisterFunction(&ClearZ, "ClearZ");
    if (SUCCEEDED(hr))
        hr = script->RegisterFunction(&DisableActivePass, "DisableActivePass");
    if (SUCCEEDED(hr))
        hr = script->RegisterFunction(&NoEffect, "EnableAlphaWrite");
    if (SUCCEEDED(hr))
        hr = script->RegisterFunction(&NoEffect, "DisableAlphaWrite");
    return hr;
}

HRESULT SceneScriptMan::InstallSceneScript(XMetalRenderManager* manager, const char* path)
{
    if (manager == nullptr)
        return E_FAIL;
    std::string text;
    if (!ReadWhole(path, &text))
    {
        GameLogError("scene script \"%s\" could not be read; nothing will be drawn", path);
        return E_FAIL;
    }
    DisplayModeRecord mode;
    manager->GetDisplayMode(&mode);
    HuxPtr<SceneScript> script(
        new SceneScript(static_cast<int16_t>(mode.Width), static_cast<int16_t>(mode.Height)));
    if (FAILED(RegisterCommands(script.Get())) || FAILED(script->Parse(text.c_str())))
    {
        GameLogError("scene script \"%s\" does not parse; nothing will be drawn", path);
        return E_FAIL;
    }
    manager->SetSceneScript(script.Get());
    GameLog("scene script \"%s\": %u passes, %u layers", path, script->GetPassCount(),
            script->GetLayerCount());
    return S_OK;
}
