#include "XS/actions/multiindex/XMultiIndexSetAction.h"

#include <cmath>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "XBase/HuxClassRegistrar.h"
#include "XCtr/XAction.h"
#include "XCtr/XActionMethods.h"
#include "XS/actions/traversal/XSDefaultTraversal.h"
#include "XS/actions/traversal/XSTraversalSteps.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSModule.h"
#include "XS/core/XSNew.h"
#include "XS/geometry/XIndexedGeoSet.h"
#include "XS/geometry/XIndexedTriangleFanSet.h"
#include "XS/geometry/XIndexedTriangleStripSet.h"
#include "XS/indexsets/XIndexSet.h"
#include "XS/indexsets/XIndexSet8.h"
#include "XS/nodes/XCore.h"
#include "XS/normalsets/XNormal3fSet.h"
#include "XS/vertexsets/XColor4ubSet.h"
#include "XS/vertexsets/XCoord3fSet.h"
#include "XS/vertexsets/XTexCoord2fSet.h"

const IID IID_IXMultiIndexSetAction = {
    0x9F1C3A64, 0x57E8, 0x4B0D, {0x84, 0x6B, 0xA3, 0x2E, 0xD9, 0x70, 0x15, 0xC7}};
const CLSID CLSID_XMultiIndexSetAction = {
    0xE2B70D59, 0x6A14, 0x4F83, {0xB9, 0x21, 0x4C, 0x8F, 0x03, 0xE6, 0x7D, 0x5A}};

namespace
{
constexpr uint32_t kPlain = kXActionMethod_Plain;
// At most this many values are indexed with bytes.
constexpr uint32_t kByteIndexValues = 255;

const XActionMethodEntry kMultiIndexMethods[] = {
    {&CLSID_XIndexedGeoSet, &XMultiIndexGeoSet, kPlain, 0},
    {&CLSID_XIndexedTriangleFanSet, &XMultiIndexGeoSet, kPlain, 0},
    {&CLSID_XIndexedTriangleStripSet, &XMultiIndexGeoSet, kPlain, 0},
    {&CLSID_XCoord3fSet, &XMultiIndexPositions, kPlain, 0},
    {&CLSID_XNormal3fSet, &XMultiIndexNormals, kPlain, 0},
    {&CLSID_XColor4ubSet, &XMultiIndexColors, kPlain, 0},
    {&CLSID_XTexCoord2fSet, &XMultiIndexTexCoords, kPlain, 0},
    {&CLSID_XCore, &XSTraverseCore, kPlain, 0},
    {nullptr, nullptr, 0, 0},
};

constinit HuxComponentRecord g_methods =
    XActionMethodsRecord(&CLSID_XMultiIndexSetAction, "XMultiIndexSetAction_Methods", kMultiIndexMethods);
constexpr HuxClassDescriptor kDescriptor = {"XMultiIndexSetAction",
                                            0,
                                            sizeof(XMultiIndexSetAction),
                                            &CLSID_XMultiIndexSetAction,
                                            &g_XSModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
XActionClass g_class(&kDescriptor, XAction::GetStaticClass(), &XActionFactory<XMultiIndexSetAction>,
                     &g_methods);
HuxClassRegistrar s_registrar(&g_class);

// The element bytes in a form where equal elements have equal bytes: -0.0 becomes 0.0.
// Answers false for an element with a NaN component, which equals no other element.
bool Normalise(const uint8_t* element, uint32_t bytes, XMultiIndexSetAction::Components components,
               uint8_t* out)
{
    std::memcpy(out, element, bytes);
    if (components == XMultiIndexSetAction::Components::Bytes)
        return true;
    for (uint32_t at = 0; at + sizeof(float) <= bytes; at += sizeof(float))
    {
        float value;
        std::memcpy(&value, out + at, sizeof(float));
        if (std::isnan(value))
            return false;
        if (value == 0.0f)
            std::memset(out + at, 0, sizeof(float));
    }
    return true;
}

// A new index set holding the entries, 16-bit or their low bytes.
template <class Set, class Entry> HuxPtr<IXSerializable> MakeIndexSet(const std::vector<uint16_t>& entries)
{
    HuxPtr<Set> set;
    set.Attach(XSNew<Set>());
    if (set == nullptr)
        return nullptr;
    auto* to =
        static_cast<Entry*>(HuxArray::Resize(set->m_index.GetField(), static_cast<uint32_t>(entries.size()),
                                             sizeof(Entry), HuxArray::kResize_Discard));
    for (size_t i = 0; to != nullptr && i < entries.size(); ++i)
        to[i] = static_cast<Entry>(entries[i]);
    return HuxPtr<IXSerializable>(static_cast<IXSerializable*>(set.Get()));
}

// A new list of the entries over an attribute holding that many values.
HuxPtr<IXSerializable> MakeList(const std::vector<uint16_t>& entries, uint32_t values)
{
    return values > kByteIndexValues ? MakeIndexSet<XIndexSet, uint16_t>(entries)
                                     : MakeIndexSet<XIndexSet8, uint8_t>(entries);
}

// The attribute fields of a geometry set the action compacts.
constexpr HuxPtr<IXSerializable> XGeoSet::*kCompactedFields[] = {
    &XGeoSet::m_coordSet, &XGeoSet::m_normalSet, &XGeoSet::m_colorSet, &XGeoSet::m_texCoordSet};
} // namespace

XActionClass* XMultiIndexSetAction::GetStaticClass()
{
    return &g_class;
}

HRESULT XMultiIndexSetAction::SetTargetKind(uint32_t kind)
{
    m_targetKind = kind;
    return S_OK;
}

HRESULT XMultiIndexSetAction::BeginSet(XIndexedGeoSet* set)
{
    m_pCurrentSet = set;
    m_multiIndexSet.Reset();
    m_multiIndexSet.Attach(XSNew<XMultiIndexSet>());
    return S_OK;
}

HRESULT XMultiIndexSetAction::EndSet()
{
    if (m_pCurrentSet == nullptr)
        return S_OK;
    if (m_multiIndexSet != nullptr)
        m_pCurrentSet->m_indexSet = static_cast<IXSerializable*>(m_multiIndexSet.Get());
    m_pCurrentSet = nullptr;
    m_multiIndexSet.Reset();
    return S_OK;
}

HRESULT XMultiIndexSetAction::PreApply(XContainer*)
{
    Forget();
    return S_OK;
}

HRESULT XMultiIndexSetAction::PostApply(XContainer*)
{
    // Only now is every user of an attribute set known, whichever the walk met first.
    for (const XContainer* attribute : m_compactedOrder)
    {
        CompactedAttribute& record = m_compacted[attribute];
        if (!record.users.empty() && m_reachedOutside.count(attribute) != 0)
            KeepWhole(record);
    }
    Forget();
    return S_OK;
}

void XMultiIndexSetAction::Forget()
{
    m_compacted.clear();
    m_compactedOrder.clear();
    m_reachedOutside.clear();
    m_converted.clear();
}

void XMultiIndexSetAction::CompactAttribute(XContainer* attribute, HuxArrayRef<HuxArray>& elements,
                                            uint32_t elementBytes, Components components,
                                            HuxPtr<IXSerializable> XMultiIndexSet::*slot)
{
    // Reached outside a converted set: what reached it draws the elements as they are.
    if (m_pCurrentSet == nullptr)
    {
        m_reachedOutside.try_emplace(attribute, attribute);
        return;
    }
    if (m_multiIndexSet == nullptr)
        return;
    XIndexSet* indices = XSCast<XIndexSet>(m_pCurrentSet->m_indexSet.Get());
    if (indices == nullptr)
        return;
    const uint16_t* entries = indices->m_index.GetElementsAs<uint16_t>();

    // A set met again in this walk (shared by geometry sets) is compacted anew from its
    // elements as first met, over the entries of every set that uses it. A set whose array
    // was replaced since is taken as it is now.
    const auto [at, firstMet] = m_compacted.try_emplace(attribute);
    if (firstMet)
        m_compactedOrder.push_back(attribute);
    CompactedAttribute& record = at->second;
    if (record.users.empty() || record.produced.Get() != elements.Get())
    {
        record = CompactedAttribute();
        record.attribute = attribute;
        record.elements = &elements;
        record.original = elements;
    }
    record.users.push_back({m_pCurrentSet, m_multiIndexSet, slot,
                            std::vector<uint16_t>(entries, entries + indices->m_index.GetCount())});
    if (!Compact(record, elements, elementBytes, components))
        record.users.pop_back();
}

bool XMultiIndexSetAction::Compact(CompactedAttribute& record, HuxArrayRef<HuxArray>& elements,
                                   uint32_t elementBytes, Components components)
{
    // Each element's first equal element.
    const uint32_t m = record.original.GetCount();
    const uint8_t* data = record.original.GetElementsAs<uint8_t>();
    std::vector<uint8_t> normalised(uint64_t(m) * elementBytes);
    std::vector<uint32_t> first(m);
    std::unordered_map<std::string_view, uint32_t> seen;
    seen.reserve(m);
    for (uint32_t j = 0; j < m; ++j)
    {
        uint8_t* key = normalised.data() + uint64_t(j) * elementBytes;
        first[j] = j;
        if (Normalise(data + uint64_t(j) * elementBytes, elementBytes, components, key))
            first[j] = seen.emplace(std::string_view(reinterpret_cast<const char*>(key), elementBytes), j)
                           .first->second;
    }

    // The values any user references, in the order of first occurrence.
    std::vector<uint8_t> used(m, 0);
    for (const CompactedAttribute::User& user : record.users)
    {
        for (const uint16_t entry : user.entries)
        {
            if (entry < m)
                used[first[entry]] = 1;
        }
    }
    std::vector<uint32_t> output(m, 0);
    uint32_t count = 0;
    for (uint32_t j = 0; j < m; ++j)
    {
        if (used[j] != 0)
            output[j] = count++;
    }
    std::vector<uint8_t> compacted(uint64_t(count) * elementBytes);
    for (uint32_t j = 0; j < m; ++j)
    {
        if (used[j] != 0)
            std::memcpy(compacted.data() + uint64_t(output[j]) * elementBytes,
                        data + uint64_t(j) * elementBytes, elementBytes);
    }

    // The original stays with the record, so the set gets a new array of its own.
    void* to = HuxArray::Resize(elements.GetField(), count, elementBytes, HuxArray::kResize_Discard);
    if (to == nullptr && count != 0)
        return false;
    if (count != 0)
        std::memcpy(to, compacted.data(), compacted.size());
    record.produced = elements;

    // Every user's list, the earlier ones rewritten to the values as they now lie. An entry
    // past the elements indexes nothing and is left as it was.
    for (const CompactedAttribute::User& user : record.users)
    {
        std::vector<uint16_t> list = user.entries;
        for (uint16_t& entry : list)
        {
            if (entry < m)
                entry = static_cast<uint16_t>(output[first[entry]]);
        }
        (*user.multiIndexSet).*user.slot = MakeList(list, count);
    }
    return true;
}

void XMultiIndexSetAction::KeepWhole(CompactedAttribute& record)
{
    // The copy takes the compacted elements before the attribute gets its own back.
    HuxPtr<XContainer> copy = record.attribute->Clone();
    *record.elements = record.original;
    IXSerializable* attribute = static_cast<IXSerializable*>(record.attribute.Get());
    for (const CompactedAttribute::User& user : record.users)
    {
        bool moved = false;
        for (HuxPtr<IXSerializable> XGeoSet::*field : kCompactedFields)
        {
            if (copy != nullptr && ((*user.set).*field).Get() == attribute)
            {
                (*user.set).*field = static_cast<IXSerializable*>(copy.Get());
                moved = true;
            }
        }
        // A user that cannot move (no copy, or it reached the attribute through another
        // node) keeps its entries, which index the elements as they were.
        if (!moved)
            (*user.multiIndexSet).*user.slot = MakeList(user.entries, record.original.GetCount());
    }
}

HRESULT XMultiIndexGeoSet(XActionBase* action, XContainer* node)
{
    XMultiIndexSetAction* multi = XMultiIndexSetAction::Of(action);
    auto* set = static_cast<XIndexedGeoSet*>(node);
    // Weighted sets keep their one index list, as do sets without a 16-bit one (a set
    // converted earlier in the walk among them). The attribute sets are visited all the same,
    // with no set open, so that those a set left alone draws are known to stay whole.
    const bool convert = set->m_weightSet == nullptr && XSCast<XIndexSet>(set->m_indexSet.Get()) != nullptr;
    if (!convert && multi->m_converted.count(set) != 0)
        return S_OK;
    if (convert)
    {
        multi->BeginSet(set);
        multi->m_converted.try_emplace(set, set);
    }
    for (HuxPtr<IXSerializable> XGeoSet::*field : kCompactedFields)
        XSVisit(action, set->*field);
    if (convert)
        multi->EndSet();
    return S_OK;
}

HRESULT XMultiIndexPositions(XActionBase* action, XContainer* node)
{
    XMultiIndexSetAction::Of(action)->CompactAttribute(node, static_cast<XCoord3fSet*>(node)->m_coord, 12,
                                                       XMultiIndexSetAction::Components::Floats,
                                                       &XMultiIndexSet::m_positionIndices);
    return S_OK;
}

HRESULT XMultiIndexNormals(XActionBase* action, XContainer* node)
{
    XMultiIndexSetAction::Of(action)->CompactAttribute(node, static_cast<XNormal3fSet*>(node)->m_normal, 12,
                                                       XMultiIndexSetAction::Components::Floats,
                                                       &XMultiIndexSet::m_normalIndices);
    return S_OK;
}

HRESULT XMultiIndexColors(XActionBase* action, XContainer* node)
{
    XMultiIndexSetAction::Of(action)->CompactAttribute(node, static_cast<XColor4ubSet*>(node)->m_color, 4,
                                                       XMultiIndexSetAction::Components::Bytes,
                                                       &XMultiIndexSet::m_colorIndices);
    return S_OK;
}

HRESULT XMultiIndexTexCoords(XActionBase* action, XContainer* node)
{
    XMultiIndexSetAction::Of(action)->CompactAttribute(node, static_cast<XTexCoord2fSet*>(node)->m_texCoord,
                                                       8, XMultiIndexSetAction::Components::Floats,
                                                       &XMultiIndexSet::m_texCoordIndices);
    return S_OK;
}
