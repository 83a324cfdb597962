// Reading and writing the fields packed into an animation record's bit word: the clip, the
// loop and manual-weight flags, the state and the id; and the later of two record times.
#pragma once

#include <cstdint>

#include "XSAnim/IXAnimScheduler.h"

namespace XAnimRecordBits
{
inline uint32_t ClipOf(const XAnimRecord& record)
{
    return record.Bits & kAnimRecord_ClipMask;
}
inline uint32_t StateOf(const XAnimRecord& record)
{
    return (record.Bits & kAnimRecord_StateMask) >> kAnimRecord_StateShift;
}
inline uint32_t IdOf(const XAnimRecord& record)
{
    return record.Bits >> kAnimRecord_IdShift;
}
inline bool Loops(const XAnimRecord& record)
{
    return (record.Bits & kAnimRecord_Loop) != 0;
}
inline bool IsManual(const XAnimRecord& record)
{
    return (record.Bits & kAnimRecord_ManualWeight) != 0;
}
inline void SetState(XAnimRecord& record, uint32_t state)
{
    record.Bits =
        (record.Bits & ~kAnimRecord_StateMask) | ((state << kAnimRecord_StateShift) & kAnimRecord_StateMask);
}
// The later of two times; b when a is NaN.
inline float Larger(float a, float b)
{
    return a > b ? a : b;
}
} // namespace XAnimRecordBits
