// ReplayMan: the instant-replay service, which records each turn's input and plays it back.
// TaskMan feeds it each logic frame before the input is processed and closes the frame after.
#pragma once

class ReplayMan
{
public:
    // The service, or null while it does not exist.
    static ReplayMan* GetInstance();
    // The recorded input of this frame, when playing.
    void FeedFrame();
    // Closes this frame's recorded input.
    void EndFrame();
};
