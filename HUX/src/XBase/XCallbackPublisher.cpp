/*
 * Forwards two opaque pointers to a callback function. Objects from Create and from the class
 * record's factory pass through the same constructor, which links them to the record, so neither
 * path needs to do it itself. SetCallback has to come before the first Publish that should reach
 * anyone.
 */
#include "XBase/HuxClassRegistrar.h"
#include "XBase/XCallbackPublisher.h"

#include <new>

#include "XBase/HuxClassDescriptor.h"
#include "XBase/XBaseModule.h"

const IID IID_IXPublisher = {0x6B1E2F05, 0x5A3C, 0x4D21, {0x9E, 0x11, 0x0C, 0x48, 0x7A, 0x10, 0x05, 0x01}};
const IID IID_IXCallbackPublisher = {0x6B1E2F05, 0x5A3C, 0x4D21, {0x9E, 0x11, 0x0C, 0x48, 0x7A, 0x10, 0x05, 0x02}};
const CLSID CLSID_XCallbackPublisher = {0x3A9D51C2, 0x7E04, 0x4B6F, {0x8C, 0x2D, 0x51, 0xE0, 0x9A, 0x6B, 0x14, 0x77}};

// Declared ahead because the record's initializer names it.
IXUnknown* XCallbackPublisherFactory();

namespace
{
// Its address is the type token of every callback publisher.
const char kCallbackPublisherType = 0;

constexpr HuxClassDescriptor kCallbackPublisherDescriptor = {
    "XCallbackPublisher", 0, sizeof(XCallbackPublisher), &CLSID_XCallbackPublisher, &g_XBaseModule, 0, 0, 0, nullptr};
// A plain root record.
HuxClass g_callbackPublisherRecord(&kCallbackPublisherDescriptor, &g_callbackPublisherRecord, &XCallbackPublisherFactory);
const HuxClassRegistrar g_callbackPublisherRegistrar(&g_callbackPublisherRecord);
} // namespace

// Casting a null pointer gives null, so a failed Create reaches the caller as null.
IXUnknown* XCallbackPublisherFactory() { return static_cast<IXCallbackPublisher*>(XCallbackPublisher::Create()); }

HuxClass* XCallbackPublisher::GetStaticClass() { return &g_callbackPublisherRecord; }

XCallbackPublisher::XCallbackPublisher() { HuxClass::AddInstance(GetStaticClass(), this); }

XCallbackPublisher* XCallbackPublisher::Create() { return new (std::nothrow) XCallbackPublisher(); }

HRESULT XCallbackPublisher::Publish(void* a, void* b)
{
    if (m_pCallback == nullptr)
        return E_FAIL;
    return m_pCallback(a, b);
}

const void* XCallbackPublisher::GetPublisherType() { return &kCallbackPublisherType; }

HRESULT XCallbackPublisher::SetCallback(XPublisherCallback callback)
{
    // Null is accepted and makes Publish answer E_FAIL again.
    m_pCallback = callback;
    return S_OK;
}

HuxClass* XCallbackPublisher::GetClass() { return GetStaticClass(); }
