// The bytes a world system writes as its share of a game snapshot, for the tests that compare
// them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "WorldSystem/Driver/WS_System.h"
#include "XBase/StreamWriter.h"
#include "XBase/XMemoryStream.h"

namespace WorldStateBytes
{
inline std::vector<uint8_t> Written(WS_System& world)
{
    HuxPtr<XMemoryStream> stream(XMemoryStream::Create());
    StreamWriter writer;
    EXPECT_EQ(writer.Attach(stream.Get(), 0), S_OK);
    EXPECT_TRUE(world.WriteState(&writer));
    return std::vector<uint8_t>(stream->GetData(), stream->GetData() + stream->GetSize());
}
} // namespace WorldStateBytes
