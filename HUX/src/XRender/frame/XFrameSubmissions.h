// XFrameSubmissions: the scene nodes drawn only in the frames they are submitted for. A node
// submitted before a frame is shown in it; a frame that begins without a new submission of a
// node hides it again and lets it go. What a caller draws each frame (a GUI's leaves) thus
// leaves the screen the first frame it is not drawn, with nothing for the caller to undo. The
// render manager (one a process) begins each frame of the physical display here, before it
// culls, and lets everything go when it shuts down or goes.
#pragma once

#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "XBase/HuxPtr.h"
#include "XCtr/XContainer.h"

class XFrameSubmissions
{
public:
    // The process's, which the render manager's frames begin.
    static XFrameSubmissions& Main();

    // Shown in the coming frame (its hidden flag cleared) and held until a frame begins
    // without another submission. Null is ignored.
    void Submit(XContainer* node);
    // Let go without a change to its flags: its owner takes it back (an instance's graph that
    // goes).
    void Forget(XContainer* node);
    // Every node held and not submitted since the last begin is hidden and let go; the others
    // wait for their next submission.
    void BeginFrame();
    // Everything let go, flags unchanged (the render manager's shutdown).
    void Clear();
    uint32_t GetHeldCount() const;
    bool IsHeld(const XContainer* node) const;

private:
    struct Entry
    {
        HuxPtr<XContainer> node;
        bool submitted = false;
    };
    mutable std::mutex m_lock;
    std::unordered_map<const XContainer*, Entry> m_nodes;
};
