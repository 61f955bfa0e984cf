#pragma once

#include <string>

// The updater's whole conversation: it asks for a folder of positional-layout particle
// files and writes every definition again, in the keyword layout, into that folder's
// "Updated Particles" subfolder.
void runParticleUpdater();

// Converts one folder and returns the notice that tells the user how it went.
std::string updateParticleFolder(const std::string& folder);
