// XConvertSkeletonAction: the skinning module's skeleton action. It registers no handlers of
// its own, so an Apply walks the graph with the handlers every action inherits and changes
// nothing; what it holds is its target object and the work state PreApply resets: a counter,
// a stack of frame records and a stack of bytes, each left with one empty root entry. Made by
// class id.
#pragma once

#include <cstdint>
#include <vector>

#include "XBase/HuxPtr.h"
#include "XCtr/HuxActionImpl.h"
#include "XCtr/XActionClass.h"
#include "XSAnim/skinning/IXConvertSkeletonAction.h"

extern const CLSID CLSID_XConvertSkeletonAction;

class XConvertSkeletonAction final : public HuxActionImpl<IXConvertSkeletonAction>
{
public:
    // One entry of the frame stack.
    struct Frame
    {
        HuxPtr<IXUnknown> node;
        HuxPtr<IXUnknown> first;
        HuxPtr<IXUnknown> second;
        uint8_t byte = 0;
        std::vector<HuxPtr<IXUnknown>> objects;
    };

    HUX_BEGIN_INTERFACE_TABLE(XConvertSkeletonAction)
    HUX_INTERFACE_ENTRY(IXConvertSkeletonAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXAction, IXConvertSkeletonAction)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, IXConvertSkeletonAction)
    HUX_END_INTERFACE_TABLE()

    static XActionClass* GetStaticClass();

    // The counter 0, both stacks emptied and given one empty root entry. Answers 0.
    HRESULT PreApply(XContainer* node) override;
    HRESULT SetTargetObject(IXUnknown* object) override;
    IXUnknown* GetTargetObject() override { return m_target; }

    uint32_t GetCounter() const { return m_counter; }
    const std::vector<Frame>& GetFrames() const { return m_frames; }
    const std::vector<uint8_t>& GetBytes() const { return m_bytes; }

private:
    XConvertSkeletonAction() = default;
    ~XConvertSkeletonAction() override;
    template <class T> friend IXUnknown* XActionFactory();

    // Releases the records' references, the last record first.
    void EmptyFrames();

    HuxPtr<IXUnknown> m_target;
    uint32_t m_counter = 0;
    std::vector<Frame> m_frames;
    std::vector<uint8_t> m_bytes;
};
