// The one lock that serialises every read and change of the save data, for the save-data files
// that keep their blocks apart from the store itself.
#pragma once

#include <mutex>

std::recursive_mutex& SaveDataLock();

namespace HuxScript
{
class Datum;
}

// The first child of that name (ignoring case); null for a null parent or name.
HuxScript::Datum* SaveDataChild(HuxScript::Datum* parent, const char* name);
// The child of that name, made with the value when missing.
HuxScript::Datum* SaveDataChildMade(HuxScript::Datum* parent, const char* name, const char* value = "");
