// SceneScriptMan: the game's service that installs the render pipeline at start-up. Made by the
// application right after its task application is up, it reads the scene script from the
// bundle, registers the game's four script commands, parses the script for the display size
// and hands it to the render manager, which draws its passes and layers every frame.
#pragma once

#include "XBase/HuxTypes.h"
#include "XTask/Service.h"

extern const CLSID CLSID_SceneScriptMan;

class SceneScript;
class XMetalRenderManager;

class SceneScriptMan : public Service
{
public:
    static constexpr const char* kScriptPath = "bootCommon:/Scripts/SceneScript_Metal.xss";

    SceneScriptMan();

    // Reads, parses and installs the script in the manager; E_FAIL (logged) when the file cannot
    // be read or does not parse, leaving the manager's script as it was.
    static HRESULT InstallSceneScript(XMetalRenderManager* manager, const char* path = kScriptPath);
    // The four commands the script calls.
    static HRESULT RegisterCommands(SceneScript* script);

    static SceneScriptMan* GetInstance();
    static IXUnknown* Create();
    static HuxClass* GetStaticClass();

protected:
    ~SceneScriptMan() override;
};
