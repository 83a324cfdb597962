// The audio settings' volume fields: each press of a control's down or up button moves its
// volume by one tenth, applies it to the sound system and saves it.
#pragma once

#include <cstdint>

class cIP2_CallbackInterface;

// Registers the fields in their order; 1.
bool RegisterVolumeFields(cIP2_CallbackInterface* callbacks);

// The volume a press leaves: one tenth down (-1), up (+1) or none (0), on the tenths, within
// 0 to 1.
float StepVolume(float volume, int32_t direction);
// What a volume shows: a tenth k/10 shows 10k, others their hundredths truncated.
int32_t ShownVolume(float volume);
// The three cached volumes into the primary user's save data and a save asked for; nothing
// while the save service is busy (the cache and the sound system keep the change).
void SaveVolumeSettings();
