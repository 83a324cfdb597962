// The reward group fields: the customisation screens' tabs, one per reward group, with the mark
// of a group that holds unlocked rewards not yet seen and the group's name.
#pragma once

class cIP2_CallbackInterface;

// Registers the fields in their order; 1.
bool RegisterRewardGroupFields(cIP2_CallbackInterface* callbacks);
