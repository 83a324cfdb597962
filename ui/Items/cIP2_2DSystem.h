// cIP2_2DSystem: the one object that runs the two-dimensional UI. It owns the UI's frame clock,
// the callback registry and the monitor callbacks, the data-binding database, the 2D camera and
// the draw-pass table, the active scene, the application's text-lookup and loading-guard hooks,
// the "UI" worker pool and the creators of the item classes the game adds. The UI start-up
// initialises it and gives it the fourteen UI passes; the game's task manager updates and
// renders it once a display frame; the application gives it its layout space whenever the
// display changes. Its render also draws the quads the game queued into the first UI pass's
// layer. The UI passes draw under its 2D camera, whose box is the virtual screen: what is drawn
// at a point of the screen is where the pointer reports that point. The newest live one is
// current; the process has one from its first use on. Main thread.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <rapidjson/fwd.h>

#include "XBase/HuxPtr.h"
#include "XBase/HuxPublished.h"
#include "XBase/XString.h"
#include "XT/XTThreadPoolLocal.h"
#include "ui/DataBinding/cNDS_System.h"
#include "ui/Flow/cIP2_CallbackInterface.h"
#include "ui/Flow/cIP2_CallbackRegistry.h"
#include "ui/Items/cIP2_StyleGuide.h"
#include "ui/Items/cIP2_FrameClock.h"
#include "ui/Items/cIP2_InputSystem.h"
#include "ui/Widgets/cIP2_PointerCursor.h"

class XAudioManager;

class XCamera;
class XMetalRenderManager;
class cIP2_2DP;
class cIP2_2DScene;

struct cIP2_Viewport
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// A textured quad in the UI layer: its top-left corner (x, y) and size in units of the virtual
// screen from its centre (y up), one colour at all four corners, and the part of the texture it
// shows (left, top, right, bottom as fractions; a swapped pair mirrors it).
struct cIP2_Quad
{
    XString texture;
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float rgba[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    float uv[4] = {0.0f, 0.0f, 1.0f, 1.0f};
};

class cIP2_2DSystem : public HuxPublished<cIP2_2DSystem>
{
public:
    // The displayed text of a text id (null when there is none).
    typedef const char* (*TextLookup)(const char* id);
    // Sets the engine's idle-hook switch and answers its previous value.
    typedef bool (*LoadingGuard)(bool on);
    // Makes a new item of a class the game adds (default state, no id, no scene).
    typedef cIP2_2DP* (*ItemCreator)();
    static constexpr uint32_t kDrawPassCount = 14;
    static constexpr uint32_t kPoolPriority = 350;

    cIP2_2DSystem();
    virtual ~cIP2_2DSystem();
    cIP2_2DSystem(const cIP2_2DSystem&) = delete;
    cIP2_2DSystem& operator=(const cIP2_2DSystem&) = delete;

    // The system, made on the first call (not initialised).
    static cIP2_2DSystem* GetInstance();

    // Back to the constructed state: not initialised, no draw passes, the clock reset, the
    // registry and the monitor callbacks emptied, an owned active scene deleted, not suspended.
    void Clear();
    // Reads the callback database and the style guide unless they are loaded; the first call also
    // readies the monitor callbacks and the data-binding database with the registration functions,
    // makes (withGameScene) or leaves the active scene, and starts the "UI" pool. True.
    virtual bool Initialise(const std::vector<cIP2_RegisterFunc>& callbackSetup,
                            const std::vector<cIP2_RegisterFunc>& dataFields, bool withGameScene,
                            TextLookup textLookup, LoadingGuard loadingGuard);
    // The system lives for the process, but the callback database (its records and function
    // table) and the style guide were read under the roots of the UI that is finishing: they go
    // with it, and the next Initialise reads those of its own start, on whatever bundle.
    void ForgetFiles();
    // The 2D camera (made on the first call) goes on each named pass ("Pass:Layer") and its
    // target, the pass's draw layer goes into the draw-pass table, and the virtual screen is
    // sized from the render manager's display so that 1920 x 1080 always fits. True.
    virtual bool SetupRenderPasses(const std::vector<XString>& passes, XMetalRenderManager* renderer);
    // The layout space: the viewport, and the virtual screen of its size, which the 2D camera's
    // box takes, centred on the origin.
    void SetViewport(float x, float y, float width, float height);
    // The display's size in pixels, as the application learns it when the display changes.
    void SetDisplaySize(float width, float height);
    // The per-frame steps (the engine time in seconds and the change since the previous call);
    // false for a failed step, which the frame goes on after.
    bool Update(int32_t reserved, double time, double delta);
    bool Render(int32_t reserved, double time, double delta);

    // Fills a scene (null: the active one) from a scene file or a parsed document; false for no
    // path, no scene, a file that cannot be read or parsed, or one too new.
    bool LoadSceneFile(const char* path, cIP2_2DScene* scene);
    bool LoadSceneDocument(const rapidjson::Value& document, cIP2_2DScene* scene);

    // A point of the virtual screen from its top left (y down) to UI coordinates (origin centre,
    // y up), in place.
    void ScreenToCentred(float* x, float* y) const;
    // The same, on the pixel grid's centres (+0.375 each); answers the new y.
    float ScreenToCentredPixel(float* x, float* y) const;
    bool IsDisplay16x9() const;

    // A type given again takes the new creator.
    void RegisterItemCreator(uint16_t type, ItemCreator creator);
    // Null for a type nobody registered.
    ItemCreator FindItemCreator(uint16_t type) const;
    const std::map<uint16_t, ItemCreator>& GetItemCreators() const { return m_itemCreators; }

    cNDS_System& GetNDS() { return m_nds; }
    cIP2_CallbackRegistry& GetCallbackRegistry() { return m_callbackRegistry; }
    cIP2_StyleGuide& GetStyleGuide() { return m_styleGuide; }
    // The UI's callback functions, by global index (the database's interface).
    cIP2_CallbackInterface& GetCallbacks() { return m_callbackRegistry.GetInterface(); }
    cIP2_FrameClock& GetClock() { return m_clock; }
    const cIP2_FrameClock& GetClock() const { return m_clock; }
    XTThreadPoolLocal& GetWorkerPool() { return m_workerPool; }
    TextLookup GetTextLookup() const { return m_textLookup; }
    void SetTextLookup(TextLookup lookup) { m_textLookup = lookup; }
    LoadingGuard GetLoadingGuard() const { return m_loadingGuard; }
    cIP2_2DScene* GetActiveScene() const { return m_pActiveScene; }
    void SetActiveScene(cIP2_2DScene* scene) { m_pActiveScene = scene; }
    bool IsInitialised() const { return m_bInitialised != 0; }
    bool OwnsActiveScene() const { return m_bOwnsActiveScene != 0; }
    bool IsBusy() const { return m_bBusy != 0; }
    // While suspended the update does nothing and the render only discards what was queued.
    void SetSuspended(bool suspended) { m_bSuspended = suspended ? 1 : 0; }
    bool IsSuspended() const { return m_bSuspended != 0; }
    // The audio manager the front end's sound banks were loaded into, held while they are;
    // released by Clear (null: none).
    XAudioManager* GetFrontEndAudio() const;
    void SetFrontEndAudio(XAudioManager* audio);
    uint8_t m_ShowSubtitles = 1;
    // How the pointer release being handled ends a click: 0 ordinary, 1 away from the pressed
    // item, 2 a stored input replayed.
    int32_t m_ClickMode = 0;
    // The UI point of the pointer event a scene routed last (a replayed one included), less the
    // offset, over the zoom, as the items' rectangles are tested: a release reads the finger
    // here, since a replayed release comes while the flow's tracker holds the tap that let it go.
    bool m_bHasRoutedPoint = false;
    float m_RoutedPoint[2] = {};
    // When a button action last reached the input dispatch (seconds).
    float m_LastInputTime = 0.0f;
    // The dispatch type of the last input released (touch, pad or keyboard) while recording is
    // on: 11 accept, 12 back, 22 pause or skip, 25 weapon panel, 33 players panel. Whoever acts
    // on it sets it back to 0, so that one release is acted on once.
    uint32_t m_LastInputType = 0;
    // Recording is on from the start, for the front end's screens; the in-match HUD switches it
    // on again as it enters.
    void SetLastInputRecording(bool on) { m_bRecordLastInput = on ? 1 : 0; }
    bool IsRecordingLastInput() const { return m_bRecordLastInput != 0; }
    // The data context the movie being shown was chosen for (0: none).
    uint32_t m_VideoContext = 0;
    cIP2_InputSystem& GetInputSystem() { return m_input; }
    // The input system cleared and the pointer cursor reset (a second run of the input setup).
    void ResetInput()
    {
        m_input.Clear();
        m_pointerCursor.Reset();
    }
    cIP2_PointerCursor& GetPointerCursor() { return m_pointerCursor; }
    const cIP2_PointerCursor& GetPointerCursor() const { return m_pointerCursor; }

    // The virtual screen everything on it measures in (the items, the pointer, the HUD, the
    // touch layout, the queued quads), and the display in pixels.
    const cIP2_Viewport& GetScreenSize() const { return m_screenSize; }
    const cIP2_Viewport& GetDisplaySize() const { return m_displaySize; }
    const cIP2_Viewport& GetViewport() const { return m_viewport; }
    // The draw layer of each UI pass, in the order given (-1 for a pass the script lacks).
    const int32_t* GetDrawPasses() const { return m_drawPasses; }
    const std::vector<XString>& GetUiPasses() const { return m_passes; }

    // Its output is drawn in each comma-separated layer ("Pass:Layer") as well.
    virtual void BindOutput(const char* layers);
    const std::vector<XString>& GetOutputLayers() const { return m_outputLayers; }

    // A number no other 2D system of the process had: what was read from one system is known
    // from what another, made later perhaps at the same address, would give.
    uint32_t GetSerial() const { return m_serial; }
    // The camera the UI passes draw with; null before the passes are given.
    XCamera* GetCamera() const { return m_pCamera.Get(); }

    // Quads the game draws in the UI layer (the first UI pass's), in call order: the system's
    // next render draws them there and lets them go. A quad whose texture the UI resources do
    // not hold draws nothing.
    void DrawQuad(const char* texture, float x, float y, float width, float height, const float rgba[4],
                  const float uv[4] = nullptr);
    const std::vector<cIP2_Quad>& GetQuads() const { return m_quads; }

protected:
    // The parts the frame drives, each answering whether it went well.
    virtual bool UpdateInput();
    virtual void UpdateActiveScene();
    virtual bool UpdateFlow(int32_t reserved, double time, double delta);
    virtual bool RenderFlow(int32_t reserved, double time, double delta);

private:
    // The camera on the UI passes of the render manager's current script (a new script has none).
    void PlaceCamera();
    void SizeCamera();
    void DrawQueuedQuads();
    bool LoadScene(const rapidjson::Value& document, const char* name, cIP2_2DScene* scene);

    uint8_t m_bInitialised = 0;
    uint8_t m_bOwnsActiveScene = 0;
    uint8_t m_bBusy = 0;
    uint8_t m_bSuspended = 0;
    uint8_t m_bRecordLastInput = 1;
    HuxPtr<XAudioManager> m_pFrontEndAudio;
    cIP2_FrameClock m_clock;
    cIP2_InputSystem m_input;
    cIP2_PointerCursor m_pointerCursor;
    TextLookup m_textLookup = nullptr;
    LoadingGuard m_loadingGuard = nullptr;
    cIP2_2DScene* m_pActiveScene = nullptr;
    HuxPtr<XCamera> m_pCamera;
    std::vector<XString> m_passes;
    int32_t m_drawPasses[kDrawPassCount] = {};
    std::vector<XString> m_outputLayers;
    cIP2_Viewport m_viewport{0.0f, 0.0f, 1.0f, 1.0f};
    cIP2_Viewport m_screenSize{0.0f, 0.0f, 1920.0f, 1080.0f};
    cIP2_Viewport m_displaySize{0.0f, 0.0f, 100.0f, 100.0f};
    uint32_t m_serial = 0;
    std::map<uint16_t, ItemCreator> m_itemCreators;
    std::vector<cIP2_Quad> m_quads;
    cIP2_CallbackRegistry m_callbackRegistry;
    cIP2_StyleGuide m_styleGuide;
    cNDS_System m_nds;
    XTThreadPoolLocal m_workerPool;
};
