// XID_TypeIDSystem: the registry of the type numbers that name every identified object of the
// world, the UI and the mission scripts. Made on first use; the UI start-up makes sure it
// exists before anything identified is read. Until the type table is built it holds no type.
#pragma once

class XID_TypeIDSystem
{
public:
    static XID_TypeIDSystem* GetInstance();

private:
    XID_TypeIDSystem() = default;
};
