// The online lobby's fields: the players' rows (team, alliance, colour), the host's options with
// their lists and read-only texts, the scheme name and list, the weapons' settings, the private
// switch, invitations, the ready toggle and leaving. Every value lives in the lobby service's
// host table; edits of scheme options go into the current scheme as well, so the match is built
// from what the lobby shows. Called by the data binding with a fresh request each time.
#pragma once

class cIP2_CallbackInterface;

// Registers the fields in their order; 1.
bool RegisterLobbyFields(cIP2_CallbackInterface* callbacks);
