// Message: the base of every record that tasks send each other. A message is named by its
// 16-bit type; bit 15 marks a registered type that the registration service forwards to the
// tasks holding an interest in it, its low 15 bits then indexing the service's tables. The
// payload of a concrete message follows the type. The ring never runs a destructor, so a
// message built there that owns something is destroyed by its builder after delivery.
#pragma once

#include <cstdint>

// The three messages every task answers.
constexpr uint16_t kTaskMsg_Birth = 64;
constexpr uint16_t kTaskMsg_Query = 65;
constexpr uint16_t kTaskMsg_Death = 66;

// Bit 15 of a type: registered, routed by the message registration service.
constexpr uint16_t kMessageType_Registered = 0x8000;
constexpr uint16_t kMessageType_IndexMask = 0x7FFF;

class Message
{
public:
    explicit Message(uint16_t type) : Type(type) {}
    virtual ~Message() = default;

    // Bit 0 set: the registration service does not forward the message. Engine messages
    // answer 0.
    virtual uint32_t IsSuppressed() const { return 0; }

    bool IsRegistered() const { return (Type & kMessageType_Registered) != 0; }

    uint16_t Type;
};
