// Platform: the game's platform module, through which the game talks to the platform objects
// (sign-in, sessions, match-making, storage) by typed message pages. The application starts
// it before the game options are read and shuts it down first at exit, pumping it until it
// reports itself closed; the task tree pumps it once in each logic frame and once in each
// render frame. Until the platform layer is built, a module that does nothing stands in: it
// starts, and once shut down it is closed.
#pragma once

#include <cstdint>

#include "XBase/HuxTypes.h"

namespace Platform
{
// Delivers the platform's waiting message pages; 1 from the logic frame, 0 from the render
// frame.
void Pump(uint32_t argument);
// Starts the module.
HRESULT Initialise();
// Asks every platform object to close; Pump then delivers the closes.
void Shutdown();
// True once every platform object has closed after a shutdown.
bool IsClosed();

// What stands behind the functions above. The built-in one is empty; a test installs its own.
class Module
{
public:
    virtual ~Module() = default;
    virtual HRESULT Initialise() = 0;
    virtual void Shutdown() = 0;
    virtual bool IsClosed() = 0;
    virtual void Pump(uint32_t argument) = 0;
};
// Null puts the built-in module back; the caller keeps an installed one alive.
void SetModule(Module* module);
} // namespace Platform
