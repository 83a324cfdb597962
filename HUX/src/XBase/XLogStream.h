// A log stream: a prefix stream by another name, the type the engine's log holders keep.
// Owned by the start-up's base log streams and the module log contexts.
#pragma once

#include "XBase/XPrefixStream.h"

class XLogStream : public XPrefixStream
{
public:
    explicit XLogStream(IXSequentialStream* target) : XPrefixStream(target) {}
    ~XLogStream() override = default;
};
