// GameShell: the game's start-up record: the ready flag, the preferred language ("en-GB" until
// the view controller sets it) and the application. The view controller creates the
// application through it and ticks it every frame; the application's begin run has it
// initialise the user interface, and the game is ready once that succeeded. The process has
// one, torn down when the process ends.
#pragma once

#include <cstdint>

#include "XBase/HuxTypes.h"
#include "XBase/XString.h"

class GameApp;

class GameShell
{
public:
    // One step of the interface's initialisation.
    typedef HRESULT (*InterfaceStep)();
    // The locale the game takes until the view controller gives the device's.
    static constexpr const char* kDefaultLocale = "en-GB";

    GameShell();
    // Finishes the application when the game was ready, then frees it.
    ~GameShell();
    GameShell(const GameShell&) = delete;
    GameShell& operator=(const GameShell&) = delete;

    // The process's record, made on first use; torn down at exit once an application exists.
    static GameShell& Process();

    // The device's locale ("fr-CA"), UTF-8; null leaves it as it is. The game's language is
    // chosen from it.
    void SetLanguage(const char* language);
    const XString& GetLanguage() const { return m_language; }

    // Creates the game application, describes it ("Skurls Qyv", flag-driven tasks, the Metal
    // view's drawable size), starts it and begins its run. Once; later calls answer S_FALSE.
    HRESULT CreateApplication();
    // The application's tick when ready; 1 otherwise.
    int32_t Tick();
    // From the application's begin run: when not ready, the interface's two steps; ready when
    // both succeed. A failure is logged as an error: no frame will tick.
    HRESULT InitialiseInterface();

    bool IsReady() const { return m_ready != 0; }
    GameApp* GetApplication() const { return m_pApplication; }

    // The interface's steps: the UI system, then the step after it. Both succeed until the UI
    // system exists; null restores that.
    void SetInterfaceSteps(InterfaceStep uiSystem, InterfaceStep afterUi);

private:
    uint8_t m_ready = 0;
    XString m_language;
    GameApp* m_pApplication = nullptr;
    InterfaceStep m_uiSystemStep = nullptr;
    InterfaceStep m_afterUiStep = nullptr;
};
