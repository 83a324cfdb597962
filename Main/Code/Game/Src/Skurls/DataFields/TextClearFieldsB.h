// Fields that clear a text-entry item.
#pragma once

class cIP2_CallbackInterface;

// Registers the fields in their order; 1.
bool RegisterTextClearFieldsB(cIP2_CallbackInterface* callbacks);
