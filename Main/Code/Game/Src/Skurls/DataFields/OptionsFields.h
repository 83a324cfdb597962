// The generic dialog texts, online error and game option fields.
// The bodies still to be built answer 0, so their items keep what they show; the confirm (530)
// stores and saves the options.
#pragma once

class cIP2_CallbackInterface;

// Registers the fields in their order; 1.
bool RegisterOptionsFields(cIP2_CallbackInterface* callbacks);
