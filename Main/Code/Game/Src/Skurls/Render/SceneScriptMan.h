// SceneScriptMan: the game's service that installs the render pipeline at start-up. Made by the
// application right after its task application is up, it reads the scene script from the
// bundle, registers the game's four script commands, parses the script for the display size
// and hands it to the render manager, which draws its passes and layers every frame. Once the
// event system is up, it also keeps the two callbacks through which mission scripts switch the
// script's passes on and off by name.
#pragma once

#include <cstdint>
#include <vector>

#include "Skurls/TaskTree/PublishedInstance.h"
#include "XBase/HuxPtr.h"
#include "XBase/HuxTypes.h"
#include "XTask/Service.h"

extern const CLSID CLSID_SceneScriptMan;

class SceneScript;
class XMetalRenderManager;

class SceneScriptMan : public Service, public PublishedInstance<SceneScriptMan>
{
public:
    static constexpr const char* kScriptPath = "bootCommon:/Scripts/SceneScript_Metal.xss";
    // A pass named by a mission script; answers whether the script has one of that name.
    typedef bool (*PassCallback)(const char* name);

    SceneScriptMan();

    // Reads, parses and installs the script in the manager; E_FAIL (logged) when the file cannot
    // be read or does not parse, leaving the manager's script as it was.
    static HRESULT InstallSceneScript(XMetalRenderManager* manager, const char* path = kScriptPath);
    // The four commands the script calls.
    static HRESULT RegisterCommands(SceneScript* script);

    // Scene items waiting for the pipeline: added to the layer of that id once a script is in.
    struct PendingLayerItems
    {
        uint32_t layerId;
        std::vector<HuxPtr<IXSerializable>> items;
    };
    static void AddPendingLayerItems(uint32_t layerId, std::vector<HuxPtr<IXSerializable>> items);
    static uint32_t GetPendingCount();
    // Every pending item into its layer of the manager's script (a layer id the script lacks
    // drops its items); the list is empty afterwards. Answers the items added.
    static uint32_t ApplyPendingLayerItems(XMetalRenderManager* manager);

    void SetPassCallbacks(PassCallback enable, PassCallback disable)
    {
        m_enablePass = enable;
        m_disablePass = disable;
    }
    PassCallback GetEnablePassCallback() const { return m_enablePass; }
    PassCallback GetDisablePassCallback() const { return m_disablePass; }

    // GetInstance answers the service while it lives, else null.
    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    ~SceneScriptMan() override;

private:
    PassCallback m_enablePass = nullptr;
    PassCallback m_disablePass = nullptr;
};
