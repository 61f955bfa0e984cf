/*
 * The shared frame duration, 0 until a mission frame writes it.
 */
#include "game/frame_time.h"

float frameTime = 0.0f;
