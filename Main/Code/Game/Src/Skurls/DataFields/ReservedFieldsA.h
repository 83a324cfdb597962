// Fields that only reserve their indices.
// Each answers 0 whatever it is asked, so its item keeps what it shows.
#pragma once

class cIP2_CallbackInterface;

// Registers the fields in their order; 1.
bool RegisterReservedFieldsA(cIP2_CallbackInterface* callbacks);
