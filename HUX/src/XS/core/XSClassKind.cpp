#include "XS/core/XSClassKind.h"

namespace
{
// Deeper than any class chain the engine builds; stops a damaged parent link from looping.
constexpr int kMaxChainDepth = 64;
} // namespace

bool XSIsKindOf(const HuxClass* record, const HuxClass* ancestor)
{
    for (int depth = 0; record != nullptr && depth < kMaxChainDepth; ++depth)
    {
        if (record == ancestor)
            return true;
        const HuxClass* parent = record->GetParent();
        // A root is its own parent.
        if (parent == record)
            return false;
        record = parent;
    }
    return false;
}
