// The base of the describers of one member inside a structured value. Value type infos hand
// out one per member (ValueTypeFieldInfo) from GetFields; they own them.
#pragma once

#include "XBase/MemberInfo.h"

namespace XBase
{
class FieldInfo : public MemberInfo
{
public:
    ~FieldInfo() override = default;
};
} // namespace XBase
