// cIP2_2DSystem: the two-dimensional UI system of the menus and the HUD. The game's task tree
// updates it in each logic frame and renders it in each render frame while it exists.
#pragma once

class cIP2_2DSystem
{
public:
    // The system, or null while none exists.
    static cIP2_2DSystem* GetInstance();
    // The per-frame steps: wall time and the change since the previous call.
    static void Update(cIP2_2DSystem* system, int unused, float wallTime, float delta);
    static void Render(cIP2_2DSystem* system, int unused, float frameTime, float delta);
};
