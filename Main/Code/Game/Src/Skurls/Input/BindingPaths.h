// BindingPaths: the binding screen's searches over one action's binding datum: where a map of
// a given range or over a stick axis sits, as a dotted path that finds the same place in
// another tree of the same shape (the player's copy, searched in the defaults), and which "Get"
// reads a device. A device matches a "Get" whose "Source" contains its name ("GamePad" matches
// "GamePad3"). The trees come from save data: depth is bounded as the binder bounds it, and a
// too-deep tree answers "not found".
#pragma once

#include <string>

namespace HuxScript
{
class Datum;
}

namespace BindingPaths
{
// A "Map" reached through "Xor" children whose inner mapper reads the device.
bool HasMapForSource(const HuxScript::Datum* mapper, const char* device);
// The first "Map" reached through "Xor" children whose first two children are min and max.
const HuxScript::Datum* FindMapWithRange(const HuxScript::Datum* mapper, float min, float max);
// Whether the "Get" reached through "Xor" children (the first true) and "Map" inner mappers
// reads the device and one of the stick axes.
bool IsAxisBinding(const HuxScript::Datum* mapper, const char* device);
// The "Action" datum of the first "Get" (through "Xor" children and "Map" inner mappers) that
// reads the device; null when none.
HuxScript::Datum* FindActionForSource(HuxScript::Datum* mapper, const char* device);
// The path (empty: the mapper itself) of the first "Map" of that range under "Xor" children;
// false when there is none.
bool BuildMapPath(const HuxScript::Datum* mapper, float min, float max, std::string* path);
// The same for the first "Map" whose inner mapper is an axis binding of the device.
bool BuildAxisMapPath(const HuxScript::Datum* mapper, const char* device, std::string* path);
// The datum at such a path (the mapper itself for an empty one); null when it is missing.
HuxScript::Datum* Resolve(HuxScript::Datum* mapper, const std::string& path);
// Whether the map's first two children read as min and max.
bool HasRange(const HuxScript::Datum* map, float min, float max);
} // namespace BindingPaths
