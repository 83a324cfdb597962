// cIP2_RFlowScene: a flow item that shows a 2D scene read from a scene file of the UI menu
// folder. It owns the scene while shown, sends its scene callback the enter, step, render and
// leave messages (and its exit when the scene goes, however it goes), and keeps what the flow set
// about it (its exception, the scene behind it).
#pragma once

#include <memory>
#include <string>

#include "ui/Flow/cIP2_CallbackInterface.h"
#include "ui/Flow/cIP2_FrontEndMusic.h"
#include "ui/Flow/cIP2_RFlowBase.h"

class cIP2_RFlowException;

class cIP2_RFlowScene : public cIP2_RFlowBase
{
public:
    // Scene callback messages.
    static constexpr uint32_t kMsg_Enter = 1;
    static constexpr uint32_t kMsg_Update = 2;
    static constexpr uint32_t kMsg_Exit = 3;
    static constexpr uint32_t kMsg_FirstRender = 5;
    static constexpr uint32_t kMsg_Render = 6;
    static constexpr uint32_t kMsg_Reset = 7;
    static constexpr uint32_t kMsg_Leave = 9;

    cIP2_RFlowScene();
    ~cIP2_RFlowScene() override;

    cIP2_RFlowBase* Clone() const override;
    void Reset() override;
    bool Load() override;
    int32_t Step(bool suspend, float frameStep, double time) override;
    bool Render(bool suspend) override;
    bool GameLoad(const rapidjson::Value& record) override;
    bool IsScene() const override { return true; }
    uint32_t GetType() const override;

    // Shows the loaded scene (with the flag: activates its items and plays event 2); the 2D
    // system's current scene becomes it. Whether the scene exists.
    bool OnShow(bool show);
    void HandlePointerInput();
    // Sends a message to the scene callback with the scene's root, when both exist.
    void SendMessage(uint32_t message);
    // The scene callback, or null (a zero half, or nothing registered).
    cIP2_SceneCallbackFunc GetSceneCallback() const override;

    // The scene file's path: the file-name part of m_MenuFilename under the "[MENU]" folder;
    // false (logged when asked) for a name part that is empty, "." or "..".
    bool BuildPath(std::string* path, bool log = true) const;

    cIP2_2DScene* GetScene() const override { return m_pScene.get(); }
    bool IsFocusDisabled() const override { return m_bFocusDisabled != 0; }
    bool AllowsPreviousSceneUpdate() const override { return m_bAllowPreviousSceneUpdate != 0; }
    const cIP2_RFlowBase* GetPreviousScene() const override;
    void SetPreviousScene(cIP2_2DScene* scene) { m_pPreviousScene = scene; }
    void ForgetScene(const cIP2_2DScene* scene) override;
    bool IsLoaded() const { return m_bLoaded != 0; }
    bool IsBackground() const { return m_bIsBackground != 0; }
    void SetBackground(bool on) { m_bIsBackground = on ? 1 : 0; }
    cIP2_RFlowException* GetExceptionItem() const { return m_pException; }
    void SetExceptionItem(cIP2_RFlowException* exception) { m_pException = exception; }
    int32_t GetCallbackState() const { return m_callbackState; }
    // Shown through an exception that names a dialog request (1 to 3): the request records the
    // 2D scene and is marked shown, and this item's and the 2D scene's data become its id.
    void ShowDialogRequest();

    std::string m_MenuFilename;
    std::string m_MusicName;
    uint32_t m_MusicSlot = 0;
    uint32_t m_BGSceneID = 0;
    uint32_t m_GlobalCallbackID = 0;
    uint8_t m_bIsLoadingScreen = 0;
    uint8_t m_bImmediatePreload = 0;
    uint8_t m_bAllowPreviousSceneUpdate = 0;
    uint8_t m_bFocusDisabled = 0;

private:
    void ReselectFirstTabs();
    // Sends the reset and exit messages to the callback when the scene is shown, then destroys it.
    void Close();
    void DestroyScene();

    // The music slot this scene started, stopped when the scene is reset (not copied).
    cIP2_FrontEndMusic::Slot* m_pMusic = nullptr;

    uint8_t m_bLoaded = 0;
    uint8_t m_bIsBackground = 0;
    std::unique_ptr<cIP2_2DScene> m_pScene;
    cIP2_RFlowException* m_pException = nullptr;
    int32_t m_callbackState = 0;
    cIP2_2DScene* m_pPreviousScene = nullptr;
};
