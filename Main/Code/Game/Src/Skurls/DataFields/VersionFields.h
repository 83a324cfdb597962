// The front end's version text.
#pragma once

class cIP2_CallbackInterface;

// Registers the fields in their order; 1.
bool RegisterVersionFields(cIP2_CallbackInterface* callbacks);
