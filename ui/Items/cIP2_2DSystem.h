// cIP2_2DSystem: the two-dimensional UI system of the menus and the HUD. The UI start-up
// initialises it with the game's callbacks, gives it and the render manager the UI passes and
// binds its output to render layers; the game's task tree updates it in each logic frame and
// renders it in each render frame; the application gives it its layout space (a virtual
// viewport) and the screen size whenever the display changes size; the game registers the
// factories of its own item classes. It owns the data-binding database, read at its
// initialisation, and the registry and interface of the monitor callbacks. Its render runs the
// loading screen and draws the quads the game queued into the first UI pass's layer, under a
// 2D camera of the screen's size that it sets on the UI passes. The newest live one is current;
// the process has one from its first use on. Until the UI items are built it keeps what else it
// is given and draws nothing of its own.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XBase/HuxPublished.h"
#include "XBase/XString.h"
#include "ui/Flow/cIP2_CallbackInterface.h"
#include "ui/Flow/cIP2_CallbackRegistry.h"
#include "ui/DataBinding/cNDS_System.h"

class XCamera;
class XMetalRenderManager;

struct cIP2_Viewport
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

// A textured quad in the UI layer: its top-left corner (x, y) and size in pixels from the
// screen's centre (y up), one colour at all four corners, and the part of the texture it shows
// (left, top, right, bottom as fractions; a swapped pair mirrors it).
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

// What the game gives the UI system: the makers of the game's own items (from a type name,
// and from a blob of item data), the item event hook, the text of a text id, and the busy
// switch around long operations (answering its previous state).
struct cIP2_Callbacks
{
    void* (*createItem)(const char* type) = nullptr;
    void* (*createItemFromData)(const void* data, uint32_t size) = nullptr;
    void (*itemEvent)(void* item, uint32_t event) = nullptr;
    const char* (*lookUpText)(const char* id) = nullptr;
    bool (*setBusy)(bool busy) = nullptr;
};

class cIP2_2DSystem : public HuxPublished<cIP2_2DSystem>
{
public:
    // Makes an item of a class the game adds to the system's own.
    typedef void* (*ItemFactory)();
    struct ItemFactoryEntry
    {
        uint32_t typeId;
        ItemFactory factory;
    };

    cIP2_2DSystem();
    virtual ~cIP2_2DSystem();

    // The system.
    static cIP2_2DSystem* GetInstance();
    // The per-frame steps: wall time and the change since the previous call.
    static void Update(cIP2_2DSystem* system, int unused, float wallTime, float delta);
    static void Render(cIP2_2DSystem* system, int unused, float frameTime, float delta);

    // Takes the game's callbacks, then readies the monitor callbacks and the data-binding
    // database (which reads its file); true on success.
    virtual bool Initialise(const cIP2_Callbacks& callbacks);
    // The registration functions of the data-field callbacks, in registration order.
    static const std::vector<cIP2_RegisterFunc>& GetDataFieldRegistrations();

    cNDS_System& GetNDS() { return m_nds; }
    cIP2_CallbackRegistry& GetCallbackRegistry() { return m_callbackRegistry; }
    cIP2_CallbackInterface& GetMonitorCallbacks() { return m_monitorCallbacks; }
    // The passes ("Pass:Layer") it draws into, in drawing order, and the render manager that
    // draws them: the 2D camera (made on the first call) goes on each of their passes, and a
    // screen not sized yet takes the render manager's display size. True on success.
    virtual bool SetUiPasses(const std::vector<XString>& passes, XMetalRenderManager* renderer);
    // Its output is drawn in each comma-separated layer ("Pass:Layer") as well.
    virtual void BindOutput(const char* layers);

    const cIP2_Callbacks& GetCallbacks() const { return m_callbacks; }
    const std::vector<XString>& GetUiPasses() const { return m_passes; }
    const std::vector<XString>& GetOutputLayers() const { return m_outputLayers; }

    // The layout space the items are placed in, mapped onto the whole screen.
    void SetVirtualViewport(float x, float y, float width, float height);
    const cIP2_Viewport& GetVirtualViewport() const { return m_virtualViewport; }
    // The screen in pixels; the 2D camera's box takes its size, centred on the origin.
    void SetScreenSize(float width, float height);
    // The camera the UI passes draw with: pixels from the screen's centre, y up; null before the
    // passes are given.
    XCamera* GetCamera() const { return m_pCamera.Get(); }

    // The item-factory table: items of the type id are made by the factory (a type id given
    // again takes the new factory, in its old place).
    void RegisterItemFactory(uint32_t typeId, ItemFactory factory);
    // Null for a type id nobody registered.
    ItemFactory FindItemFactory(uint32_t typeId) const;
    const std::vector<ItemFactoryEntry>& GetItemFactories() const { return m_itemFactories; }
    float GetScreenWidth() const { return m_screenWidth; }
    // While halted the system skips its own update and render, and the game's screen pipeline
    // waits with it.
    void SetHalted(bool halted) { m_halted = halted; }
    bool IsHalted() const { return m_halted; }
    float GetScreenHeight() const { return m_screenHeight; }

    // Quads the game draws in the UI layer (the first UI pass's), in call order: the system's
    // next render draws them there and lets them go. A quad whose texture the UI resources do
    // not hold draws nothing.
    void DrawQuad(const char* texture, float x, float y, float width, float height, const float rgba[4],
                  const float uv[4] = nullptr);
    const std::vector<cIP2_Quad>& GetQuads() const { return m_quads; }

private:
    // The camera on the UI passes of the render manager's current script (a new script has none).
    void PlaceCamera();
    void SizeCamera();
    void DrawQueuedQuads();

    cIP2_Callbacks m_callbacks;
    HuxPtr<XCamera> m_pCamera;
    std::vector<XString> m_passes;
    std::vector<XString> m_outputLayers;
    cIP2_Viewport m_virtualViewport;
    float m_screenWidth = 0.0f;
    float m_screenHeight = 0.0f;
    bool m_halted = false;
    std::vector<ItemFactoryEntry> m_itemFactories;
    std::vector<cIP2_Quad> m_quads;
    cIP2_CallbackRegistry m_callbackRegistry;
    cIP2_CallbackInterface m_monitorCallbacks;
    cNDS_System m_nds;
};
