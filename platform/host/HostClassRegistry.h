// The host's classes by name, standing in for the phone's run-time class lookup: the
// application delegate, the view controllers and the views that the application's interface
// names are made from here. Each class links one static record into a process-wide list
// before main; lookups walk the list by exact name.
#pragma once

#include <memory>

#include "host/UIResponder.h"

namespace host
{
typedef std::shared_ptr<UIResponder> (*ResponderFactory)();

class HostClassRecord
{
public:
    // Links itself at the head of the list; name and factory must outlive the process.
    HostClassRecord(const char* name, ResponderFactory factory);
    ~HostClassRecord();
    HostClassRecord(const HostClassRecord&) = delete;
    HostClassRecord& operator=(const HostClassRecord&) = delete;

    const char* GetName() const { return m_pName; }
    ResponderFactory GetFactory() const { return m_factory; }
    const HostClassRecord* GetNext() const { return m_pNext; }

    // The record of that exact name, or null.
    static const HostClassRecord* Find(const char* name);

private:
    const char* m_pName;
    ResponderFactory m_factory;
    HostClassRecord* m_pNext = nullptr;
};

// A new object of the named class, or null when no class has that name.
std::shared_ptr<UIResponder> MakeResponder(const char* name);

// A new object of the named class as a T, or null when there is none or it is no T.
template <class T> std::shared_ptr<T> MakeObject(const char* name)
{
    return std::dynamic_pointer_cast<T>(MakeResponder(name));
}

// The factory a class's record names: a new T.
template <class T> std::shared_ptr<UIResponder> MakeResponderOf()
{
    return std::make_shared<T>();
}
} // namespace host

// One line after a class: HOST_REGISTER_CLASS(ViewController) makes it known by that name.
#define HOST_REGISTER_CLASS(Class)                                                                           \
    static const ::host::HostClassRecord s_hostClassRecord_##Class(#Class, &::host::MakeResponderOf<Class>)
