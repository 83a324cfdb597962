// The online match's player list fields.
// Their bodies are still to be built: each answers 0, so its item keeps what it shows.
#pragma once

#include <cstdint>

class cIP2_2DP;
class cIP2_CallbackInterface;

// Registers the fields in their order; 1.
bool RegisterMatchRivalFields(cIP2_CallbackInterface* callbacks);

// The scene callback of the online pause screen's player list: 1 for every message.
uint32_t MatchPlayerListScene(cIP2_2DP* root, uint32_t message);
