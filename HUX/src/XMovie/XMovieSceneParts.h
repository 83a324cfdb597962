// Small helpers the movie player uses to assemble its quad from scene containers: new
// containers through their class records, and filled plain arrays.
#pragma once

#include <cstdint>
#include <cstring>

#include "XBase/HuxPtr.h"
#include "XCtr/HuxArray.h"
#include "XCtr/XContainer.h"
#include "XCtr/XFieldRecord.h"
#include "XS/core/XSNew.h"

namespace XMovieScene
{
// Replaces the plain array in field with count elements copied from values.
template <class E> bool Fill(HuxArray** field, const E* values, uint32_t count)
{
    void* to = HuxArray::Resize(field, count, sizeof(E), HuxArray::kResize_Discard);
    if (to == nullptr)
        return false;
    std::memcpy(to, values, sizeof(E) * count);
    return true;
}

// Appends item to the container array at member of container.
template <class C, class B, class M> HRESULT Append(C* container, M B::*member, XContainer* item)
{
    return XContainer::AppendToArrayField(container, XFieldOffsetOf(member),
                                          static_cast<IXSerializable*>(item));
}
} // namespace XMovieScene
