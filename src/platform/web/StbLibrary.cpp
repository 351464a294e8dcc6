// The page's stand-in for Debian's libstb (a host library): the stb implementations the game
// links, compiled to WebAssembly. stb_vorbis is not here: the engine's clip loading compiles
// its decoder itself.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION

#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_truetype.h>
