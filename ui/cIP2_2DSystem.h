// cIP2_2DSystem: the two-dimensional UI system of the menus and the HUD. The game's task tree
// updates it in each logic frame and renders it in each render frame while it exists; the
// application gives it its layout space (a virtual viewport) and the screen size whenever the
// display changes size. One at a time: the constructor publishes it, the destructor clears it.
#pragma once

struct cIP2_Viewport
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

class cIP2_2DSystem
{
public:
    cIP2_2DSystem();
    ~cIP2_2DSystem();
    cIP2_2DSystem(const cIP2_2DSystem&) = delete;
    cIP2_2DSystem& operator=(const cIP2_2DSystem&) = delete;

    // The system, or null while none exists.
    static cIP2_2DSystem* GetInstance();
    // The per-frame steps: wall time and the change since the previous call.
    static void Update(cIP2_2DSystem* system, int unused, float wallTime, float delta);
    static void Render(cIP2_2DSystem* system, int unused, float frameTime, float delta);

    // The layout space the items are placed in, mapped onto the whole screen.
    void SetVirtualViewport(float x, float y, float width, float height);
    const cIP2_Viewport& GetVirtualViewport() const { return m_virtualViewport; }
    // The screen in pixels.
    void SetScreenSize(float width, float height);
    float GetScreenWidth() const { return m_screenWidth; }
    float GetScreenHeight() const { return m_screenHeight; }

private:
    cIP2_Viewport m_virtualViewport;
    float m_screenWidth = 0.0f;
    float m_screenHeight = 0.0f;
};
