// BindingValues: what the control-binding screen asks of an action's binding datum, one
// device kind at a time (0 keyboard and mouse, 1 game pad; 2 names none). A binding is a tree
// of "Get" nodes (a "Source" and an "Action" control) under "Xor" and "Map" nodes.
#pragma once

#include <cstdint>

namespace HuxScript
{
class Datum;
}

namespace BindingValues
{
constexpr uint32_t kKeyboard = 0;
constexpr uint32_t kPad = 1;
constexpr uint32_t kNoDevice = 2;

// The kind of the source a Get node reads, by its name; kNoDevice for an unbound source.
uint32_t SourceKind(const HuxScript::Datum* get);
// Walks the two trees in step and copies into saved the source and control of each Get of
// fresh that reads the kind; the number of Gets copied, 0 when either is null.
uint32_t CopyBindingValues(HuxScript::Datum* saved, const HuxScript::Datum* fresh, uint32_t kind);
// Whether a Get of the kind has no control, or, for the pad, the control "DUPLICATE".
bool HasUnboundControl(const HuxScript::Datum* action, uint32_t kind);
} // namespace BindingValues
