// The scheme editor's fields: the options of the current scheme, its weapons' settings, the
// list of schemes and the naming of schemes, registered together in the binding's order.
#pragma once

#include <cstddef>
#include <cstdint>

class cIP2_CallbackInterface;

namespace SchemeEditorFields
{
// The field indices in registration order.
size_t GetIndexCount();
uint16_t GetIndex(size_t position);
} // namespace SchemeEditorFields

// Registers the fields in their order; 1.
bool RegisterSchemeEditorFields(cIP2_CallbackInterface* callbacks);
