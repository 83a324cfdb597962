// Describes one member of a structured value type (the x of a Vector3f): it points at the
// member's static record, which holds the name, the offset and the member's type info.
// Made and owned by the value type info that lists it.
#pragma once

#include "XBase/FieldInfo.h"

namespace XBase
{
class ValueTypeFieldInfo final : public FieldInfo
{
public:
    explicit ValueTypeFieldInfo(const ValueTypeMember* member) : m_pMember(member) {}

    HuxClass* GetClass() override { return nullptr; }
    // A member is not a type: it has no descriptor of its own. Its record is GetMember's.
    const HuxClassDescriptor* GetDescriptor() override { return nullptr; }
    const ValueTypeMember* GetMember() const { return m_pMember; }

private:
    const ValueTypeMember* m_pMember;
};
} // namespace XBase
