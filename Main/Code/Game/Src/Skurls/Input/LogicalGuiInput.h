// LogicalGuiInput: the routing of logical input actions to the GUI nodes that take them. The
// task tree updates it once per logic frame; it does nothing while the game is paused.
#pragma once

#include <cstdint>

#include "XBase/HuxTypes.h"
#include "XBase/XString.h"

class StreamReader;
class StreamWriter;

class LogicalGuiInput
{
public:
    // The per-frame routing; there is no input graph yet.
    static void Update();
    // The input graph's state into a snapshot and back (an empty graph writes nothing).
    static HRESULT WriteState(StreamWriter* writer);
    static HRESULT ReadState(StreamReader* reader);
    // The graph's state as text.
    static XString ToString();
    // Switches a node of the input graph on or off.
    static void EnableNode(uint32_t node, bool on);
};
