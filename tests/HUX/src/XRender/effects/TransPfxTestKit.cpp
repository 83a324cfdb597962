/*
 * Supplies matrices, quads and log filters for tests of the transparent-effects batch, and
 * fixtures that ready the batch on a recording or a Vulkan device. Both fixtures start the device
 * first, then reset the batch they get from GetInstance, then make its resources, so each test
 * begins from the same state.
 */
#include "TransPfxTestKit.h"

#include <sstream>

namespace TransPfxTest
{
XMatrix4f Identity()
{
    return Translation(0.0f, 0.0f, 0.0f);
}

XMatrix4f Translation(float x, float y, float z)
{
    XMatrix4f m = {};
    for (int i = 0; i < 4; ++i)
        m.m[i][i] = 1.0f;
    m.m[3][0] = x;
    m.m[3][1] = y;
    m.m[3][2] = z;
    return m;
}

void WriteQuad(const TransPfxEntry& entry, float x0, float y0, float x1, float y1, float z, const float colour[4])
{
    // The quad indices draw (V2, V1, V0) and (V3, V2, V0).
    const float corners[4][4] = {{x1, y1, 1, 0}, {x0, y1, 0, 0}, {x0, y0, 0, 1}, {x1, y0, 1, 1}};
    // The entry must have room for four vertices. The second texture coordinate runs against y: 0
    // at y1, 1 at y0.
    auto* vertices = static_cast<TransPfxVertex*>(entry.vertexData);
    for (int i = 0; i < 4; ++i)
    {
        TransPfxVertex& v = vertices[i];
        v = TransPfxVertex{{corners[i][0], corners[i][1], z, 1.0f},
                           {corners[i][2], corners[i][3]},
                           {colour[0], colour[1], colour[2], colour[3]}};
    }
}

std::vector<std::string> EncoderCalls(const std::string& log)
{
    std::vector<std::string> calls;
    std::istringstream lines(log);
    // Strips exactly four spaces, so a deeper indent keeps its remainder; unindented lines are
    // dropped.
    for (std::string line; std::getline(lines, line);)
        if (line.compare(0, 4, "    ") == 0)
            calls.push_back(line.substr(4));
    return calls;
}

size_t CountCalls(const std::vector<std::string>& calls, const std::string& start)
{
    size_t count = 0;
    // An empty start matches every call.
    for (const std::string& call : calls)
        count += call.compare(0, start.size(), start) == 0 ? 1 : 0;
    return count;
}

void RecordedBatchTest::SetUp()
{
    MetalDeviceTest::RecordingDeviceTest::SetUp();
    batch = TransPfxBatch::GetInstance();
    batch->Reset();
    ASSERT_EQ(batch->CreateResources(), 0);
}

void VulkanBatchTest::SetUp()
{
    MetalDeviceTest::VulkanDeviceTest::SetUp();
    // A skip in the base SetUp returns only from that function, so it is checked again here.
    if (IsSkipped())
        return;
    batch = TransPfxBatch::GetInstance();
    batch->Reset();
    ASSERT_EQ(batch->CreateResources(), 0);
}
} // namespace TransPfxTest
