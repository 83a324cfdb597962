// LogicalGuiInput: the routing of logical input actions to the GUI nodes that take them. The
// task tree updates it once per logic frame; it does nothing while the game is paused.
#pragma once

class LogicalGuiInput
{
public:
    // The per-frame routing; there is no input graph yet.
    static void Update();
};
