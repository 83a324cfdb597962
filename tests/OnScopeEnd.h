// Runs a callable as the scope ends, on every path out of it: a test that installs process-wide
// state (a module, a recorder, a catalogue, a clock) puts it back even when an assertion returns
// early, so that no later test in the process meets a pointer to an object that has gone.
// Declared after the object it installs, it runs before that object is destroyed.
#pragma once

#include <utility>

template <class Undo>
class OnScopeEnd
{
public:
    explicit OnScopeEnd(Undo undo) : m_undo(std::move(undo)) {}
    ~OnScopeEnd() { m_undo(); }
    OnScopeEnd(const OnScopeEnd&) = delete;
    OnScopeEnd& operator=(const OnScopeEnd&) = delete;

private:
    Undo m_undo;
};
