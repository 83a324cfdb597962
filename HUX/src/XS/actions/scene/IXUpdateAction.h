// IXUpdateAction: the action that only brings transform cores up to date: applied to a
// transform core whose changed flag is set it recomputes the core's matrix, and to anything
// else it does nothing. Implemented by XUpdateAction.
#pragma once

#include "XCtr/IXAction.h"

extern const IID IID_IXUpdateAction;

class IXUpdateAction : public IXAction
{
};
