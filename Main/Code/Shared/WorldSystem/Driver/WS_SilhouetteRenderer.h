// WS_SilhouetteRenderer: the world editor's mouse picking, which draws every node in a colour
// of its render id into a pass of its own and reads the pixel under the mouse back. The world
// system makes it in the editor run modes only. Until it is built its pass is never on and no
// pick is ever pending, so its render has nothing to draw.
#pragma once

class WS_SilhouetteRenderer
{
public:
    // The pass off, no pick pending.
    void Reset();
    bool IsPassEnabled() const { return false; }
    bool IsPickPending() const { return false; }
    // Draws the silhouettes of the pending pick.
    void Render();
};
