/*
 * Hands the name to HuxNameHash; XGrmFindRecord compares the result before the text.
 */
#include "Xrm/bundles/XGrmBundleRecord.h"
#include "XBase/HuxNameHash.h"

uint32_t XGrmNameHash(const char* name)
{
    return HuxNameHash(name);
}
