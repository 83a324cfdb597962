// cIP2_StyleState: one named state of a widget style ("Focused", "Ticked", ...): the texture it
// draws and how its text looks and behaves. Held by value in its style.
#pragma once

#include <cstdint>
#include <string>

struct cIP2_StyleState
{
    static constexpr uint32_t kMaxText = 255;

    std::string name;
    std::string texture;
    // Byte 0 alpha, byte 1 red, byte 2 green, byte 3 blue.
    uint32_t fontColour = 0xFFFFFFFFu;
    float saturation = 1.0f;
    float lightness = 0.0f;
    float scale = 1.0f;
    uint8_t showTitle = 0;
    uint8_t showKeyboard = 0;
    int32_t keyboardLength = 0;
    std::string keyboardTitle;
    std::string keyboardDescription;
    std::string keyboardInstructions;
    // 0 left, 1 centre, 2 right.
    int32_t alignment = 1;

    uint8_t Alpha() const { return static_cast<uint8_t>(fontColour); }
    uint8_t Red() const { return static_cast<uint8_t>(fontColour >> 8); }
    uint8_t Green() const { return static_cast<uint8_t>(fontColour >> 16); }
    uint8_t Blue() const { return static_cast<uint8_t>(fontColour >> 24); }
};
