// Fields that clear a text-entry item.
#pragma once

#include <cstdint>

class cIP2_CallbackInterface;
class cNDS_CallbackData;

// The bound item's text emptied at every update, whatever was typed into it; 1 (0 for no
// request).
uint32_t ClearItemText(cNDS_CallbackData* request);

// Registers the fields in their order; 1.
bool RegisterTextClearFields(cIP2_CallbackInterface* callbacks);
