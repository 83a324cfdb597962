// The online lobby's member list fields: each member's name, avatar, ready state, team colour
// and creature count, the list of members whose voice is heard, and the buttons that mute a
// member or ask one to leave. A member is a GAME_GAMER_ID id whose index is the member number
// plus 1; a row's own fields find their member in the id of the item's parent's parent. The
// lobby service holds all of it.
#pragma once

class cIP2_CallbackInterface;

// Registers the fields in their order; 1.
bool RegisterLobbyMemberFields(cIP2_CallbackInterface* callbacks);
