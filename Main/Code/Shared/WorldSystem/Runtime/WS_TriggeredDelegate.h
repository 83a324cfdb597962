// WS_TriggeredDelegate: a watcher of a trigger node (the event system's trigger test), told of
// every condition that fires.
#pragma once

struct RT_Message;

class WS_TriggeredDelegate
{
public:
    virtual void OnTriggered(const RT_Message& message) = 0;

protected:
    ~WS_TriggeredDelegate() = default;
};
