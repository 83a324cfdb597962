// The ignore-player dialog's fields.
#pragma once

class cIP2_CallbackInterface;

// Registers the fields in their order; 1.
bool RegisterIgnorePlayerFields(cIP2_CallbackInterface* callbacks);
