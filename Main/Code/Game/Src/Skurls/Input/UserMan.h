// UserMan: the local users of the device (pad bindings, pointers, the primary user). The task
// tree updates them once per logic frame, before the logical input routing.
#pragma once

class UserMan
{
public:
    // The per-frame update of the local users; none exist yet.
    static void Update();
};
