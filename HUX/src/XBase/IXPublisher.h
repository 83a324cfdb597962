// The publisher interfaces every class record implements: IXPublisher publishes a pair of
// values to whoever listens, IXCallbackPublisher lets the owner set the callback that hears
// them. XCallbackPublisher is the one stand-alone implementation; class records answer both.
#pragma once

#include "XBase/IXUnknown.h"

// What a callback publisher calls with the two published values.
typedef HRESULT (*XPublisherCallback)(void* a, void* b);

class IXPublisher : public IXUnknown
{
public:
    virtual HRESULT Publish(void* a, void* b) = 0;
    // A static token naming the implementation (null for class records).
    virtual const void* GetPublisherType() = 0;
};

class IXCallbackPublisher : public IXPublisher
{
public:
    // Null is allowed and leaves the publisher without a callback.
    virtual HRESULT SetCallback(XPublisherCallback callback) = 0;
};

extern const IID IID_IXPublisher;
extern const IID IID_IXCallbackPublisher;
