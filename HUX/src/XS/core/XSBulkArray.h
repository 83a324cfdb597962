// Bulk array fields (vertex components, index lists) start from the second set of shared
// empty arrays, the one that carries array flag 2, where every other array field starts from
// the first. Scene constructors call XSUseBulkEmpty on each such member.
#pragma once

#include "XCtr/HuxArrayRef.h"

// Swaps the member's shared empty array for the bulk set's one of the same kind.
template <class A> void XSUseBulkEmpty(HuxArrayRef<A>& field)
{
    HuxArray* bulk = HuxArrayKind<A>::Manager().GetSecondEmpty();
    bulk->AddRef();
    HuxArray** slot = field.GetField();
    HuxArray* old = *slot;
    *slot = bulk;
    old->Release();
}
