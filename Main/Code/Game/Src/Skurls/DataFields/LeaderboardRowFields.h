// The leaderboard rows' fields: the name, rank, time and score of each row the leaderboard
// service read, the player's own row and the first rank picked out.
#pragma once

class cIP2_CallbackInterface;

// Registers the fields in their order; 1.
bool RegisterLeaderboardRowFields(cIP2_CallbackInterface* callbacks);
