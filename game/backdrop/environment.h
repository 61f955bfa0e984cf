#pragma once

// The base of every backdrop: a colour and the five operations. A plain Environment
// draws nothing; the world starts with one until the mission sets up its ocean.
class Environment {
public:
    virtual ~Environment() = default;

    virtual void Update();
    virtual void DrawBackground(int offsetX, int offsetY);
    virtual void DrawForeground(int offsetX, int offsetY);
    // A random colour, each component kept within 0 to 1.
    virtual void RandomizeColour();
    virtual void setRGB(float red, float green, float blue);

    // The backdrop colour as fractions of full intensity.
    float r = 1.0f, g = 1.0f, b = 1.0f;
};
