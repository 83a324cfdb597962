// A small paper-clip library made by its classes' factories as a bundle reader makes it, with every number
// chosen so that the frames come out exact: two nodes of one triangle each, two texture frames
// and the clips "Wave" (4 frames: node 0 carries every element, node 1 none; node 1 drawn
// first) and "Still" (no frames). Tests change it to damage it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XCtr/HuxArray.h"
#include "XCtr/HuxArrayRef.h"
#include "XMath/XCoord.h"
#include "XSAnim/paperclip/XPaperClip.h"
#include "XSAnim/paperclip/XPaperClipLibrary.h"
#include "XSAnim/paperclip/XPaperNode.h"

namespace PaperTest
{
constexpr float kFrameTime = 0.1f;

HuxPtr<XPaperClipLibrary> MakeLibrary();

XPaperNode* NodeOf(XPaperClipLibrary* library, uint32_t index);
XPaperClip* ClipOf(XPaperClipLibrary* library, uint32_t index);

// Replaces an array field's elements.
template <class E> void Fill(HuxArrayRef<HuxArray>& array, std::initializer_list<E> values)
{
    E* out = static_cast<E*>(
        HuxArray::Resize(array.GetField(), static_cast<uint32_t>(values.size()), sizeof(E), 0));
    uint32_t i = 0;
    for (const E& value : values)
        out[i++] = value;
}

// The bits of every float of the three vertex arrays, in vertex order.
std::vector<uint32_t> Bits(const XCoord3f* values, uint32_t count);
std::vector<uint32_t> Bits(const std::vector<XCoord3f>& values);
std::vector<uint32_t> Bits(const XCoord2f* values, uint32_t count);
std::vector<uint32_t> Bits(const std::vector<XCoord2f>& values);
} // namespace PaperTest
