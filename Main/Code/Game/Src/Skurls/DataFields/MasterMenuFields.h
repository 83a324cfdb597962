// The front-end master menu's file of fields: it holds no data fields.
#pragma once

class cIP2_CallbackInterface;

// Registers nothing; 1.
bool RegisterMasterMenuFields(cIP2_CallbackInterface* callbacks);
