// PadState: the game-controller state that TaskMan creates and owns. It is updated once per
// logic frame with the frame time and reset with the task tree.
#pragma once

class PadState
{
public:
    // Polls the platform's controllers; there are none to poll yet.
    void Update(float frameTime);
    void Reset();
};
