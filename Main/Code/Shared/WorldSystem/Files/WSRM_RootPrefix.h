// The world resource root prefix: the folder every world resource path begins with. The world
// resource system's path table sets it when it builds its table; the file stream removes it
// from the paths it opens to give their relative form. Empty until set.
#pragma once

class WSRM_String;

// The prefix; an empty string until set.
const WSRM_String& WSRM_GetRootPrefix();
// Null or "" empties it.
void WSRM_SetRootPrefix(const char* prefix);
