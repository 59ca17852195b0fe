// The data directories, each ending in "/": <program folder>/Data/ and its GFX/,
// GFX/Interface/ and SFX/ folders. Empty until SetUpDirectories runs at start-up; names
// only: nothing checks or creates the folders.
#pragma once

#include <string>

extern std::string DIR_DATA;
extern std::string DIR_GFX;
extern std::string DIR_INTERFACE;
extern std::string DIR_SFX;

// Computes the four names from the current directory, by plain concatenation.
void SetUpDirectories();
