// The creature inspector: a list with one row per creature of the running match and, for the
// row chosen, its name, health, position and pending damage. Rows are creature ids; creature c
// is index c + 1. A row whose creature is gone shows a fallback text and keeps its other values.
#pragma once

#include <cstdint>

#include "ui/DataBinding/cNDS_CallbackData.h"

class cIP2_CallbackInterface;

// Registers the inspector's list (71), name, health, position, pending damage and the reserved
// field (76); 1.
bool RegisterSkurlInspectorFields(cIP2_CallbackInterface* callbacks);

// The position's numbers and text: value and value2 the coordinates cut toward zero (0 for one
// that is not finite or lies outside the 32-bit range), the text both in "%f" form.
void SetInspectorPosition(cNDS_FieldRequest& request, float x, float y);
