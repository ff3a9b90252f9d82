// Built only by the test that expects it to fail: game code reaches SDL through the
// engine layer alone, so SDL's headers are not on a game library's include path.
#include <SDL.h>
