/*
 * Reports success without touching the resource instance it is given.
 */
#include "Skurls/Landscape/LandscapeCallbacks.h"

HRESULT CreateSkurlsLandscapeGeometry(IXResourceInstance*)
{
    return S_OK;
}
