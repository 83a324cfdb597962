// A registrar kept for a screen with no fields yet: it registers nothing.
#pragma once

class cIP2_CallbackInterface;

// 1.
bool RegisterEmptyFieldsC(cIP2_CallbackInterface* callbacks);
