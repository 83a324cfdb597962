// XCullSortAction's output: the sort of the enabled bins by their modes and the display list
// written from them, which repeats a camera matrix, world matrix or light scope only where it
// changes. Display lists are handed out in turn, one per request after each Apply.
#include <algorithm>
#include <bit>

#include "XBase/Huxmo.h"
#include "XS/actions/camera/IXCamera.h"
#include "XS/actions/cullsort/XCullSortAction.h"
#include "XS/core/XSIdentityMatrix.h"
#include "XS/lights/XLightScope.h"
#include "XS/nodes/XNode.h"
#include "XS/selectors/XDisplayList.h"

namespace
{
// A total order over floats, NaNs included, as unsigned integers: the sort never meets two
// depths it cannot order.
uint32_t DepthOrder(float depth)
{
    // Negative floats grow in magnitude as their bits grow, so inverting them reverses their
    // order; setting the top bit of the others puts those above. For example, -2 becomes
    // 0x3FFFFFFF, -1 becomes 0x407FFFFF and 1 becomes 0xBF800000. -0 lands just below +0.
    const uint32_t bits = std::bit_cast<uint32_t>(depth);
    return (bits & 0x80000000u) != 0 ? ~bits : (bits | 0x80000000u);
}

bool ByKey(const XCullSortRecord* a, const XCullSortRecord* b)
{
    return a->key < b->key;
}

bool ByDepthAscending(const XCullSortRecord* a, const XCullSortRecord* b)
{
    return DepthOrder(a->depth) < DepthOrder(b->depth);
}

bool ByDepthDescending(const XCullSortRecord* a, const XCullSortRecord* b)
{
    return DepthOrder(a->depth) > DepthOrder(b->depth);
}

// The child array is filled as IXSerializable pointers, so entries, scopes and nodes all pass
// through this conversion before they are stored.
IXSerializable* Word(XContainer* container)
{
    return static_cast<IXSerializable*>(container);
}
} // namespace

XDisplayList* XCullSortAction::NewDisplayList()
{
    IXUnknown* made = Huxmo::GetInstance()->CreateInstance(&CLSID_XDisplayList);
    if (made == nullptr)
        return nullptr;
    auto* list = static_cast<XDisplayList*>(XContainer::FromSerializable(static_cast<IXSerializable*>(made)));
    list->AddRef();
    return list;
}

// Only grows the set: a smaller n changes nothing, and lists added before a failure stay.
HRESULT XCullSortAction::SetDisplayListCount(uint32_t n)
{
    while (m_displayLists.GetCount() < n)
    {
        XDisplayList* list = NewDisplayList();
        if (list == nullptr)
            return E_OUTOFMEMORY;
        if (!m_displayLists.Append(list))
        {
            list->Release();
            return E_OUTOFMEMORY;
        }
    }
    return S_OK;
}

// Sets each chosen record's depth from its node's bounding centre, in the bin camera's view or in
// world space when the bin has no camera. With rangedOnly, the other records keep the depth they
// had.
void XCullSortAction::ComputeDepths(Bin& bin, bool rangedOnly)
{
    const XMatrix4f& view = bin.camera != nullptr ? *bin.camera->GetViewMatrix() : kXSIdentityMatrix4f;
    XMatrix4f product = kXSIdentityMatrix4f;
    // No record can hold this index, as matrix indices have 16 bits, so the first record with a
    // node always computes its product.
    uint32_t productOf = 0xFFFFFFFFu;
    for (XCullSortRecord* record : bin.shapes)
    {
        if (rangedOnly && !record->IsRanged())
            continue;
        float depth = 0.0f;
        if (record->node != nullptr)
        {
            // Records filed under one matrix follow each other: one product serves them all.
            const uint32_t index = record->GetMatrixIndex();
            if (index != productOf)
            {
                MultiplyDepthColumn(product, m_matrices[index]->m_matrix, view);
                productOf = index;
            }
            depth = DepthOf(product, record->node->m_bounds);
        }
        // An override of 0 means none is set; another value replaces the depth of every record
        // handled here, even one without a node.
        record->depth = m_depthOverride != 0.0f ? m_depthOverride : depth;
    }
}

void XCullSortAction::SortBin(Bin& bin)
{
    XCullSortRecord** begin = bin.shapes.begin();
    XCullSortRecord** end = bin.shapes.end();
    // ResetBins clears previousCamera, so a bin with a camera counts as new on its first sort of a
    // frame. Later sorts under the same camera pointer reuse the depths already in the records.
    const bool newCamera = bin.camera != bin.previousCamera;
    switch (bin.sortMode)
    {
    case kBinSortMode_Key:
        // Ranged records get their depths whenever the camera is new, so the display list
        // never tests one against a depth of another frame.
        if (newCamera)
            ComputeDepths(bin, true);
        if (bin.lastMode != kBinSortMode_Key)
            std::sort(begin, end, &ByKey);
        break;
    case kBinSortMode_DepthAscending:
    case kBinSortMode_DepthDescending:
        // Depth is the sort key here, so all records need one, not just the ranged ones. Switching
        // from ascending to descending under the same camera sorts again without computing depths
        // again.
        if (newCamera)
            ComputeDepths(bin, false);
        if (newCamera || bin.lastMode != bin.sortMode)
            std::sort(begin, end,
                      bin.sortMode == kBinSortMode_DepthAscending ? &ByDepthAscending : &ByDepthDescending);
        break;
    case kBinSortMode_None:
        // No sorting in this mode, but WriteDisplayList still tests ranged records against their
        // depth.
        if (newCamera)
            ComputeDepths(bin, true);
        break;
    default:
        break;
    }
    bin.lastMode = bin.sortMode;
    if (newCamera)
    {
        // The reference keeps the old camera's address from being reused by a new camera, which
        // the pointer comparison above would take for the same one.
        if (bin.camera != nullptr)
            bin.camera->AddRef();
        if (bin.previousCamera != nullptr)
            bin.previousCamera->Release();
        bin.previousCamera = bin.camera;
    }
}

uint32_t XCullSortAction::CountWords() const
{
    uint32_t words = 0;
    // With no bin enabled, m_lowest is the last bin and m_highest is 0, so the loop is empty or
    // visits just bin 0, which IsEnabled turns away.
    for (uint32_t b = m_lowest; b <= m_highest; ++b)
    {
        if (!IsEnabled(b))
            continue;
        const uint32_t records = m_bins[b]->shapes.GetCount();
        // An upper bound: a bin can add a projection and a view once, and a record at most a
        // matrix, a scope and its node. One record reserves 7 words and writes at most 5.
        if (records != 0)
            words += 5 * records + 2;
    }
    return words;
}

XDisplayList* XCullSortAction::SortAndBuildDisplayList()
{
    const uint32_t lists = m_displayLists.GetCount();
    // More requests after one Apply than the action owns lists: the lists already handed out
    // stay as they are, and the caller, which draws whatever it is given, draws nothing.
    if (m_nextList >= lists)
    {
        ++m_refusedLists;
        return m_pRefusedList;
    }
    // Sorting comes before writing because it also fills in the depths that the range test reads.
    for (uint32_t b = m_lowest; b <= m_highest; ++b)
        if (IsEnabled(b))
            SortBin(*m_bins[b]);

    XDisplayList* list = m_displayLists[m_nextList];
    const uint32_t capacity = CountWords();
    if (capacity == 0)
    {
        // An empty list is returned without moving m_nextList, so the next request gets this same
        // list.
        HuxArray::Resize(list->m_children.GetField(), 0, sizeof(void*), HuxArray::kResize_Discard);
        return list;
    }
    // With a single list the index stays at 0, and each request rewrites that list.
    if (lists >= 2)
        ++m_nextList;
    return WriteDisplayList(list, capacity);
}

// Writes state words ahead of the nodes they apply to. Two shapes sharing camera, matrix and scope
// give projection, view, matrix, scope, node, node: 6 words of the 12 reserved. The capacity must
// come from CountWords, since the writes below are not checked against it.
XDisplayList* XCullSortAction::WriteDisplayList(XDisplayList* list, uint32_t capacity)
{
    HuxArray** field = list->m_children.GetField();
    auto** words = static_cast<IXSerializable**>(
        HuxArray::Resize(field, capacity, sizeof(void*), HuxArray::kResize_Discard));
    if (words == nullptr)
    {
        HuxArray::Resize(field, 0, sizeof(void*), HuxArray::kResize_Discard);
        return list;
    }
    uint32_t n = 0;
    const XMatrix4f* lastProjection = nullptr;
    const XMatrix4f* lastView = nullptr;
    // These trackers carry over from bin to bin, so a following bin repeats only what differs. The
    // starting values lie outside the 16-bit matrix and 15-bit scope indices, which makes the
    // first record write its own.
    uint32_t lastMatrix = 0xFFFFFFFFu;
    uint32_t lastScope = 0xFFFFFFFFu;
    for (uint32_t b = m_lowest; b <= m_highest; ++b)
    {
        if (!IsEnabled(b))
            continue;
        Bin& bin = *m_bins[b];
        const XMatrix4f* projection = bin.camera != nullptr ? bin.camera->GetProjectionMatrix() : nullptr;
        const XMatrix4f* view = bin.camera != nullptr ? bin.camera->GetViewMatrix() : nullptr;
        for (const XCullSortRecord* record : bin.shapes)
        {
            // The range is half open: with limits 10 and 20, depth 10 is drawn and 20 is not, so
            // adjoining ranges never both draw. Testing before any state is written keeps skipped
            // records from leaving unused state words.
            if (record->IsRanged() &&
                (record->depth < record->rangeMinimum || record->depth >= record->rangeMaximum))
                continue;
            if (projection != lastProjection)
            {
                if (XProjectionMatrixEntry* entry = m_projectionEntries.Take())
                {
                    // The matrix is copied into the entry, so later changes to the camera do not
                    // reach a list already written.
                    entry->m_matrix = *projection;
                    words[n++] = Word(entry);
                }
                lastProjection = projection;
            }
            if (view != lastView)
            {
                if (XViewMatrixEntry* entry = m_viewEntries.Take())
                {
                    entry->m_matrix = *view;
                    words[n++] = Word(entry);
                }
                lastView = view;
            }
            if (record->GetMatrixIndex() != lastMatrix)
            {
                lastMatrix = record->GetMatrixIndex();
                words[n++] = Word(m_matrices[lastMatrix]);
            }
            if (record->GetScopeIndex() != lastScope)
            {
                lastScope = record->GetScopeIndex();
                // A null scope writes no word but still becomes the last scope, so it is not
                // looked at again until the index changes.
                if (lastScope < m_scopes.GetCount() && m_scopes[lastScope] != nullptr)
                    words[n++] = Word(m_scopes[lastScope]);
            }
            words[n++] = Word(record->node);
        }
    }
    // Trims the reserved room to the words written. The flag is 0 here, not kResize_Discard,
    // because the contents must be kept.
    HuxArray::Resize(field, n, sizeof(void*), 0);
    return list;
}
