// XPaperClipLibrary: a paper-clip (cut-out) animation as a mesh's bundle carries it in its graph
// set: the flat pieces (XPaperNode), the texture frames of one shared atlas and the named clips
// (XPaperClip) that pose the pieces frame by frame with 16-bit fixed-point values. It drives no
// scene fields: every XPaperClipInstance of the mesh builds a shape of its own from it and
// rewrites that shape's vertices. Shared read-only by those instances; what a damaged bundle
// could hold is refused by CheckPlayable before anything is built from it.
#pragma once

#include <cstdint>

#include "XBase/HuxPtr.h"
#include "XBase/XString.h"
#include "XCtr/HuxArrayRef.h"
#include "XCtr/XFieldRecord.h"
#include "XMath/XCoord.h"
#include "XS/nodes/XNode.h"

class XPaperClip;
class XPaperNode;

extern const CLSID CLSID_XPaperClipLibrary;

// The plane of the paper.
enum PaperAxis : uint32_t
{
    kPaperAxis_Invalid = 0,
    kPaperAxis_X = 1, // the Y-Z plane
    kPaperAxis_Z = 2  // the X-Y plane
};
enum PaperClipLibraryStatus : uint32_t
{
    kPaperLib_Invalid = 0,
    kPaperLib_NodesComplete = 1,
    kPaperLib_Complete = 2 // meshes play the library instead of curve clips
};
extern const XSubTypeRecord g_SubType_PaperAxis;
extern const XSubTypeRecord g_SubType_PaperClipLibraryStatus;

// One node's pose in one frame of a clip: the 2 x 2 matrix, the translation and the texture frame.
struct XPaperPose
{
    float m[4];
    float t[3];
    int32_t textureFrame;
};

class XPaperClipLibrary : public XNode
{
public:
    // Fixed point: a stored value of 128 is 1.0.
    static constexpr float kFixedScale = 0.0078125f;

    static XContainerClass* GetStaticClass();

    // Whether every index the library holds lies within its array and every clip can be
    // played: nodes with as many positions as texture coordinates, in threes; a clip whenever
    // there are nodes; per clip an element word and an offset for every node, a drawing order
    // of distinct nodes, frame data long enough for every frame and elements that fit their
    // frame block, texture frames within FrameUVs; a positive frame time. S_OK, or E_FAIL with
    // the reason logged.
    HRESULT CheckPlayable();

    uint32_t GetNodeCount() const { return m_paperNodes.GetCount(); }
    uint32_t GetClipCount() const { return m_paperClips.GetCount(); }
    // Below the counts; null for an element of another class.
    XPaperNode* GetNode(uint32_t index) const;
    XPaperClip* GetClip(uint32_t index) const;
    // The first clip whose name equals name byte-wise, or 0xFFFFFFFF.
    uint32_t FindClip(const char* name) const;
    // Node's pose in frame (frame 0, or one past the clip's frames: the base record) of a clip that
    // CheckPlayable accepted; elements the frame does not carry come from the base record.
    void GetPose(const XPaperClip* clip, uint32_t node, uint32_t frame, XPaperPose* pose) const;

    XString m_libraryName;
    HuxPtr<IXSerializable> m_shader;
    uint32_t m_axis = kPaperAxis_Invalid;
    uint32_t m_status = kPaperLib_Invalid;
    uint32_t m_numNodes = 0; // the three counts are informative: playing uses the arrays
    uint32_t m_numTexFrames = 0;
    uint32_t m_numPaperClips = 0;
    float m_frameTimeLength = 0.0f;              // seconds per frame, every clip
    HuxArrayRef<HuxArray> m_frameUVs;            // XCoord4f: u, v origin, u, v scale
    HuxArrayRef<HuxContainerArray> m_paperNodes; // XPaperNode
    HuxArrayRef<HuxContainerArray> m_paperClips; // XPaperClip

protected:
    template <class T> friend IXUnknown* XContainerFactory();
    XPaperClipLibrary() = default;
    ~XPaperClipLibrary() override = default;

private:
    HRESULT CheckNodes(uint64_t* vertices);
    HRESULT CheckClip(uint32_t index);
};
