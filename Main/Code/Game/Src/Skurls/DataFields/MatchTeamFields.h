// The in-match and hot-seat team fields: one team per row (GAME_TEAM ids, team t at index t + 1)
// with its name, colour, health, statistics, placing badge and best award, the player's name and
// picture, the head attachment and victory dance as models, the rounds won and the hot-seat
// banner's text.
#pragma once

#include <cstdint>

#include "XBase/XString.h"

class cIP2_CallbackInterface;

// Registers the fields in their order; 1.
bool RegisterMatchTeamFields(cIP2_CallbackInterface* callbacks);

// A player name as the rows show it: more than 16 characters become the first 16 and "...".
// Characters are code points; a malformed sequence ends the name where it starts.
XString CutPlayerName(const XString& name);
