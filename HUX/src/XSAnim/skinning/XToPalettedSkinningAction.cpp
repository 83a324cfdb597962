/*
 * Converts bone weights while an action walks the graph, each handler forwarding its node to a
 * step of the action. A weight step leaves its result in m_convertedWeights, from which the
 * enclosing geometry step hangs it into the graph. In PS2 mode the geometry step first opens
 * packed buffers, the coordinate and weight steps fill them through borrowed pointers, and the
 * skin shape step swaps the finished set in. Each enclosing step clears the hand-over member
 * before visiting, so a result never reaches the wrong parent. This state lives in the action, so
 * steps must not run concurrently.
 */
#include "XSAnim/skinning/XToPalettedSkinningAction.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "XBase/HuxClassRegistrar.h"
#include "XCtr/XAction.h"
#include "XCtr/XActionMethods.h"
#include "XS/actions/traversal/XSDefaultTraversal.h"
#include "XS/actions/traversal/XSTraversalSteps.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSNew.h"
#include "XS/geometry/XSlGeoSet.h"
#include "XS/geometry/XTriangleSet.h"
#include "XS/geometry/XTriangleStripSet.h"
#include "XS/nodes/XCore.h"
#include "XS/skinning/XPS2SkinnedTriSet.h"
#include "XS/skinning/XPS2SkinnedTriStripSet.h"
#include "XS/skinning/XPaletteWeightSet.h"
#include "XS/skinning/XSkinShape.h"
#include "XS/skinning/XWeightSet.h"
#include "XS/vertexsets/XCoord3fSet.h"
#include "XS/vertexsets/XCoord3sSet.h"
#include "XS/vertexsets/XCoord4fSet.h"
#include "XS/vertexsets/XTexCoord2fSet.h"
#include "XS/vertexsets/XTexCoord2sSet.h"
#include "XS/vertexsets/XTexCoord4sSet.h"
#include "XSAnim/skinning/XSAuxModule.h"

const IID IID_IXToPalettedSkinningAction = {
    0x91C4E2B8, 0x3A5F, 0x4E07, {0x8D, 0x62, 0xF0, 0x1B, 0x7E, 0x94, 0x2C, 0xA5}};
const CLSID CLSID_XToPalettedSkinningAction = {
    0x57F3A0D6, 0xB29E, 0x4C41, {0xA4, 0x8D, 0x15, 0xE6, 0x3B, 0x70, 0xC9, 0x28}};

namespace
{
// A packed geometry set beyond this many vertices is damage, not a mesh.
constexpr uint64_t kMaxPackedVertices = 1u << 24;

// The handlers cast without a check and rely on kMethods pairing each one with the class it
// expects; a wrong row there would make a step read another class's fields.
HRESULT HandleWeightSet(XActionBase* action, XContainer* node)
{
    return XToPalettedSkinningAction::Of(action)->WeightSetStep(static_cast<XWeightSet*>(node));
}

HRESULT HandleGeoSet(XActionBase* action, XContainer* node)
{
    return XToPalettedSkinningAction::Of(action)->GeometryStep(static_cast<XGeoSet*>(node));
}

HRESULT HandleSlGeoSet(XActionBase* action, XContainer* node)
{
    return XToPalettedSkinningAction::Of(action)->SlGeometryStep(node);
}

HRESULT HandleSkinShape(XActionBase* action, XContainer* node)
{
    return XToPalettedSkinningAction::Of(action)->SkinShapeStep(node);
}

// Lends a coordinate array as plain floats without copying it. The count is in whole coordinates,
// not floats, so the caller must supply the matching stride: 3 for XCoord3fSet, 4 for XCoord4fSet.
template <class Set> const float* FloatsOf(XContainer* node, uint32_t* count)
{
    const auto& array = static_cast<Set*>(node)->m_coord;
    *count = array.GetCount();
    return array.template GetElementsAs<float>();
}

HRESULT HandleCoord3f(XActionBase* action, XContainer* node)
{
    uint32_t count = 0;
    const float* coords = FloatsOf<XCoord3fSet>(node, &count);
    return XToPalettedSkinningAction::Of(action)->CopyPositions(coords, count, 3);
}

HRESULT HandleCoord4f(XActionBase* action, XContainer* node)
{
    uint32_t count = 0;
    const float* coords = FloatsOf<XCoord4fSet>(node, &count);
    return XToPalettedSkinningAction::Of(action)->CopyPositions(coords, count, 4);
}

// In PS2 mode the failure code ends the geometry step's visits and makes it drop the packed set,
// so the source geometry stays in place. Outside that mode positions are not rewritten, so there
// is nothing to fail.
HRESULT HandleCoord3s(XActionBase* action, XContainer*)
{
    // Short coordinates are not converted.
    return XToPalettedSkinningAction::Of(action)->InPS2Mode() ? E_NOTIMPL : S_OK;
}

HRESULT HandleTexCoord2s(XActionBase* action, XContainer* node)
{
    const auto& array = static_cast<XTexCoord2sSet*>(node)->m_texCoord;
    return XToPalettedSkinningAction::Of(action)->CopyShortTexCoords(array.GetElementsAs<int16_t>(),
                                                                     array.GetCount());
}

HRESULT HandleTexCoord2f(XActionBase* action, XContainer* node)
{
    const auto& array = static_cast<XTexCoord2fSet*>(node)->m_texCoord;
    return XToPalettedSkinningAction::Of(action)->CopyFloatTexCoords(array.GetElementsAs<float>(),
                                                                     array.GetCount());
}

// Pairs node classes with handlers; the row of nulls ends the list and must stay last.
const XActionMethodEntry kMethods[] = {
    {&CLSID_XCore, &XSTraverseCore, kXActionMethod_Plain, 0},
    {&CLSID_XWeightSet, &HandleWeightSet, kXActionMethod_Plain, 0},
    {&CLSID_XGeoSet, &HandleGeoSet, kXActionMethod_Plain, 0},
    {&CLSID_XSlGeoSet, &HandleSlGeoSet, kXActionMethod_Plain, 0},
    {&CLSID_XSkinShape, &HandleSkinShape, kXActionMethod_Plain, 0},
    {&CLSID_XCoord4fSet, &HandleCoord4f, kXActionMethod_Plain, 0},
    {&CLSID_XCoord3fSet, &HandleCoord3f, kXActionMethod_Plain, 0},
    {&CLSID_XCoord3sSet, &HandleCoord3s, kXActionMethod_Plain, 0},
    {&CLSID_XTexCoord2sSet, &HandleTexCoord2s, kXActionMethod_Plain, 0},
    {&CLSID_XTexCoord2fSet, &HandleTexCoord2f, kXActionMethod_Plain, 0},
    {nullptr, nullptr, 0, 0},
};

constinit HuxComponentRecord g_methods =
    XActionMethodsRecord(&CLSID_XToPalettedSkinningAction, "XToPalettedSkinningAction_Methods", kMethods);
constexpr HuxClassDescriptor kDescriptor = {"XToPalettedSkinningAction",
                                            0,
                                            sizeof(XToPalettedSkinningAction),
                                            &CLSID_XToPalettedSkinningAction,
                                            &g_XSAuxModule,
                                            0,
                                            0,
                                            0,
                                            nullptr};
// This object must be defined before s_registrar, which takes its address: objects with dynamic
// initialisation in one source file are built in order of definition. The method record is
// constinit and so is ready before either.
XActionClass g_class(&kDescriptor, XAction::GetStaticClass(), &XActionFactory<XToPalettedSkinningAction>,
                     &g_methods);
HuxClassRegistrar s_registrar(&g_class);

// A value truncated to a 16-bit fixed-point field: toward zero, then its low 16 bits.
int16_t ToFixed(float value)
{
    // The test is written negated so that NaN, which fails every comparison, also gives 0. The
    // bound is the largest float below 2^31, which keeps the conversion to int32_t defined.
    if (!(std::fabs(value) < 2147483520.0f))
        return 0;
    const int32_t whole = static_cast<int32_t>(value);
    // Values outside the 16-bit range wrap instead of saturating: 9.0 scaled by 4096 is 36864,
    // which is stored as -28672.
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(whole) & 0xFFFFu));
}

// Sizes the array for count elements of E, whose size must match what the field stores. Old
// contents are not asked for, so callers write every element or clear the array first.
template <class E> E* Resized(HuxArrayRef<HuxArray>& array, uint32_t count)
{
    return static_cast<E*>(HuxArray::Resize(array.GetField(), count, sizeof(E), HuxArray::kResize_Discard));
}
} // namespace

XActionClass* XToPalettedSkinningAction::GetStaticClass()
{
    return &g_class;
}

XToPalettedSkinningAction::~XToPalettedSkinningAction()
{
    m_target.Reset();
    m_convertedWeights.Reset();
    m_convertedGeometry.Reset();
}

HRESULT XToPalettedSkinningAction::SetTargetObject(IXUnknown* object)
{
    m_target = object;
    return S_OK;
}

HRESULT XToPalettedSkinningAction::SetMaxInfluences(uint32_t count)
{
    // Bone numbers travel in one byte each: more influences than bones cannot be told apart.
    if (count > kMaxBones)
        return E_INVALIDARG;
    m_maxInfluences = count;
    return S_OK;
}

HRESULT XToPalettedSkinningAction::SetForceMaxInfluences(bool on)
{
    m_forceMaxInfluences = on;
    return S_OK;
}

HRESULT XToPalettedSkinningAction::SetPS2Mode(bool on)
{
    m_ps2Mode = on;
    return S_OK;
}

// ---- weight sets ------------------------------------------------------------------------------

HRESULT XToPalettedSkinningAction::WeightSetStep(XWeightSet* source)
{
    // Palette weight sets and other kinds are left as they are.
    if (source->GetClass() != XWeightSet::GetStaticClass())
        return S_OK;
    const uint32_t bones = source->m_weightCount;
    if (bones > kMaxBones)
    {
        XSAuxLogError("XToPalettedSkinningAction: a skin of %u bones is refused; the bone table holds %u",
                      static_cast<unsigned>(bones), static_cast<unsigned>(kMaxBones));
        return E_INVALIDARG;
    }
    // The limit normally shrinks to the bone count: with a limit of 4, a skin of 2 bones gets 2
    // influences. When forced it stays 4, and KeepStrongest fills the two spare places with bone 0
    // at weight 0.
    const uint32_t influences =
        m_forceMaxInfluences ? m_maxInfluences : (m_maxInfluences < bones ? m_maxInfluences : bones);
    // Weights lie vertex by vertex, one per bone, so the division gives the vertex count; a
    // trailing incomplete row is ignored, as 10 weights for 4 bones make 2 vertices. A skin
    // without bones has no vertices, which also avoids dividing by zero.
    const uint32_t vertices = bones != 0 ? source->m_weight.GetCount() / bones : 0;
    // Forced influences can outnumber the weights there are: the kept ones must fit a list.
    if (uint64_t(vertices) * influences > 0xFFFFFFFFu / sizeof(float))
    {
        // The product is tested in 64 bits because in 32 bits it could wrap: 16777216 vertices of
        // 256 influences would come out as 0. Past this point the 32-bit products below are exact.
        XSAuxLogError("XToPalettedSkinningAction: %u vertices of %u influences each are refused",
                      static_cast<unsigned>(vertices), static_cast<unsigned>(influences));
        return E_INVALIDARG;
    }
    m_convertedWeights.Attach(XSNew<XPaletteWeightSet>());
    if (m_convertedWeights == nullptr)
        return E_OUTOFMEMORY;
    // The count fits in 16 bits because both the limit and the bone count are at most kMaxBones.
    m_convertedWeights->m_weightCount = static_cast<uint16_t>(influences);
    if (Resized<uint8_t>(m_convertedWeights->m_indices, vertices * influences) == nullptr ||
        Resized<float>(m_convertedWeights->m_weight, vertices * influences) == nullptr)
    {
        m_convertedWeights.Reset();
        return E_OUTOFMEMORY;
    }
    // BuildPacked leaves every entry at kNotInPalette, which is not zero. Without this clearing
    // BuildPalette would take all 256 bones for used ones.
    std::memset(m_boneTable, 0, sizeof(m_boneTable));
    KeepStrongest(source, influences, vertices);
    if (m_ps2Mode)
    {
        // The order matters: KeepStrongest has marked the bones, BuildPalette turns the marks into
        // palette indices, and PackInfluences reads those indices to compute registers.
        BuildPalette();
        PackInfluences(influences, vertices);
        // In PS2 mode the palette weight set is only working storage. Its contents now sit in the
        // packed vertices, so nothing is handed to the geometry step.
        m_convertedWeights.Reset();
    }
    return S_OK;
}

// Sorts each vertex's weights and keeps the first ones, rescaled to sum to 1. With weights 0.1,
// 0.5, 0.1, 0.3 and two influences, bones 1 and 3 are kept; their sum is 0.8, so they are stored
// as 0.625 and 0.375. Both target arrays must already hold vertices * influences elements.
void XToPalettedSkinningAction::KeepStrongest(const XWeightSet* source, uint32_t influences,
                                              uint32_t vertices)
{
    const uint32_t bones = source->m_weightCount;
    const float* weights = source->m_weight.GetElementsAs<float>();
    uint8_t* indices = m_convertedWeights->m_indices->GetElementsAs<uint8_t>();
    float* kept = m_convertedWeights->m_weight->GetElementsAs<float>();
    struct Influence
    {
        float weight;
        uint32_t bone;
    };
    // One list serves all vertices. It is as long as the larger count, so that every bone takes
    // part in the sort and every forced influence has an entry to read.
    std::vector<Influence> pairs(bones > influences ? bones : influences);
    for (uint32_t v = 0; v < vertices; ++v)
    {
        for (uint32_t b = 0; b < pairs.size(); ++b)
            pairs[b] = b < bones ? Influence{weights[v * bones + b], b} : Influence{0.0f, 0};
        // Largest first; equal weights keep bone order, so the result does not depend on the sort.
        for (uint32_t i = 1; i < pairs.size(); ++i)
        {
            const Influence moving = pairs[i];
            uint32_t j = i;
            // The strict comparison stops at an equal weight, which keeps the lower bone number in
            // front.
            for (; j > 0 && pairs[j - 1].weight < moving.weight; --j)
                pairs[j] = pairs[j - 1];
            pairs[j] = moving;
        }
        float sum = 0.0f;
        for (uint32_t k = 0; k < influences; ++k)
            sum += pairs[k].weight;
        for (uint32_t k = 0; k < influences; ++k)
        {
            indices[v * influences + k] = static_cast<uint8_t>(pairs[k].bone);
            // A vertex without weight keeps zeros rather than the quotients of zero.
            kept[v * influences + k] = sum != 0.0f ? pairs[k].weight / sum : 0.0f;
            // The mark is set even for a weight of 0, so every bone number written to the indices
            // gets a palette entry.
            m_boneTable[pairs[k].bone] = 1;
        }
    }
}

// Changes the meaning of the table in place, from used marks to palette indices. If bones 2, 5 and
// 9 are marked, they become 0, 1 and 2, the size becomes 3, and all other entries become
// kNotInPalette. Running it twice without marking again would lose the bone at index 0.
void XToPalettedSkinningAction::BuildPalette()
{
    m_paletteSize = 0;
    for (int16_t& entry : m_boneTable)
        entry = entry != 0 ? static_cast<int16_t>(m_paletteSize++) : kNotInPalette;
}

// Writes the first two influences of each vertex, which are its strongest, into the components the
// coordinate copies leave alone. It may therefore run before or after them.
void XToPalettedSkinningAction::PackInfluences(uint32_t influences, uint32_t vertices)
{
    // The buffers are set only while a packed geometry is being filled, so a weight set met
    // elsewhere in the graph writes nothing.
    if (influences == 0 || m_positionBuffer == nullptr || m_texCoordBuffer == nullptr)
        return;
    const uint8_t* indices = m_convertedWeights->m_indices->GetElementsAs<uint8_t>();
    const float* weights = m_convertedWeights->m_weight->GetElementsAs<float>();
    // The weight set and the packed set may disagree on the number of vertices; the smaller one
    // bounds both the reads and the writes.
    const uint32_t count = vertices < m_bufferVertices ? vertices : m_bufferVertices;
    for (uint32_t j = 0; j < count; ++j)
    {
        // With one influence the second register repeats the first, at weight 0.
        const uint32_t a = indices[j * influences];
        const uint32_t c = influences > 1 ? indices[j * influences + 1] : a;
        const float wa = weights[j * influences];
        const float wc = influences > 1 ? weights[j * influences + 1] : 0.0f;
        // Both bones were marked by KeepStrongest, so their table entries are indices from 0 up,
        // never kNotInPalette. Index 0 gives register 29 and index 1 gives register 33.
        const uint32_t registerA = uint32_t(m_boneTable[a]) * kRegisterStride + kFirstRegister;
        const uint32_t registerC = uint32_t(m_boneTable[c]) * kRegisterStride + kFirstRegister;
        // The second register as a float, its low 16 bits then replaced by the first.
        const float second = static_cast<float>(registerC);
        uint32_t bits = 0;
        // The bits are moved with memcpy because the mixed pattern is not a converted number, and
        // reading a float through an integer pointer would break the aliasing rules. For registers
        // 29 and 33, 33.0f is 0x42040000 and the stored word becomes 0x4204001D.
        std::memcpy(&bits, &second, sizeof(bits));
        bits = (bits & 0xFFFF0000u) | (registerA & 0xFFFFu);
        std::memcpy(&m_positionBuffer[j].w, &bits, sizeof(bits));
        // The stronger weight goes to w and the second to z: 0.625 is stored as 2560 and 0.375 as
        // 1536.
        m_texCoordBuffer[j].w = ToFixed(wa * kWeightScale);
        m_texCoordBuffer[j].z = ToFixed(wc * kWeightScale);
    }
}

// ---- geometry ---------------------------------------------------------------------------------

HRESULT XToPalettedSkinningAction::BuildPacked(XGeoSet* source)
{
    uint64_t vertices = 0;
    HuxPtr<XGeoSet> packed;
    if (XTriangleStripSet* strips = XSCast<XTriangleStripSet>(source))
    {
        HuxPtr<XPS2SkinnedTriStripSet> set;
        set.Attach(XSNew<XPS2SkinnedTriStripSet>());
        if (set == nullptr)
            return E_OUTOFMEMORY;
        // Every strip keeps its length, and the vertices of all of them are packed.
        const uint32_t count = strips->m_stripLength.GetCount();
        const uint16_t* lengths = strips->m_stripLength.GetElementsAs<uint16_t>();
        uint16_t* kept = Resized<uint16_t>(set->m_stripLength, count);
        // A null array is a failure only if there are lengths to store; a set without strips is
        // valid.
        if (kept == nullptr && count != 0)
            return E_OUTOFMEMORY;
        for (uint32_t i = 0; i < count; ++i)
        {
            kept[i] = lengths[i];
            vertices += lengths[i];
        }
        // The typed pointer ends with this block, so the general one must take its own reference
        // here.
        packed = set.Get();
    }
    else if (XSCast<XTriangleSet>(source) != nullptr)
    {
        packed.Attach(XSNew<XPS2SkinnedTriSet>());
        if (packed == nullptr)
            return E_OUTOFMEMORY;
        // Each triangle owns three packed vertices. The product is formed in 64 bits so that a
        // large primitive count cannot wrap past the limit below.
        vertices = uint64_t(source->m_primitiveCount) * 3;
    }
    else
    {
        return S_FALSE;
    }
    if (vertices > kMaxPackedVertices)
    {
        XSAuxLogError("XToPalettedSkinningAction: a skinned set of %llu vertices is refused",
                      static_cast<unsigned long long>(vertices));
        return E_INVALIDARG;
    }
    HuxPtr<XTexCoord4sSet> texCoords;
    texCoords.Attach(XSNew<XTexCoord4sSet>());
    HuxPtr<XCoord4fSet> coords;
    coords.Attach(XSNew<XCoord4fSet>());
    if (texCoords == nullptr || coords == nullptr)
        return E_OUTOFMEMORY;
    const uint32_t count = static_cast<uint32_t>(vertices);
    XCoord4s* texBuffer = Resized<XCoord4s>(texCoords->m_texCoord, count);
    XCoord4f* positionBuffer = Resized<XCoord4f>(coords->m_coord, count);
    if (count != 0 && (texBuffer == nullptr || positionBuffer == nullptr))
        return E_OUTOFMEMORY;
    if (count != 0)
    {
        // A source with fewer coordinates or weights than the packed set leaves the remaining
        // vertices untouched, so they must start as zeros.
        std::memset(texBuffer, 0, count * sizeof(XCoord4s));
        std::memset(positionBuffer, 0, count * sizeof(XCoord4f));
    }
    // Normals and colours are shared with the source, not copied; only positions and texture
    // coordinates get new sets.
    packed->m_normalSet = source->m_normalSet;
    packed->m_colorSet = source->m_colorSet;
    packed->m_primitiveCount = source->m_primitiveCount;
    packed->m_texCoordSet = static_cast<IXSerializable*>(texCoords.Get());
    packed->m_coordSet = static_cast<IXSerializable*>(coords.Get());
    m_convertedGeometry = packed;
    // No palette until this set's weights have been packed.
    for (int16_t& entry : m_boneTable)
        entry = kNotInPalette;
    m_paletteSize = 0;
    // These pointers borrow the arrays of the two new sets, which live through
    // m_convertedGeometry. GeometryStep must clear them once its visits end.
    m_texCoordBuffer = texBuffer;
    m_positionBuffer = positionBuffer;
    m_bufferVertices = count;
    return S_OK;
}

// Visits the parts of a geometry set and collects what they produced. Outside PS2 mode it swaps
// the weight set itself; in PS2 mode it leaves the packed set in m_convertedGeometry, because only
// the parent can replace the geometry.
HRESULT XToPalettedSkinningAction::GeometryStep(XGeoSet* geometry)
{
    if (!m_ps2Mode)
    {
        // Drops a result left by a weight set visited earlier, which would otherwise be attached
        // to this geometry.
        m_convertedWeights.Reset();
        for (IXSerializable* part :
             {geometry->m_coordSet.Get(), geometry->m_colorSet.Get(), geometry->m_normalSet.Get(),
              geometry->m_texCoordSet.Get(), geometry->m_weightSet.Get()})
        {
            const HRESULT hr = XSVisit(this, part);
            if (FAILED(hr))
                return hr;
        }
        // Still null when there is no weight set or its kind is not converted; the geometry then
        // keeps the one it has.
        if (m_convertedWeights != nullptr)
        {
            geometry->m_weightSet = static_cast<IXSerializable*>(m_convertedWeights.Get());
            m_convertedWeights.Reset();
        }
        return S_OK;
    }
    // Geometry without weights is not skinned and needs no packed form.
    if (geometry->m_weightSet == nullptr)
        return S_OK;
    m_convertedGeometry.Reset();
    HRESULT hr = BuildPacked(geometry);
    // S_FALSE from an unsupported kind becomes success here, so the walk goes on and that geometry
    // stays unchanged.
    if (hr != S_OK)
        return FAILED(hr) ? hr : S_OK;
    for (IXSerializable* part :
         {geometry->m_coordSet.Get(), geometry->m_texCoordSet.Get(), geometry->m_weightSet.Get()})
    {
        hr = XSVisit(this, part);
        if (FAILED(hr))
            break;
    }
    // Cleared on failure too, before the packed set can be released: later coordinate or weight
    // sets would otherwise write through stale pointers.
    m_texCoordBuffer = nullptr;
    m_positionBuffer = nullptr;
    m_bufferVertices = 0;
    // A packed form whose vertices could not all be filled replaces nothing.
    if (FAILED(hr))
    {
        m_convertedGeometry.Reset();
        return hr;
    }
    // BuildPacked creates only these two classes, so exactly one cast succeeds and the strip
    // pointer can be used whenever the triangle one is null.
    auto* packedTri = XSCast<XPS2SkinnedTriSet>(static_cast<XContainer*>(m_convertedGeometry.Get()));
    auto* packedStrip = XSCast<XPS2SkinnedTriStripSet>(static_cast<XContainer*>(m_convertedGeometry.Get()));
    HuxArrayRef<HuxArray>& boneIndices =
        packedTri != nullptr ? packedTri->m_boneIndices : packedStrip->m_boneIndices;
    // The list is the reverse of the bone table: the entry at palette index i names the bone.
    // Scanning bones upwards repeats BuildPalette's numbering, so bones 2, 5 and 9 are listed in
    // that order.
    uint16_t* bones = Resized<uint16_t>(boneIndices, m_paletteSize);
    for (uint32_t bone = 0, at = 0; bones != nullptr && bone < kMaxBones && at < m_paletteSize; ++bone)
    {
        if (m_boneTable[bone] != kNotInPalette)
            bones[at++] = static_cast<uint16_t>(bone);
    }
    return S_OK;
}

// Here the weight set is one item of a vertex data array and not a field of its own, so after the
// visits the array is searched for the item to replace. In PS2 mode this kind of geometry is left
// as it is.
HRESULT XToPalettedSkinningAction::SlGeometryStep(XContainer* node)
{
    if (m_ps2Mode)
        return S_OK;
    auto* geometry = static_cast<XSlGeoSet*>(node);
    m_convertedWeights.Reset();
    HRESULT hr = XSVisit(this, geometry->m_indexSet);
    if (FAILED(hr))
        return hr;
    hr = XSVisitEach(this, geometry->m_vertexData);
    if (FAILED(hr))
        return hr;
    if (m_convertedWeights == nullptr)
        return S_OK;
    // The array is read again after the visits, and only its first weight set is replaced. Each
    // weight set visited overwrites m_convertedWeights, so the hand-over holds a single result.
    IXSerializable* const* data = geometry->m_vertexData.GetElementsAs<IXSerializable*>();
    for (uint32_t i = 0; i < geometry->m_vertexData.GetCount(); ++i)
    {
        if (XSCast<XWeightSet>(data[i]) != nullptr)
        {
            XContainer::SetArrayFieldItem(geometry, XFieldOffsetOf(&XSlGeoSet::m_vertexData),
                                          static_cast<IXSerializable*>(m_convertedWeights.Get()), i);
            break;
        }
    }
    m_convertedWeights.Reset();
    return S_OK;
}

// Passes the visit on to the shape's geometry and, in PS2 mode, is the step that puts a packed set
// into the graph.
HRESULT XToPalettedSkinningAction::SkinShapeStep(XContainer* node)
{
    auto* shape = static_cast<XSkinShape*>(node);
    if (!m_ps2Mode)
        return XSVisit(this, shape->m_geometry);
    // Without this, a shape whose geometry is not packed would receive the set left by an earlier
    // one.
    m_convertedGeometry.Reset();
    const HRESULT hr = XSVisit(this, shape->m_geometry);
    if (FAILED(hr))
        return hr;
    if (m_convertedGeometry != nullptr)
    {
        shape->m_geometry = static_cast<IXSerializable*>(static_cast<XContainer*>(m_convertedGeometry.Get()));
        m_convertedGeometry.Reset();
    }
    return S_OK;
}

// ---- the packed vertices ------------------------------------------------------------------------

HRESULT XToPalettedSkinningAction::CopyPositions(const float* coords, uint32_t count, uint32_t stride)
{
    if (!m_ps2Mode || m_positionBuffer == nullptr)
        return S_OK;
    const uint32_t n = count < m_bufferVertices ? count : m_bufferVertices;
    for (uint32_t i = 0; i < n; ++i)
    {
        m_positionBuffer[i].x = coords[i * stride];
        m_positionBuffer[i].y = coords[i * stride + 1];
        m_positionBuffer[i].z = coords[i * stride + 2];
    }
    return S_OK;
}

// Short values go in unscaled, as they are taken to be in the packed format already; z and w are
// left for the weights.
HRESULT XToPalettedSkinningAction::CopyShortTexCoords(const int16_t* uvs, uint32_t count)
{
    if (!m_ps2Mode || m_texCoordBuffer == nullptr)
        return S_OK;
    const uint32_t n = count < m_bufferVertices ? count : m_bufferVertices;
    for (uint32_t i = 0; i < n; ++i)
    {
        m_texCoordBuffer[i].x = uvs[i * 2];
        m_texCoordBuffer[i].y = uvs[i * 2 + 1];
    }
    return S_OK;
}

// Float coordinates are brought to the same fixed-point scale as the weights, so 0.5 is stored as
// 2048; ToFixed wraps values beyond 16 bits.
HRESULT XToPalettedSkinningAction::CopyFloatTexCoords(const float* uvs, uint32_t count)
{
    if (!m_ps2Mode || m_texCoordBuffer == nullptr)
        return S_OK;
    const uint32_t n = count < m_bufferVertices ? count : m_bufferVertices;
    for (uint32_t i = 0; i < n; ++i)
    {
        m_texCoordBuffer[i].x = ToFixed(uvs[i * 2] * kWeightScale);
        m_texCoordBuffer[i].y = ToFixed(uvs[i * 2 + 1] * kWeightScale);
    }
    return S_OK;
}
