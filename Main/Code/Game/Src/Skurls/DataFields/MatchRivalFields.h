// The online match's pause screen lists the other participants of the match, shows their names
// and mutes or unmutes each one's voice. A participant row is GAME_RIVAL n, n counting the
// match session's participants from 1; the voice state is the lobby's voice chat's.
#pragma once

#include <cstdint>

class cIP2_2DP;
class cIP2_CallbackInterface;

// Registers the fields in their order; 1.
bool RegisterMatchRivalFields(cIP2_CallbackInterface* callbacks);

// The scene callback of the online pause screen's player list: 1 for every message.
uint32_t MatchPlayerListScene(cIP2_2DP* root, uint32_t message);
