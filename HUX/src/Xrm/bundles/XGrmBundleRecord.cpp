#include "Xrm/bundles/XGrmBundleRecord.h"

uint32_t XGrmNameHash(const char* name)
{
    uint32_t h = 5381;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name != nullptr ? name : "");
         *p != 0; ++p)
        h = (h * 33) ^ *p;
    return h;
}
