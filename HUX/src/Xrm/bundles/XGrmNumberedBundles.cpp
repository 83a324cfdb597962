/*
 * Changes three arrays shared by the whole process, indexed by bundle number; a number of 200 or
 * more is ignored.
 */
#include "Xrm/bundles/XGrmNumberedBundles.h"

#include <cstring>

// Static storage starts zeroed, so before any call no bundle is loaded or automatic and no live
// instance is counted.
uint8_t XGrmNumberedBundles::s_loaded[kCount];
uint8_t XGrmNumberedBundles::s_automatic[kCount];
int32_t XGrmNumberedBundles::s_live[kCount];

void XGrmNumberedBundles::SetLoaded(uint32_t n, bool on)
{
    if (IsValid(n))
        s_loaded[n] = on ? 1 : 0;
}

void XGrmNumberedBundles::SetAutomatic(uint32_t n, uint8_t on)
{
    if (IsValid(n))
        s_automatic[n] = on;
}

void XGrmNumberedBundles::AddLive(uint32_t n, int32_t delta)
{
    if (IsValid(n))
        s_live[n] += delta;
}

void XGrmNumberedBundles::Reset()
{
    std::memset(s_loaded, 0, sizeof(s_loaded));
    std::memset(s_automatic, 0, sizeof(s_automatic));
    std::memset(s_live, 0, sizeof(s_live));
}
