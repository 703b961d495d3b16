/* The stb image reader and writer: Debian's library carries them on the desktop; the browser
   build compiles them in. */
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
/* Whole here; the audio module includes its declarations only. */
#include <stb_vorbis.h>
