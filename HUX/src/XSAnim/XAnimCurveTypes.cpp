/*
 * Lists the InfinityType names in value order, ending in null, for the subtype record.
 */
#include "XSAnim/XAnimCurveTypes.h"

const char* const g_InfinityType_Items[] = {
    "kInfinityConstant",  "kInfinityLinear",  "kInfinityCycle", "kInfinityCycleRelative",
    "kInfinityOscillate", "kInfinityInvalid", nullptr};
const XSubTypeRecord g_SubType_InfinityType = {"InfinityType", 0, g_InfinityType_Items};
