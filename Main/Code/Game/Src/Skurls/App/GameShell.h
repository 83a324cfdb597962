// GameShell: the game's launch record: the UI-ready flag, the preferred locale ("en-GB" until
// the view controller sets it) and the application. The view controller creates the
// application through it and ticks it every frame through TickIfUiReady; the application's
// begin run has it start the UI system, and frames tick once that succeeded. The process has
// one, torn down when the process ends. Beside it, the callbacks the UI system is given: the
// busy switch, the flow file's path and the text lookup.
#pragma once

#include <cstdint>

#include "XBase/HuxTypes.h"
#include "XBase/XString.h"

class GameApp;

class GameShell
{
public:
    // The locale the game takes until the view controller gives the device's.
    static constexpr const char* kDefaultLocale = "en-GB";

    GameShell();
    // Finishes the application (its UI ready or not), then frees it.
    ~GameShell();
    GameShell(const GameShell&) = delete;
    GameShell& operator=(const GameShell&) = delete;

    // The process's record, made on first use; torn down at exit once an application exists.
    static GameShell& Process();
    // The process's record torn down now (its application finished and freed), so the next
    // Process() is a fresh one: a process that runs the program again (the host's tests do)
    // starts each run's game on a record of its own. Nothing when no record exists.
    static void EndProcessRun();
    // Moves the exit's teardown of the process's record after every static made so far (the
    // run's end calls it): a static first used during a match is destroyed after the match
    // it serves is taken down, not before. Nothing before an application exists.
    static void KeepTearDownAfterLaterStatics();

    // The device's locale ("fr-CA"), UTF-8; null leaves it as it is. The game's language is
    // chosen from it.
    void SetLanguage(const char* language);
    const XString& GetLanguage() const { return m_language; }

    // Creates the game application, describes it ("Skurls Qyv", flag-driven tasks, the Metal
    // view's drawable size), starts it and, when it started, begins its run (a start's failure
    // is answered, the UI left not ready). Once; later calls answer S_FALSE.
    HRESULT CreateApplication();
    // The application's tick when the UI is ready; 1 otherwise.
    int32_t TickIfUiReady();
    // Once ready, 1 at once. Otherwise the UI application's start-up, then the world resources
    // the front end draws with; ready and 1 when both succeed, else 0 (logged) and the next
    // begin run tries again.
    int32_t StartUiSystem();

    bool IsReady() const { return m_ready != 0; }
    GameApp* GetApplication() const { return m_pApplication; }

private:
    uint8_t m_ready = 0;
    XString m_language;
    GameApp* m_pApplication = nullptr;
};

// The busy switch the UI system flips around long operations: the engine idle hooks' busy
// flag; answers its previous state.
bool SetUiBusy(bool busy);
// The UI system folder ("[SYSTEM]") followed by "/ui_system_mobile.flw", every '\' made '/';
// E_FAIL, out untouched, when the folder does not resolve.
HRESULT GetUiSystemFlowPath(XString* out);
// The UI's text of a text id, in the variant of the last input method: on touch the id's
// "_TOUCH" text, else its "_MOBILE" text; on a game pad its "_MOBILE" text; else (and when
// those are missing) the id's own. Translated, its control prompts replaced, and at most
// kUiTextLength characters in a buffer shared by every call (valid until the next). Null for
// a null or empty id.
constexpr uint32_t kUiTextLength = 3071;
const char* GetUiText(const char* id);
