// The quick-match screens' fields: the searched player count and scheme level the player chose
// (the three player-count buttons set the lobby's match attributes), and the matchmaking
// service's status: the players found so far with their names, avatars and local groups, the
// searched match's player count and the search time. Everything is the lobby service's.
#pragma once

class cIP2_CallbackInterface;

// Registers the fields in their order; 1.
bool RegisterMatchmakingFields(cIP2_CallbackInterface* callbacks);
