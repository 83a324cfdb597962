// The team customisation fields: each reward group's list of rewards, a reward's preview
// (picture or model) and name, equipping a reward on the team being edited and saving, the new
// and seen marks, and the worn-reward slots' toggles, commit and health-bar look.
#pragma once

class cIP2_CallbackInterface;

// Registers the fields in their order; 1.
bool RegisterCustomisationFields(cIP2_CallbackInterface* callbacks);
