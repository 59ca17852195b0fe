/*
 * Takes one leak-check reading by combining the renderer's texture totals with the static
 * live-object counters of images and pixmaps.
 */
#include "Platform/Holdings.h"

#include "Platform/Image.h"
#include "Platform/Pixmap.h"
#include "Platform/Renderer.h"

namespace Platform {

THoldings Holdings() {
  THoldings holdings;
  const Render::TextureCount textures = Render::CountTextures();
  holdings.Textures = textures.textures;
  holdings.TextureUsers = textures.users;
  holdings.TextureBytes = textures.bytes;
  // Constructors and destructors keep this count, so no list is walked: two images made and one
  // destroyed read as 1.
  holdings.Images = TLiveCount<TImage>::Live();
  holdings.Pixmaps = TLiveCount<TPixmap>::Live();
  return holdings;
}

}  // namespace Platform
