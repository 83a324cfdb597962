// Every maths value type in one include, for the files that describe or store many of them.
#pragma once

#include "XMath/XBounds.h"
#include "XMath/XColor.h"
#include "XMath/XCoord.h"
#include "XMath/XMatrixTypes.h"
#include "XMath/XNormal.h"
#include "XMath/XQuat.h"
#include "XMath/XVector.h"
