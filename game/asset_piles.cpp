/*
 * Defines the seven shared piles; each is null until the asset loader assigns it at start-up.
 */
#include "game/asset_piles.h"

std::shared_ptr<GraphicPile> uiGraphics;
std::shared_ptr<GraphicPile> pfxGraphics;
std::shared_ptr<GraphicPile> shipGraphics;
std::shared_ptr<GraphicPile> environmentGraphics;
std::shared_ptr<GraphicPile> weaponGraphics;
std::shared_ptr<SoundPile> soundEffects;
std::shared_ptr<SoundPile> musicSounds;
