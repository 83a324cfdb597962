// WS_RSGNodeInterface: the snapshot side of a run-time node.
#pragma once

class StreamReader;
class StreamWriter;

class WS_RSGNodeInterface
{
public:
    virtual bool WriteState(StreamWriter* writer) = 0;
    virtual bool ReadState(StreamReader* reader) = 0;

protected:
    ~WS_RSGNodeInterface() = default;
};
