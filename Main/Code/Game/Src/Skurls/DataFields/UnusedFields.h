// A registrar kept for a file with no fields: it registers nothing.
#pragma once

class cIP2_CallbackInterface;

// 1.
bool RegisterUnusedFields(cIP2_CallbackInterface* callbacks);
