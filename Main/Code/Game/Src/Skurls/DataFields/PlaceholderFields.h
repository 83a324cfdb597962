// A field that only holds its index.
#pragma once

class cIP2_CallbackInterface;

// Registers the fields in their order; 1.
bool RegisterPlaceholderFields(cIP2_CallbackInterface* callbacks);
