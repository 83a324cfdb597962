// The recording back end of the host's Metal layer: runs nothing, keeps buffer and texture
// bytes in memory (so contents, replaceRegion and getBytes behave), and writes every call to
// its log: object creation as the device sees it, and each command buffer's passes and calls
// when it executes, which is at once on the committing thread. Tests compare the log with
// golden files and make devices fail on purpose through MTLRecordingFaults.
#pragma once

#include <memory>

#include "metal/MetalBackend.h"

namespace host
{
std::shared_ptr<MetalBackend> MakeRecordingBackend();
} // namespace host
