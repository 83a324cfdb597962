// How the recording back end writes a command buffer: a "commit" line, then per render pass its
// encoder and attachments and every call with its arguments, then the drawables presented.
// Objects appear by their log names ("texture#2").
#pragma once

#include <string>

namespace host
{
class MTLCommandBuffer;

std::string FormatCommandBuffer(const MTLCommandBuffer& buffer);
} // namespace host
