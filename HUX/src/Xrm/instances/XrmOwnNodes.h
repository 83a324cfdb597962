// What the resources do to the scene containers they own: hide or show one for the renderer
// (the cull-sort passes over a container with the hidden flag set, and all below it), and make
// a private copy of one (every copyable field, the stored flag bits). Shared by the bitmap,
// graph-based, mesh, sprite-set and text kinds.
#pragma once

#include "XBase/HuxPtr.h"
#include "XCtr/XContainer.h"
#include "XS/actions/cullsort/XCullSortActionBase.h"
#include "XS/core/XSClassKind.h"

// The flag word bit the renderer skips a container by.
constexpr uint32_t kXrmHiddenFlag = XCullSortActionBase::kHiddenFlag;

// Sets or clears the hidden flag of node; nothing for null.
inline void XrmSetHidden(XContainer* node, bool hidden)
{
    if (node != nullptr)
        node->SetFlags(hidden ? (node->GetFlags() | kXrmHiddenFlag) : (node->GetFlags() & ~kXrmHiddenFlag));
}

// The container's copy with one reference; null for none or when the class makes no copy.
template <class T> HuxPtr<T> XrmCopyOf(T* source)
{
    XContainer* copy = source != nullptr ? source->Clone() : nullptr;
    return HuxPtr<T>(copy != nullptr ? static_cast<T*>(copy) : nullptr);
}

// The same for an object that must be a T; null when it is none.
template <class T> HuxPtr<T> XrmCopyAs(IXSerializable* source)
{
    return XrmCopyOf(XSCast<T>(source));
}
