// The one lock that serialises every read and change of the save data, for the save-data files
// that keep their blocks apart from the store itself.
#pragma once

#include <mutex>

std::recursive_mutex& SaveDataLock();
