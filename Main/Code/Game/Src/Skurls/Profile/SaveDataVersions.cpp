#include "Skurls/Profile/SaveDataVersions.h"

void SetUpSaveDataVersions() {}
