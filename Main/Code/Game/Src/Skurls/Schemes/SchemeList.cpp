#include "Skurls/Schemes/SchemeList.h"

void SchemeList::Load(const char*) {}

void SchemeList::Shutdown() {}
