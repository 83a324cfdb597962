// A switch of the harness's creature manager for worlds of real creatures: while on, with no
// stand-in creature given, it answers as the current creature the body the turn statistics name
// current, as the real manager takes it from them when the turn begins. Off by default.
#pragma once

namespace MatchHarness
{
void SetCurrentFollowsTurn(bool on);

// On while held.
struct CurrentFollowsTurn
{
    CurrentFollowsTurn() { SetCurrentFollowsTurn(true); }
    ~CurrentFollowsTurn() { SetCurrentFollowsTurn(false); }
    CurrentFollowsTurn(const CurrentFollowsTurn&) = delete;
    CurrentFollowsTurn& operator=(const CurrentFollowsTurn&) = delete;
};
} // namespace MatchHarness
