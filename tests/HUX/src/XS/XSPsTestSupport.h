// Test helper for the programmable-pipeline containers: filling array fields by name and
// appending to container arrays, so each test builds its small scene in a few lines.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>
#include <vector>

#include "XCtr/XMFDescriptor.h"
#include "XCtr/XSFDescriptor.h"
#include "HUX/src/XS/XSTestSupport.h"

namespace XSTest
{
// Replaces the array field with these elements.
template <class E> void FillArray(XContainer* container, const char* field, const std::vector<E>& values)
{
    auto* descriptor = static_cast<XMFDescriptor*>(FindField(container->GetClass(), field));
    ASSERT_NE(descriptor, nullptr) << field;
    void* to = descriptor->PrepareElements(container, static_cast<uint32_t>(values.size()), 0, nullptr);
    if (!values.empty())
    {
        ASSERT_NE(to, nullptr) << field;
        std::memcpy(to, values.data(), values.size() * sizeof(E));
    }
}

// Appends item (a reference taken) to the container-array member of container's class or a base.
template <class C, class B, class M> void Append(C* container, M B::*member, XContainer* item)
{
    static_assert(std::is_base_of_v<B, C>, "the member belongs to the container's class");
    ASSERT_EQ(
        XContainer::AppendToArrayField(container, XFieldOffsetOf(member), static_cast<IXSerializable*>(item)),
        S_OK);
}
} // namespace XSTest
