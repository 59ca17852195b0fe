/*
 * Builds four folder names from the current directory; the order matters, as later names extend
 * earlier ones.
 */
#include "Global/Directories.h"

#include "Platform/System.h"

std::string DIR_DATA;
std::string DIR_GFX;
std::string DIR_INTERFACE;
std::string DIR_SFX;

void SetUpDirectories() {
  DIR_DATA = Platform::CurrentDir() + "/Data/";
  DIR_GFX = DIR_DATA + "GFX/";
  DIR_INTERFACE = DIR_GFX + "Interface/";
  DIR_SFX = DIR_DATA + "SFX/";
}
