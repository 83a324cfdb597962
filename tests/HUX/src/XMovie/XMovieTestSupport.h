// Test helpers for movie playback: a target instance with a root group, a scripted backend
// that records its calls, host movie files written to the temporary folder, and a dump of a
// node tree (classes, names and key fields) to compare with golden text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XMovie/IXMovieBackend.h"
#include "XMovie/IXMovieTarget.h"
#include "XS/nodes/XGroup.h"

namespace XMovieTest
{
class TestTarget final : public HuxObject<IXMovieTarget, HUX::OnHeap>
{
public:
    static HuxPtr<TestTarget> Make();
    XInteriorNode* GetRootNode() override { return m_root.Get(); }
    void SetStateFlag(bool value) override { m_stateFlag = value; }
    bool GetStateFlag() const { return m_stateFlag; }
    XGroup* GetRoot() const { return m_root.Get(); }

    HUX_BEGIN_INTERFACE_TABLE(TestTarget)
    HUX_INTERFACE_ENTRY_AS(IID_IXUnknown, IXMovieTarget)
    HUX_END_INTERFACE_TABLE()

private:
    ~TestTarget() override = default;
    HuxPtr<XGroup> m_root;
    bool m_stateFlag = true;
};

// Writes a movie of frameCount frames at frameRate; frame n's pixels all hold n + 1.
std::string WriteMovie(const char* name, uint32_t frameRate, uint32_t frameCount, uint32_t width,
                       uint32_t height);

// One line per node, indented by depth: class, name and the fields the movie quad relies on.
std::string DumpTree(IXSerializable* node);
} // namespace XMovieTest
