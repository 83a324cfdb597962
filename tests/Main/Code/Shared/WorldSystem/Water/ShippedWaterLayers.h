// The shipped world system bundle and string tables loaded for as long as this lives, the two
// water callbacks registered as the start-up registers them and the resource manager placing
// instances in the script the game renders with; the bundle unloaded afterwards.
#pragma once

class SceneScript;
class XGraphicalResourceManager;

class ShippedWaterLayers
{
public:
    explicit ShippedWaterLayers(SceneScript* script);
    ~ShippedWaterLayers();
    ShippedWaterLayers(const ShippedWaterLayers&) = delete;
    ShippedWaterLayers& operator=(const ShippedWaterLayers&) = delete;

private:
    XGraphicalResourceManager* m_resources;
};
