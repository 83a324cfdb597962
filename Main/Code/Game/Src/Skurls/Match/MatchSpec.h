// MatchSpec: the one match description record, which carries the match's set-up from the front
// end or the lobby into the match. The task tree and the game pause ask whether the match is an
// online one.
#pragma once

class MatchSpec
{
public:
    // True in an online match; no match is online yet.
    static bool IsNetworkGame();
};
