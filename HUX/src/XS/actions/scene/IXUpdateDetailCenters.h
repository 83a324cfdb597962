// IXUpdateDetailCenters: the action that sets every detail switch's "Center" from the
// geometry below it, after bounding the whole graph. Implemented by XUpdateDetailCentersAction.
#pragma once

#include "XCtr/IXAction.h"

extern const IID IID_IXUpdateDetailCenters;

class IXUpdateDetailCenters : public IXAction
{
};
