// Helpers of the input tests: devices made through their factories into counted pointers, and
// two recording callbacks (A and B) that keep a copy of every event they are handed, in order.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HuxInput/IHuxInputDevice.h"
#include "XBase/HuxPtr.h"

namespace InputTestKit
{
struct Seen
{
    char who; // 'A' or 'B'
    XInputEvent event;
};

inline std::vector<Seen>& Events()
{
    static std::vector<Seen> events;
    return events;
}

inline HRESULT RecordA(IHuxInputDevice*, const XInputEvent* event)
{
    Events().push_back({'A', *event});
    return S_OK;
}

inline HRESULT RecordB(IHuxInputDevice*, const XInputEvent* event)
{
    Events().push_back({'B', *event});
    return S_OK;
}

// The events callback A saw, in order.
inline std::vector<XInputEvent> SeenByA()
{
    std::vector<XInputEvent> seen;
    for (const Seen& s : Events())
        if (s.who == 'A')
            seen.push_back(s.event);
    return seen;
}

// A device of class T from its factory, with one reference held.
template <class T> HuxPtr<T> Make()
{
    return HuxPtr<T>(static_cast<T*>(static_cast<IHuxInputDevice*>(T::Create())));
}
} // namespace InputTestKit
