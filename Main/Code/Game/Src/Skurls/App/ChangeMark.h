// ChangeMark: the byte a service raises when what the screens show of it has changed, as the
// screens' monitors read it. A reader either takes it (cleared when read, one reader sees it) or
// acknowledges it (the acknowledge byte beside it is set and the service clears both when it
// settles the mark, so every reader until then sees the change). Main thread.
#pragma once

#include <cstdint>

struct ChangeMark
{
    uint8_t mark = 0;
    uint8_t acknowledged = 0;

    void Raise() { mark = 1; }
    // Whether it was raised; cleared.
    bool Take()
    {
        const bool raised = mark != 0;
        mark = 0;
        return raised;
    }
    // Whether it is raised; acknowledged when it is.
    bool Acknowledge()
    {
        if (mark == 0)
            return false;
        acknowledged = 1;
        return true;
    }
    // The service's side: an acknowledged mark falls with its acknowledgement.
    void Settle()
    {
        if (acknowledged != 0)
            mark = acknowledged = 0;
    }
};
