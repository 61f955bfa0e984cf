#pragma once

#include <memory>

class GraphicPile;
class SoundPile;

// The program-wide piles, filled once by the asset loader and looked up by name at
// every use.
extern std::shared_ptr<GraphicPile> uiGraphics;
extern std::shared_ptr<GraphicPile> pfxGraphics;
extern std::shared_ptr<GraphicPile> shipGraphics;
extern std::shared_ptr<GraphicPile> environmentGraphics;
extern std::shared_ptr<GraphicPile> weaponGraphics;
extern std::shared_ptr<SoundPile> soundEffects;
extern std::shared_ptr<SoundPile> musicSounds;
