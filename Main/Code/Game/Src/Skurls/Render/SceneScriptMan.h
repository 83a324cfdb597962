// SceneScriptMan: the game's service that installs the render pipeline at start-up. Made by the
// application right after its task application is up, it reads the scene script from the
// bundle, registers the game's four script commands, parses the script for the display size
// and hands it to the render manager, which draws its passes and layers every frame. Once the
// event system is up, it also keeps the two callbacks through which mission scripts switch the
// script's passes on and off by name.
#pragma once

#include "Skurls/TaskTree/PublishedInstance.h"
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
