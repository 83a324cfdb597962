// The options screen's registrar: the generic dialog texts, online error and front-end action
// fields and the game option fields, in their order; the confirm (530) is its own.
#pragma once

#include <cstdint>

#include "ui/DataBinding/cNDS_CallbackData.h"

class cIP2_CallbackInterface;

// Registers the fields in their order; 1.
bool RegisterOptionsFields(cIP2_CallbackInterface* callbacks);

// 530: the working copy into the save data and applied, a save asked for, the lock let go.
uint32_t ConfirmOptionsField(cNDS_FieldRequest* request);
