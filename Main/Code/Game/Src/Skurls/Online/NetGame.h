// NetGame: the online match layer's in-match exchange of inputs and game events. The task
// tree runs its per-frame steps in a fixed place of each logic and render frame; its messages
// are stamped with the task tree's frame counter less the frame-stamp offset.
#pragma once

class NetGame
{
public:
    // The per-frame steps; nothing happens until the online match layer exists.
    static void ResetFrameCounter();
    static void ApplyReceivedEvents();
    static void Send();
    static void LateUpdate();
    static void RenderUpdate();
};
