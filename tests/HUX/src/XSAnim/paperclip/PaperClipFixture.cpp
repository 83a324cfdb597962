/*
 * Builds the paper-clip library that the player and library tests share, gives access to its nodes
 * and clips, and turns vertex arrays into bit patterns for exact comparison. MakeLibrary makes new
 * objects on each call, so a test can damage its library without touching another's. Nodes and
 * clips are found by the order in which they were appended, and the clips' per-node arrays use the
 * same node indices, so that order and those arrays must change together.
 */
#include "HUX/src/XSAnim/paperclip/PaperClipFixture.h"

#include <cstring>

#include "XS/core/XSNew.h"
#include "XCtr/XContainer.h"
#include "XMath/XVector.h"

namespace PaperTest
{
namespace
{
template <class T> HuxPtr<T> New()
{
    HuxPtr<T> made;
    made.Attach(XSNew<T>());
    return made;
}

void Append(XContainer* owner, uint32_t offset, XContainer* item)
{
    XContainer::AppendToArrayField(owner, offset, static_cast<IXSerializable*>(item));
}

template <class V> std::vector<uint32_t> FloatBits(const V* values, uint32_t count)
{
    // The size counts floats: six XCoord3f of three floats give 18 words. Comparing words also
    // tells 0 from -0, which comparing floats would not.
    std::vector<uint32_t> bits(count * (sizeof(V) / sizeof(float)));
    std::memcpy(bits.data(), values, bits.size() * sizeof(uint32_t));
    return bits;
}
} // namespace

HuxPtr<XPaperClipLibrary> MakeLibrary()
{
    HuxPtr<XPaperClipLibrary> library = New<XPaperClipLibrary>();
    library->m_name = "Paper";
    library->m_libraryName = "Paper";
    library->m_axis = kPaperAxis_Z;
    library->m_status = kPaperLib_Complete;
    library->m_frameTimeLength = kFrameTime;
    // Each entry is an offset, then a scale: entry 1 takes the uv (0.5, 1) to (0.5 + 0.5 * 0.25,
    // 0.25 + 1 * 0.5) = (0.625, 0.75).
    Fill<XCoord4f>(library->m_frameUVs, {{0.0f, 0.0f, 0.5f, 0.5f}, {0.5f, 0.25f, 0.25f, 0.5f}});

    HuxPtr<XPaperNode> arm = New<XPaperNode>();
    arm->m_name = "Arm";
    Fill<XVector3f>(arm->m_positions, {{1.0f, 2.0f, 0.0f}, {3.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 5.0f}});
    Fill<XCoord2f>(arm->m_uvs, {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 1.0f}});
    HuxPtr<XPaperNode> body = New<XPaperNode>();
    body->m_name = "Body";
    Fill<XVector3f>(body->m_positions, {{2.0f, 0.0f, 0.0f}, {0.0f, 2.0f, 0.0f}, {0.0f, 0.0f, 2.0f}});
    Fill<XCoord2f>(body->m_uvs, {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}});
    const uint32_t nodesAt = XFieldOffsetOf(&XPaperClipLibrary::m_paperNodes);
    Append(library, nodesAt, arm);
    Append(library, nodesAt, body);

    HuxPtr<XPaperClip> wave = New<XPaperClip>();
    wave->m_name = "Wave";
    wave->m_numFrames = 4;
    wave->m_frameNodeSize = 8;
    // One word per node: 0x7 makes Arm read matrix, translation and texture frame from frames 1 to
    // 3, while 0 leaves Body on its base record.
    Fill<uint16_t>(wave->m_activeNodeElements, {0x7, 0x0});
    Fill<uint16_t>(wave->m_nodeOffsets, {0, 0});
    Fill<uint8_t>(wave->m_nodeOrder, {1, 0});
    // A record is four matrix values, three translation values and a texture frame. In the first
    // seven 128 stands for 1.0, so 64 moves Body by 0.5. Two base records take 16 values and three
    // frames take 8 each, 40 in all.
    Fill<int16_t>(wave->m_frameData,
                  {
                      // base: Arm at rest in frame 0, Body moved by 0.5 on frame 1
                      128, 0, 0, 128, 0, 0, 0, 0,  //
                      128, 0, 0, 128, 64, 0, 0, 1, //
                                                   // frames 1 to 3: Arm's matrix, translation, texture frame
                      0, -128, 128, 0, 128, 256, -64, 1, //
                      256, 0, 0, 64, -128, 0, 32, 0,     //
                      128, 128, 0, 128, 0, 0, 0, 1,      //
                  });
    HuxPtr<XPaperClip> still = New<XPaperClip>();
    still->m_name = "Still";
    Fill<uint16_t>(still->m_activeNodeElements, {0x7, 0x7});
    Fill<uint16_t>(still->m_nodeOffsets, {0, 0});
    Fill<uint8_t>(still->m_nodeOrder, {0, 1});
    Fill<int16_t>(still->m_frameData, {128, 0, 0, 128, 0, 128, 0, 0, 128, 0, 0, 128, 0, 0, 0, 0});
    const uint32_t clipsAt = XFieldOffsetOf(&XPaperClipLibrary::m_paperClips);
    Append(library, clipsAt, wave);
    Append(library, clipsAt, still);
    library->m_numNodes = 2;
    library->m_numTexFrames = 2;
    library->m_numPaperClips = 2;
    return library;
}

XPaperNode* NodeOf(XPaperClipLibrary* library, uint32_t index)
{
    // The array holds interface pointers, so FromSerializable must come before the cast. The index
    // must be below the node count and the element must be an XPaperNode.
    return static_cast<XPaperNode*>(
        XContainer::FromSerializable(library->m_paperNodes.GetElementsAs<IXSerializable*>()[index]));
}

XPaperClip* ClipOf(XPaperClipLibrary* library, uint32_t index)
{
    return static_cast<XPaperClip*>(
        XContainer::FromSerializable(library->m_paperClips.GetElementsAs<IXSerializable*>()[index]));
}

std::vector<uint32_t> Bits(const XCoord3f* values, uint32_t count)
{
    return FloatBits(values, count);
}
std::vector<uint32_t> Bits(const std::vector<XCoord3f>& values)
{
    return FloatBits(values.data(), static_cast<uint32_t>(values.size()));
}
std::vector<uint32_t> Bits(const XCoord2f* values, uint32_t count)
{
    return FloatBits(values, count);
}
std::vector<uint32_t> Bits(const std::vector<XCoord2f>& values)
{
    return FloatBits(values.data(), static_cast<uint32_t>(values.size()));
}
} // namespace PaperTest
