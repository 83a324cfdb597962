// The four dynamic-field descriptor classes, one per value kind: truth values, signed and
// unsigned 32-bit integers and object references. Counted heap objects made only by the
// dynamic-field manager, which holds one reference on each for its life.
#pragma once

#include "XBase/XDxDescriptorImpl.h"

class XDxBoolDescriptor final
    : public HuxObject<XDxSetGetDescriptorImpl<IXDxBoolDescriptor, bool>, HUX::OnHeap>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(XDxBoolDescriptor)
    HUX_INTERFACE_ENTRY(IXDxBoolDescriptor)
    HUX_END_INTERFACE_TABLE()
};

class XDxInt32Descriptor final
    : public HuxObject<XDxSetGetDescriptorImpl<IXDxInt32Descriptor, int32_t>, HUX::OnHeap>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(XDxInt32Descriptor)
    HUX_INTERFACE_ENTRY(IXDxInt32Descriptor)
    HUX_END_INTERFACE_TABLE()
};

class XDxUint32Descriptor final
    : public HuxObject<XDxSetGetDescriptorImpl<IXDxUint32Descriptor, uint32_t>, HUX::OnHeap>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(XDxUint32Descriptor)
    HUX_INTERFACE_ENTRY(IXDxUint32Descriptor)
    HUX_END_INTERFACE_TABLE()
};

class XDxRefDescriptor final
    : public HuxObject<XDxSetGetDescriptorImpl<IXDxRefDescriptor, IXUnknown*>, HUX::OnHeap>
{
public:
    HUX_BEGIN_INTERFACE_TABLE(XDxRefDescriptor)
    HUX_INTERFACE_ENTRY(IXDxRefDescriptor)
    HUX_END_INTERFACE_TABLE()
};
