// How the content checks write a place in their messages and compare compass headings.
#pragma once

#include "engine/core/Math.h"

#include <string>

// "(x, z)".
std::string where(engine::Vec2 p);

// The compass heading of a direction on the ground (0 faces +z, 90 faces +x), in degrees.
float headingOf(engine::Vec2 direction);

// Degrees between two compass headings, 0 to 180.
float angleBetween(float a, float b);
