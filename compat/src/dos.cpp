// The sound calls of <dos.h>: no PC speaker here, so they are silent. delay is
// the library's own.
#include <dos.h>

void sound(unsigned /*frequency*/) {}

void nosound(void) {}
