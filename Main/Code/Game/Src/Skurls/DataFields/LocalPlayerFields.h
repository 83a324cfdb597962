// The local match set-up's player name and spare fields.
// 240, 243 and 296 answer 0: their items keep what they show.
#pragma once

class cIP2_CallbackInterface;

// Registers the fields in their order; 1.
bool RegisterLocalPlayerFields(cIP2_CallbackInterface* callbacks);
