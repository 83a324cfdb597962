// GameSnapshot: one saved state of the whole game. Saves and restores are queued and run by
// TaskMan at the end of the logic step, after every task has been updated.
#pragma once

class GameSnapshot
{
public:
    // Runs the queued saves and restores in queue order.
    static void ProcessRequests();
};
