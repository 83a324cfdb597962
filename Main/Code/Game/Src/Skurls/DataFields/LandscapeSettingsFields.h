// The random landscape settings fields.
// They edit the front-end cache's landscape rules and start the generator, or in an online
// lobby publish the rules as the host's options.
#pragma once

class cIP2_CallbackInterface;

// Registers the fields in their order; 1.
bool RegisterLandscapeSettingsFields(cIP2_CallbackInterface* callbacks);
