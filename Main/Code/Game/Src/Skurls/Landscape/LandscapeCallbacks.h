// The landscape's creation callback, registered by the application under the name bundles
// call it by: it fills a new custom instance with the landscape's geometry. Until the
// landscape is built it adds nothing and answers 0.
#pragma once

#include "XBase/HuxTypes.h"

class IXResourceInstance;

HRESULT CreateSkurlsLandscapeGeometry(IXResourceInstance* instance);
