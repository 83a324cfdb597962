// RT_Message: one condition of a trigger node: a box placed on the node (only its size counts
// for matching), an entity-type filter, a firing rule and a name that responders and the event
// system know it by (through the name's hash), with the state its rule keeps between messages.
#pragma once

#include <cstdint>

#include "WorldSystem/Runtime/WS_WorldMessage.h"
#include "XBase/XString.h"

// h = 5381, then h = (h * 33) xor b for every byte b of the name taken as unsigned (32 bits).
uint32_t WS_MessageNameHash(const char* name);

struct RT_Message
{
    // Firing rules.
    static constexpr uint32_t kAlways = 0;
    static constexpr uint32_t kOncePerContact = 1;
    static constexpr uint32_t kNewMessage = 2;
    static constexpr uint32_t kReload = 3;
    static constexpr uint32_t kOnEntry = 4;
    static constexpr uint32_t kOnExit = 5;

    float Left = 0.0f;
    float Top = 0.0f;
    float Right = 0.0f;
    float Bottom = 0.0f;
    // Beside the box: the matching reads the two together for every message.
    int32_t m_eEntityType = 0;
    // Degrees, added to the node's world angle.
    float m_Angle = 0.0f;
    // Milliseconds between firings of the reload rule.
    float m_ReloadTime = 0.0f;
    // Seconds of game time.
    float lastFireTime = 0.0f;
    float m_Color[4] = {1.0f, 1.0f, 1.0f, 0.75f};
    // Only whether the debug drawing shows the box.
    bool m_bEnabled = false;
    bool m_bDestroy = false;
    bool matchedThisUpdate = false;
    bool matchedLastUpdate = false;
    uint32_t m_MessageType = kAlways;
    WS_WorldMessage lastFired = {};
    XString m_Name;
    uint32_t nameHash = 0xFFFFFFFFu;
    // The matching's sine and cosine of the last turn it tested the box at (radians), so a
    // trigger that does not turn works them out once.
    mutable bool turnKnown = false;
    mutable float turn = 0.0f;
    mutable double turnSin = 0.0;
    mutable double turnCos = 1.0;

    float GetWidth() const { return Right - Left; }
    float GetHeight() const { return Top - Bottom; }
    // The name and its hash.
    void SetName(const char* name);
    // The defaults a trigger's Reset gives: the box from the node's bounds; the last fired
    // message is kept.
    void ResetTo(float left, float top, float right, float bottom);
};
