// The root of the host's UI objects: application delegates, views and view controllers are
// responders, made by class name through the host class registry (HostClassRegistry.h) the way
// the phone's interface resources name them. Shared ownership stands for the phone's
// reference counting; objects are used on the main thread only.
#pragma once

#include <memory>

namespace host
{
class UIResponder : public std::enable_shared_from_this<UIResponder>
{
public:
    UIResponder() = default;
    virtual ~UIResponder() = default;
    UIResponder(const UIResponder&) = delete;
    UIResponder& operator=(const UIResponder&) = delete;

    // Whether this responder holds the keyboard focus; the base never does.
    virtual bool isFirstResponder() const { return false; }
};
} // namespace host
