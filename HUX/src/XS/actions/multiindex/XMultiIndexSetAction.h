// XMultiIndexSetAction: converts each indexed geometry set without weights: every attribute
// set keeps each distinct referenced value once, in the order of first occurrence, and gets
// its own index list (8-bit when it has at most 255 values) in an XMultiIndexSet that replaces
// the set's index set. Float components compare with ==, so 0.0 equals -0.0; an element with
// a NaN component is a value of its own. Attribute sets are compacted in place; one shared by
// several geometry sets of a walk keeps every value any of them references, and the lists of
// the sets converted before are rewritten to it. One the walk also reaches outside a converted
// set (a weighted set's, a plain set's) stays as it was for them: when the walk ends, the sets
// converted over it move to a compacted copy of their own. Made by class id.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XCtr/HuxArrayRef.h"
#include "XCtr/XActionClass.h"
#include "XS/actions/filters/XGraphFilterActionImpl.h"
#include "XS/actions/multiindex/IXMultiIndexSetAction.h"
#include "XS/indexsets/XMultiIndexSet.h"

extern const CLSID CLSID_XMultiIndexSetAction;

class XMultiIndexSetAction final : public XGraphFilterActionImpl<IXMultiIndexSetAction>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(XMultiIndexSetAction)
    HUX_INTERFACE_ENTRY(IXMultiIndexSetAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXGraphFilterAction, IXMultiIndexSetAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXAction, IXMultiIndexSetAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, IXMultiIndexSetAction)
    HUX_END_INTERFACE_TABLE()

    static XActionClass* GetStaticClass();
    static XMultiIndexSetAction* Of(XActionBase* action)
    {
        return static_cast<XMultiIndexSetAction*>(action);
    }

    HRESULT SetTargetKind(uint32_t kind) override;
    uint32_t GetTargetKind() override { return m_targetKind; }
    HRESULT BeginSet(XIndexedGeoSet* set) override;
    HRESULT EndSet() override;
    XIndexedGeoSet* GetCurrentSet() override { return m_pCurrentSet; }
    XMultiIndexSet* GetMultiIndexSet() override { return m_multiIndexSet.Get(); }

    // How an attribute's elements compare.
    enum class Components : uint8_t
    {
        Floats,
        Bytes
    };
    // Compacts the element array (elementBytes per element) of an attribute set of the open
    // set and puts its index list into slot of the multi-index set.
    void CompactAttribute(XContainer* attribute, HuxArrayRef<HuxArray>& elements, uint32_t elementBytes,
                          Components components, HuxPtr<IXSerializable> XMultiIndexSet::*slot);

    // Forgets the sets of an earlier walk.
    HRESULT PreApply(XContainer* node) override;
    // Gives the attribute sets other users need whole back to them, then forgets the walk.
    HRESULT PostApply(XContainer* node) override;

private:
    XMultiIndexSetAction() = default;
    ~XMultiIndexSetAction() override = default;
    template <class T> friend IXUnknown* XActionFactory();

    // An attribute set compacted in this walk: its elements as first met, the array its last
    // compaction left in it, and each geometry set using it with that set's entries.
    struct CompactedAttribute
    {
        struct User
        {
            HuxPtr<XIndexedGeoSet> set;
            HuxPtr<XMultiIndexSet> multiIndexSet;
            HuxPtr<IXSerializable> XMultiIndexSet::*slot;
            std::vector<uint16_t> entries;
        };
        HuxPtr<XContainer> attribute;              // held, so no other set takes its address in the walk
        HuxArrayRef<HuxArray>* elements = nullptr; // the attribute's element field
        HuxArrayRef<HuxArray> original;
        HuxArrayRef<HuxArray> produced; // held, so its address names no other array in the walk
        std::vector<User> users;
    };
    // Writes the values the record's users reference into elements and every user's list;
    // false, nothing changed, when the array cannot be had.
    bool Compact(CompactedAttribute& record, HuxArrayRef<HuxArray>& elements, uint32_t elementBytes,
                 Components components);
    // Puts the record's elements as first met back into the attribute and moves its users to
    // a copy holding the compacted ones.
    void KeepWhole(CompactedAttribute& record);
    void Forget();

    friend HRESULT XMultiIndexGeoSet(XActionBase* action, XContainer* node);

    uint32_t m_targetKind = 13;
    XIndexedGeoSet* m_pCurrentSet = nullptr; // not counted: the walk holds it
    HuxPtr<XMultiIndexSet> m_multiIndexSet;
    std::map<const XContainer*, CompactedAttribute> m_compacted; // looked up, never walked
    std::vector<const XContainer*> m_compactedOrder;             // m_compacted's keys as first met
    // Attribute sets reached outside a converted set, held like the records' attributes.
    std::map<const XContainer*, HuxPtr<XContainer>> m_reachedOutside;
    // The geometry sets converted in the walk: one met again is not a set left alone.
    std::map<const XContainer*, HuxPtr<XIndexedGeoSet>> m_converted;
};

HRESULT XMultiIndexGeoSet(XActionBase* action, XContainer* node);
HRESULT XMultiIndexPositions(XActionBase* action, XContainer* node);
HRESULT XMultiIndexNormals(XActionBase* action, XContainer* node);
HRESULT XMultiIndexColors(XActionBase* action, XContainer* node);
HRESULT XMultiIndexTexCoords(XActionBase* action, XContainer* node);
