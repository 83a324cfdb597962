// BackgroundMan: the level background's task. While the game is paused for the online time
// synchronisation it keeps running.
#pragma once

class TaskObject;

class BackgroundMan
{
public:
    // The background's task, or null (there is none yet).
    static TaskObject* GetTask();
};
