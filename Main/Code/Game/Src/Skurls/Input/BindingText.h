// BindingText: the walkers the control-remap screens run over binding datums ("Get", "Map" and
// "Xor" trees as the binder saves them): the text of one action's controls in a scheme, whether
// a binding leaves its action without a control, the copy of chosen controls from one tree into
// another, and the groups of actions that may share a control. A scheme is 0 keyboard, 1 game
// pad, 2 none. The trees come from save data: a Map with fewer than five children, or a tree
// deeper than the binder loads, answers false and changes nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XBase/XString.h"

namespace HuxScript
{
class Datum;
}

// Appends the localisation keys of the binding's controls in the scheme (translated when asked),
// two spaces between them; true when it appended a control.
bool DescribeBinding(const HuxScript::Datum* mapper, const char* scheme, XString* text, XString* scratch,
                     bool* noControl, bool* axisPending, bool translate);
// The stick axes: "LeftX", "LeftY", "RightX", "RightY", "ZAxis", "RZAxis".
bool IsAxisControlName(const char* name);
// Whether the binding leaves its action without a control in the scheme.
bool HasUnboundControl(const HuxScript::Datum* binding, uint32_t scheme);
// Copies the source's controls into the same places of the destination; true only for a Get
// that was copied.
bool CopyBoundControls(HuxScript::Datum* destination, const HuxScript::Datum* source, uint32_t scheme);
// The remap rules' "ControlActionShareable" groups that hold the action, in order.
void FindShareableActionGroups(const char* action, std::vector<HuxPtr<HuxScript::Datum>>* groups);
