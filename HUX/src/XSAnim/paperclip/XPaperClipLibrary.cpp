/*
 * Reads and validates cut-out animation data stored as packed 16-bit values. GetPose turns a
 * clip's values into one node's matrix, translation and texture frame and does no range checks on
 * its arguments or offsets. CheckPlayable supplies those guarantees: it goes through the nodes
 * first, then each clip, and stops at the first refusal, so it has to succeed before other code
 * asks for poses. The field table binds the member arrays to their serialized names, and the
 * methods after it only read them.
 */
#include "XSAnim/paperclip/XPaperClipLibrary.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "XCtr/XMFDescriptors.h"
#include "XCtr/XSFEnumDescriptor.h"
#include "XCtr/XSFReferenceDescriptors.h"
#include "XCtr/XSFScalarDescriptors.h"
#include "XCtr/XSFStringDescriptor.h"
#include "XS/core/XSClassKind.h"
#include "XS/core/XSSubTypes.h"
#include "XSAnim/XSAnimClassRecord.h"
#include "XSAnim/paperclip/XPaperClip.h"
#include "XSAnim/paperclip/XPaperNode.h"

const CLSID CLSID_XPaperClipLibrary = {
    0x2E8D7B15, 0x94A6, 0x4C03, {0xB1, 0x7F, 0x3A, 0x55, 0xC9, 0x08, 0xE2, 0x61}};

// Names stand in the order of the enum values, so position 1 is kPaperAxis_X; a new axis has to be
// added at the same place in both lists, before the closing null.
const char* const g_PaperAxis_Items[] = {"kPaperAxis_Invalid", "kPaperAxis_X", "kPaperAxis_Z", nullptr};
const XSubTypeRecord g_SubType_PaperAxis = {"PaperAxis", 0, g_PaperAxis_Items};
const char* const g_PaperClipLibraryStatus_Items[] = {"kPaperLib_Invalid", "kPaperLib_NodesComplete",
                                                      "kPaperLib_Complete", nullptr};
const XSubTypeRecord g_SubType_PaperClipLibraryStatus = {"PaperClipLibraryStatus", 0,
                                                         g_PaperClipLibraryStatus_Items};

namespace
{
HRESULT RegisterPaperClipLibraryFields(HuxClass* record)
{
    using L = XPaperClipLibrary;
    // Numbering continues after the fields of the XNode base class, so Name gets k and PaperClips
    // k + 10 without colliding with an inherited field.
    constexpr uint8_t k = XNode::kFieldCount;
    static const XFieldEntry kFields[] = {
        XSFStringDescriptor::Field("Name", &L::m_libraryName, k + 0),
        XSFCtrDescriptor::Field("Shader", &L::m_shader, k + 1, {.subType = &g_SubType_XShader}),
        XSFEnumDescriptor::Field("Axis", &L::m_axis, k + 2, {.subType = &g_SubType_PaperAxis}),
        XSFEnumDescriptor::Field("Status", &L::m_status, k + 3,
                                 {.subType = &g_SubType_PaperClipLibraryStatus}),
        XSFUint32Descriptor::Field("NumNodes", &L::m_numNodes, k + 4),
        XSFUint32Descriptor::Field("NumTexFrames", &L::m_numTexFrames, k + 5),
        XSFUint32Descriptor::Field("NumPaperClips", &L::m_numPaperClips, k + 6),
        XSFFloat32Descriptor::Field("FrameTimeLength", &L::m_frameTimeLength, k + 7),
        XMFCoord4fDescriptor::Field("FrameUVs", &L::m_frameUVs, k + 8),
        XMFCtrDescriptor::Field("PaperNodes", &L::m_paperNodes, k + 9, {.subType = &g_SubType_XPaperNode}),
        XMFCtrDescriptor::Field("PaperClips", &L::m_paperClips, k + 10, {.subType = &g_SubType_XPaperClip}),
    };
    return XContainerClass::RegisterFields(record, kFields);
}

// Values a node's data takes in a frame block for its element bits.
uint32_t ElementValues(uint16_t elements)
{
    // A node flagged for matrix and texture frame but not translation takes 4 + 0 + 1 = 5 values.
    // These sizes must match the steps by which GetPose advances through a block.
    return ((elements & kPaperElement_Matrix) != 0 ? 4u : 0u) +
           ((elements & kPaperElement_Translation) != 0 ? 3u : 0u) +
           ((elements & kPaperElement_TextureFrame) != 0 ? 1u : 0u);
}

// Logs the reason and hands back E_FAIL, so a check can refuse in one return statement. The index
// is whatever number completes the message: a node, a clip or a count.
HRESULT Refuse(const XPaperClipLibrary* library, const char* what, uint32_t index)
{
    XSAnimLogError("paper-clip library '%s' refused: %s %u", static_cast<const char*>(library->m_libraryName),
                   what, static_cast<unsigned>(index));
    return E_FAIL;
}
} // namespace

XSANIM_DEFINE_CONTAINER_CLASS_UNDER(XPaperClipLibrary, XNode, RegisterPaperClipLibraryFields)

XPaperNode* XPaperClipLibrary::GetNode(uint32_t index) const
{
    return XSCast<XPaperNode>(m_paperNodes.GetElementsAs<IXSerializable*>()[index]);
}

XPaperClip* XPaperClipLibrary::GetClip(uint32_t index) const
{
    return XSCast<XPaperClip>(m_paperClips.GetElementsAs<IXSerializable*>()[index]);
}

uint32_t XPaperClipLibrary::FindClip(const char* name) const
{
    const size_t length = name != nullptr ? std::strlen(name) : 0;
    for (uint32_t i = 0; i < GetClipCount(); ++i)
    {
        const XPaperClip* clip = GetClip(i);
        // Lengths are compared first, so memcmp stays within both strings and a name that is
        // merely a prefix of a clip's name does not match.
        if (clip != nullptr && clip->m_name.GetLength() == length &&
            std::memcmp(static_cast<const char*>(clip->m_name), name, length) == 0)
            return i;
    }
    return 0xFFFFFFFFu;
}

void XPaperClipLibrary::GetPose(const XPaperClip* clip, uint32_t node, uint32_t frame, XPaperPose* pose) const
{
    const int16_t* data = clip->m_frameData.GetElementsAs<int16_t>();
    const int16_t* base = data + node * kPaperBaseRecordSize;
    int16_t values[kPaperBaseRecordSize];
    // Starting from the whole base record means that elements the frame leaves out already hold
    // their fallback values when the flagged ones are copied over them.
    std::memcpy(values, base, sizeof(values));
    // A frame the clip does not have (the last one built of the clip played before) is its
    // base frame.
    if (frame != 0 && frame < clip->m_numFrames)
    {
        // The frame carries only the flagged elements, in the order matrix, translation, frame.
        const uint16_t elements = clip->m_activeNodeElements.GetElementsAs<uint16_t>()[node];
        // Frame blocks follow the base records of all nodes, and frame 1 is the first block
        // because frame 0 lives in the base records. With 3 nodes, a block size of 10 and a node
        // offset of 4, frame 2 starts at 3 base records + 1 * 10 + 4 values.
        const int16_t* at = data + GetNodeCount() * kPaperBaseRecordSize +
                            size_t(frame - 1) * clip->m_frameNodeSize +
                            clip->m_nodeOffsets.GetElementsAs<uint16_t>()[node];
        // Absent elements take no room, so the read position moves only past those present: with
        // matrix and texture frame alone, the frame number is the fifth value, yet it still lands
        // in slot 7.
        if ((elements & kPaperElement_Matrix) != 0)
        {
            std::memcpy(values, at, 4 * sizeof(int16_t));
            at += 4;
        }
        if ((elements & kPaperElement_Translation) != 0)
        {
            std::memcpy(values + 4, at, 3 * sizeof(int16_t));
            at += 3;
        }
        if ((elements & kPaperElement_TextureFrame) != 0)
            values[7] = *at;
    }
    // Stored 64 becomes 64 * 0.0078125 = 0.5, and -128 becomes -1.0.
    for (int i = 0; i < 4; ++i)
        pose->m[i] = float(values[i]) * kFixedScale;
    for (int i = 0; i < 3; ++i)
        pose->t[i] = float(values[4 + i]) * kFixedScale;
    // The texture frame is an index, so it is not scaled; its sign is kept, which lets CheckClip
    // refuse negative values.
    pose->textureFrame = values[7];
}

// ---- the border check ---------------------------------------------------------------------------

HRESULT XPaperClipLibrary::CheckPlayable()
{
    uint64_t vertices = 0;
    // Nodes must pass before any clip is looked at, because CheckClip dereferences every node
    // without a null test.
    HRESULT hr = CheckNodes(&vertices);
    if (FAILED(hr))
        return hr;
    if (GetNodeCount() != 0 && GetClipCount() == 0)
        return Refuse(this, "nodes without a clip: node count", GetNodeCount());
    // The finite test also turns away NaN and infinity. A library without clips may carry any
    // frame time.
    if (GetClipCount() != 0 && !(std::isfinite(m_frameTimeLength) && m_frameTimeLength > 0.0f))
        return Refuse(this, "frame time is not a positive number of seconds; clips", GetClipCount());
    for (uint32_t i = 0; i < GetClipCount(); ++i)
    {
        hr = CheckClip(i);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

HRESULT XPaperClipLibrary::CheckNodes(uint64_t* vertices)
{
    for (uint32_t n = 0; n < GetNodeCount(); ++n)
    {
        const XPaperNode* node = GetNode(n);
        if (node == nullptr)
            return Refuse(this, "a paper node that is no XPaperNode at", n);
        const uint32_t count = node->m_uvs.GetCount();
        // Six positions with six texture coordinates pass as two triangles; four with four are
        // refused. A node with none of either is accepted.
        if (node->m_positions.GetCount() != count || count % 3 != 0)
            return Refuse(
                this, "positions and texture coordinates that are no equal count of triangles in node", n);
        *vertices += count;
    }
    // One shape holds every vertex; its sets count in 32 bits.
    if (*vertices > 0xFFFFFFFFu / 16)
        return Refuse(this, "too many vertices in nodes:", GetNodeCount());
    return S_OK;
}

HRESULT XPaperClipLibrary::CheckClip(uint32_t index)
{
    const XPaperClip* clip = GetClip(index);
    if (clip == nullptr)
        return Refuse(this, "a clip that is no XPaperClip at", index);
    const uint32_t nodes = GetNodeCount();
    // Longer arrays are accepted, since only the first entries, one per node, are read.
    if (clip->m_activeNodeElements.GetCount() < nodes || clip->m_nodeOffsets.GetCount() < nodes)
        return Refuse(this, "element words or node offsets missing for some nodes in clip", index);

    // Tracks which nodes the order has named. An order may leave nodes out, but none may appear
    // twice.
    std::vector<bool> drawn(nodes, false);
    const uint8_t* order = clip->m_nodeOrder.GetElementsAs<uint8_t>();
    for (uint32_t i = 0; i < clip->m_nodeOrder.GetCount(); ++i)
    {
        // A node drawn twice would write past the vertices the shape was built with.
        if (order[i] >= nodes || drawn[order[i]])
            return Refuse(this, "a drawing order naming a missing or repeated node in clip", index);
        drawn[order[i]] = true;
    }

    const uint32_t frames = clip->m_numFrames;
    // Computed in 64 bits so that large counts cannot wrap to a small requirement. With 3 nodes, 5
    // frames and a block size of 10, the clip needs 3 base records plus 40 values; with 0 or 1
    // frames, the base records suffice.
    const uint64_t needed = uint64_t(nodes) * kPaperBaseRecordSize +
                            uint64_t(frames > 1 ? frames - 1 : 0) * clip->m_frameNodeSize;
    if (clip->m_frameData.GetCount() < needed)
        return Refuse(this, "frame data shorter than its frames in clip", index);

    const uint16_t* elements = clip->m_activeNodeElements.GetElementsAs<uint16_t>();
    const uint16_t* offsets = clip->m_nodeOffsets.GetElementsAs<uint16_t>();
    // Clips of at most one frame have no blocks, so their offsets go unchecked. In a block of 10,
    // a node at offset 4 with matrix and translation would end at 11 and is refused.
    for (uint32_t n = 0; frames > 1 && n < nodes; ++n)
    {
        if (uint32_t(offsets[n]) + ElementValues(elements[n]) > clip->m_frameNodeSize)
            return Refuse(this, "node data beyond its frame block in clip", index);
    }

    // Every texture frame a pose can name, base records included.
    XPaperPose pose;
    const uint32_t last = frames > 1 ? frames - 1 : 0;
    // Runs at least once, so the base records are checked even when the clip states 0 frames.
    // GetPose can be called here only because the length and offset checks above have passed.
    for (uint32_t f = 0; f <= last; ++f)
    {
        for (uint32_t n = 0; n < nodes; ++n)
        {
            // Nodes without vertices are never drawn, so their frames are never looked up.
            const XPaperNode* node = GetNode(n);
            // A later frame without its own texture frame repeats the base value, which was
            // already tested at frame 0.
            if (node->m_uvs.GetCount() == 0 || (f != 0 && (elements[n] & kPaperElement_TextureFrame) == 0))
                continue;
            GetPose(clip, n, f, &pose);
            // The negative test comes first, as the cast to unsigned would turn -1 into a huge
            // index.
            if (pose.textureFrame < 0 || uint32_t(pose.textureFrame) >= m_frameUVs.GetCount())
                return Refuse(this, "a texture frame outside FrameUVs in clip", index);
        }
    }
    return S_OK;
}
