// XCullSortAction's bins: their set-up (count, sort modes, cameras, the render-bin targets and
// the enabled table), the frame start, and the filing of a shape with the matrix entry and
// light scope it draws under.
#include <cstdlib>

#include "XS/actions/camera/IXCamera.h"
#include "XS/actions/cullsort/XCullSortAction.h"
#include "XS/lights/XLightScope.h"
#include "XS/nodes/XNode.h"

namespace
{
void Hold(IXCamera*& slot, IXCamera* camera)
{
    if (camera != nullptr)
        camera->AddRef();
    if (slot != nullptr)
        slot->Release();
    slot = camera;
}
} // namespace

XCullSortAction::Bin* XCullSortAction::NewBin(uint32_t room)
{
    Bin* bin = new (std::nothrow) Bin();
    if (bin != nullptr && !bin->shapes.GiveRoom(room))
    {
        delete bin;
        return nullptr;
    }
    return bin;
}

void XCullSortAction::DeleteBin(Bin* bin)
{
    Hold(bin->camera, nullptr);
    Hold(bin->previousCamera, nullptr);
    bin->shapes.Free();
    delete bin;
}

bool XCullSortAction::IsEnabled(uint32_t bin) const
{
    return m_pEnabled != nullptr && bin < m_enabledBins && bin < m_bins.GetCount() && m_pEnabled[bin] != 0;
}

HRESULT XCullSortAction::SetBinCount(uint32_t n)
{
    while (m_bins.GetCount() > n)
    {
        DeleteBin(m_bins[m_bins.GetCount() - 1]);
        m_bins.SetCount(m_bins.GetCount() - 1);
    }
    HRESULT hr = S_OK;
    while (m_bins.GetCount() < n)
    {
        Bin* bin = NewBin(kAddedBinRoom);
        if (bin == nullptr || !m_bins.Append(bin))
        {
            if (bin != nullptr)
                DeleteBin(bin);
            hr = E_OUTOFMEMORY;
            break;
        }
    }
    for (Bin* bin : m_bins)
    {
        const uint32_t room = bin->shapes.GetCapacity();
        if (room < kAddedBinRoom)
            bin->shapes.GiveRoom(room + room / 2 > kAddedBinRoom ? room + room / 2 : kAddedBinRoom);
    }
    const uint32_t count = m_bins.GetCount();
    std::free(m_pEnabled);
    m_pEnabled = count != 0 ? static_cast<uint8_t*>(std::calloc(count, 1)) : nullptr;
    m_enabledBins = m_pEnabled != nullptr ? count : 0;
    m_enabledCount = 0;
    m_lowest = count != 0 ? count - 1 : 0;
    m_highest = 0;
    return hr;
}

HRESULT XCullSortAction::SetBinCamera(uint32_t bin, IXCamera* camera)
{
    if (bin >= m_bins.GetCount())
        return E_FAIL;
    Hold(m_bins[bin]->camera, camera);
    return S_OK;
}

HRESULT XCullSortAction::SetBinPairCamera(uint32_t binA, uint32_t binB, IXCamera* camera)
{
    const HRESULT a = SetBinCamera(binA, camera);
    const HRESULT b = SetBinCamera(binB, camera);
    return FAILED(a) || FAILED(b) ? E_FAIL : S_OK;
}

IXCamera* XCullSortAction::GetBinCamera(uint32_t bin)
{
    return bin < m_bins.GetCount() ? m_bins[bin]->camera : nullptr;
}

HRESULT XCullSortAction::SetBinSortMode(uint32_t bin, uint32_t mode)
{
    if (bin >= m_bins.GetCount())
        return E_INVALIDARG;
    m_bins[bin]->sortMode = mode;
    return S_OK;
}

uint32_t XCullSortAction::GetBinSortMode(uint32_t bin)
{
    return bin < m_bins.GetCount() ? m_bins[bin]->sortMode : 0;
}

HRESULT XCullSortAction::SetRenderBinTarget(uint32_t renderBin, uint32_t bin)
{
    // A target must name a bin, and fit the byte it is kept in.
    if (renderBin > 1 || bin >= m_bins.GetCount() || bin > 0xFF)
        return E_INVALIDARG;
    m_targets[renderBin] = static_cast<uint8_t>(bin);
    return S_OK;
}

uint32_t XCullSortAction::GetRenderBinTarget(uint32_t renderBin)
{
    return renderBin <= 1 ? m_targets[renderBin] : 0;
}

uint32_t XCullSortAction::GetBinOfRenderBin(uint32_t value) const
{
    if (value == 1)
        return m_targets[1];
    return value == 3 ? 0 : m_targets[0];
}

HRESULT XCullSortAction::DisableAllBins()
{
    if (m_pEnabled == nullptr || m_enabledCount == 0)
        return S_OK;
    for (uint32_t bin = m_lowest; bin <= m_highest && bin < m_enabledBins; ++bin)
        m_pEnabled[bin] = 0;
    m_enabledCount = 0;
    m_lowest = m_enabledBins - 1;
    m_highest = 0;
    return S_OK;
}

HRESULT XCullSortAction::EnableBin(uint32_t bin, uint8_t on)
{
    if (m_pEnabled == nullptr || bin >= m_enabledBins)
        return E_INVALIDARG;
    m_pEnabled[bin] = on;
    m_lowest = bin < m_lowest ? bin : m_lowest;
    m_highest = bin > m_highest ? bin : m_highest;
    // Counted even when switched off: the count tells DisableAllBins that the range is in use.
    ++m_enabledCount;
    return S_OK;
}

HRESULT XCullSortAction::EnableBinPair(uint32_t binA, uint32_t binB, uint8_t on)
{
    if (m_pEnabled == nullptr || binA >= m_enabledBins || binB >= m_enabledBins)
        return E_INVALIDARG;
    m_pEnabled[binA] = on;
    m_pEnabled[binB] = on;
    m_lowest = binA < m_lowest ? binA : m_lowest;
    m_highest = binB > m_highest ? binB : m_highest;
    m_enabledCount += 2;
    return S_OK;
}

HRESULT XCullSortAction::ResetBins()
{
    EnsureDefaultScope();
    m_records.Rewind();
    m_worldEntries.Rewind();
    m_projectionEntries.Rewind();
    m_viewEntries.Rewind();
    m_matrices.Clear();
    m_scopes.Clear();
    if (m_pDefaultScope != nullptr)
        m_scopes.Append(m_pDefaultScope);
    m_scopeIndex = 0;
    m_lights.Clear();
    for (Bin* bin : m_bins)
    {
        bin->shapes.Clear();
        Hold(bin->previousCamera, nullptr);
    }
    SetKey(0);
    return S_OK;
}

uint32_t XCullSortAction::GetBinShapeCount(uint32_t bin) const
{
    return bin < m_bins.GetCount() ? m_bins[bin]->shapes.GetCount() : 0;
}

const XCullSortRecord* XCullSortAction::GetBinShape(uint32_t bin, uint32_t index) const
{
    return index < GetBinShapeCount(bin) ? m_bins[bin]->shapes[index] : nullptr;
}

uint32_t XCullSortAction::TakeScopeIndex()
{
    if (m_scopes.IsEmpty())
        EnsureDefaultScope();
    // Only the entry in use is compared: a scope met again after another is appended again.
    if (m_scopeIndex < m_scopes.GetCount() && m_scopes[m_scopeIndex] == m_pCurrentScope)
        return m_scopeIndex;
    if (m_pCurrentScope == m_pDefaultScope)
        m_scopeIndex = 0;
    else if (m_scopes.GetCount() > XCullSortRecord::kScopeMask || !m_scopes.Append(m_pCurrentScope))
        return kNoScope; // a record holds 15 bits of scope index
    else
        m_scopeIndex = static_cast<uint16_t>(m_scopes.GetCount() - 1);
    return m_scopeIndex;
}

XMatrixEntry* XCullSortAction::TakeWorldEntry()
{
    // Every shape under the same push of the current matrix shares one entry.
    if (GetMatrixSerial() == m_entrySerial && !m_matrices.IsEmpty())
        return m_matrices[m_matrices.GetCount() - 1];
    // A record holds 16 bits of matrix index: an entry past them would be drawn as entry 0.
    if (m_matrices.GetCount() > XCullSortRecord::kMatrixMask)
        return nullptr;
    XMatrixEntry* entry = m_worldEntries.Take();
    if (entry == nullptr)
        return nullptr;
    entry->m_matrix = GetCurrentMatrix();
    if (CullsDegenerate() && IsDegenerate(entry->m_matrix))
        return nullptr;
    if (!m_matrices.Append(entry))
        return nullptr;
    m_entrySerial = GetMatrixSerial();
    return entry;
}

void XCullSortAction::AddShape(uint32_t binIndex, XNode* node)
{
    if (binIndex >= m_bins.GetCount())
        return;
    Bin& bin = *m_bins[binIndex];
    if (bin.sortMode == kBinSortMode_Closed)
        return;
    const uint32_t scope = TakeScopeIndex();
    if (scope == kNoScope)
    {
        ++m_droppedShapes;
        return;
    }
    if (TakeWorldEntry() == nullptr)
    {
        // Culled when degenerate; dropped when the frame's entries are more than records index.
        if (m_matrices.GetCount() > XCullSortRecord::kMatrixMask)
            ++m_droppedShapes;
        return;
    }
    XCullSortRecord* record = m_records.Take();
    if (record == nullptr || !bin.shapes.Append(record))
        return;
    const Range& range = GetRange();
    record->key = GetKey();
    record->node = node;
    // Set at once, so a ranged record that no sort gives a depth is tested against 0, never
    // against what the place held in an earlier frame.
    record->depth = 0.0f;
    record->packed = ((m_matrices.GetCount() - 1) & XCullSortRecord::kMatrixMask) |
                     ((scope & XCullSortRecord::kScopeMask) << XCullSortRecord::kScopeShift) |
                     (range.ranged != 0 ? XCullSortRecord::kRanged : 0u);
    record->rangeMinimum = range.minimum;
    record->rangeMaximum = range.maximum;
}
