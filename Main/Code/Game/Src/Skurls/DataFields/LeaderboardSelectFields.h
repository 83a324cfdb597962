// The leaderboard screen's choice of board and of filter, kept by the leaderboard service.
#pragma once

class cIP2_CallbackInterface;

// Registers the fields in their order; 1.
bool RegisterLeaderboardSelectFields(cIP2_CallbackInterface* callbacks);
