/*
 * Loads the scene script, binds the commands it can call and gives it to the render manager. The
 * service's constructor runs the install and, if that succeeds, moves the queued layer items into
 * the script's layers. The queue belongs to the process and not to a service object, so items can
 * be added before the service exists. Commands are registered before the text is parsed, and the
 * manager receives the script only after both steps succeed.
 */
#include "Skurls/Render/SceneScriptMan.h"

#include <string>
#include <utility>

#include "Skurls/App/SkurlsModule.h"
#include "XBase/HuxClassRegistrar.h"
#include "XBase/IXStream.h"
#include "XBase/XFile.h"
#include "XBase/XServiceClass.h"
#include "XRender/XMetalRenderManager.h"
#include "XRender/scenescript/SceneScript.h"
#include "XS/nodes/XGroup.h"

const CLSID CLSID_SceneScriptMan = {
    0x2D7B4E91, 0x6C05, 0x4A3E, {0x9F, 0x18, 0x53, 0xA0, 0xC7, 0x2B, 0x8E, 0x46}};

namespace
{
constexpr HuxClassDescriptor kDescriptor = {
    "SceneScriptMan", 0, sizeof(SceneScriptMan), &CLSID_SceneScriptMan, &g_GameModule, 0, 0, 0, nullptr};
HuxClassRegistrar s_registrar(SceneScriptMan::GetStaticClass());

// The state word's bit a depth clear sets.
constexpr uint32_t kState_DepthCleared = 0x2;
// Depth only: the colour drawn so far stays.
constexpr uint32_t kDepthClear_DepthOnly = 2;

// Each interface level draws over a fresh depth buffer.
HRESULT ClearZ(SceneFunctionBinding*, const XString&, uint32_t* state)
{
    if (state != nullptr)
        *state |= kState_DepthCleared;
    if (XMetalRenderManager* manager = XMetalRenderManager::GetInstance())
        manager->RequestDepthClear(kDepthClear_DepthOnly);
    return S_OK;
}

// The list is built on first use, so code that queues items during static initialisation still
// finds it ready.
std::vector<SceneScriptMan::PendingLayerItems>& Pending()
{
    static std::vector<SceneScriptMan::PendingLayerItems> s_pending;
    return s_pending;
}

// A pass enabled for one frame (a bake, a preview) switches itself off once drawn.
HRESULT DisableActivePass(SceneFunctionBinding*, const XString&, uint32_t*)
{
    XMetalRenderManager* manager = XMetalRenderManager::GetInstance();
    // With no manager or no current pass nothing is switched off, and the command still reports
    // success.
    if (ScenePass* pass = manager != nullptr ? manager->GetCurrentPass() : nullptr)
        pass->SetEnabled(0);
    return S_OK;
}

// Gives the two alpha-write commands something to bind to; a call succeeds and changes nothing.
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
        // The bytes are added before the end is tested, because the read that reports the end may
        // also deliver data: 5000 bytes could arrive as 4096 and then 904 with E_STREAM_END. A
        // successful read of nothing ends the loop as well, which would otherwise spin.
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
    // Records queued before the service existed are kept (the list is not emptied first):
    // they are what the install below is for.
    XMetalRenderManager* manager = XMetalRenderManager::GetInstance();
    // Applying empties the queue whatever it finds, so it runs only after a successful install;
    // after a failure the items stay queued.
    if (SUCCEEDED(InstallSceneScript(manager)))
        ApplyPendingLayerItems(manager);
}

void SceneScriptMan::AddPendingLayerItems(uint32_t layerId, std::vector<HuxPtr<IXSerializable>> items)
{
    Pending().push_back({layerId, std::move(items)});
}

uint32_t SceneScriptMan::GetPendingCount()
{
    return static_cast<uint32_t>(Pending().size());
}

uint32_t SceneScriptMan::ApplyPendingLayerItems(XMetalRenderManager* manager)
{
    SceneScript* script = manager != nullptr ? manager->GetSceneScript() : nullptr;
    uint32_t added = 0;
    for (PendingLayerItems& record : Pending())
    {
        SceneLayer* layer = nullptr;
        // The id is compared with the layer's own index, not its position in the script, so the
        // layers are searched and the first match is taken.
        for (uint32_t i = 0; script != nullptr && i < script->GetLayerCount() && layer == nullptr; ++i)
            if (script->GetLayer(i)->GetIndex() == record.layerId)
                layer = script->GetLayer(i);
        XGroup* group = layer != nullptr ? layer->GetGroup() : nullptr;
        // A layer without a group loses its items just as a missing layer does. If layers 3 and 9
        // have two items queued each and only layer 3 is found, the answer is 2.
        if (group == nullptr)
            continue;
        for (HuxPtr<IXSerializable>& item : record.items)
            if (item)
            {
                XContainer::AppendToArrayField(group, XFieldOffsetOf(&XGroup::m_children), item.Get());
                ++added;
            }
    }
    // Applied once: a later install starts from an empty list.
    Pending().clear();
    return added;
}

SceneScriptMan::~SceneScriptMan() = default;

HRESULT SceneScriptMan::RegisterCommands(SceneScript* script)
{
    // Each registration runs only if the one before it succeeded, so the caller gets the first
    // failure.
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
    // The script takes the display size as it is now, narrowed to 16 bits, so neither side may
    // exceed 32767.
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
