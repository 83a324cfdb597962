// The team editor's fields in their registration order: the team list, naming and saving
// (TeamListFields), the creature names, cosmetics and fort (TeamLookFields).
#pragma once

class cIP2_CallbackInterface;

// Registers the fields in their order; 1.
bool RegisterTeamEditorFields(cIP2_CallbackInterface* callbacks);
