/* GRAVO companion for console-era programs: the timing and speaker calls of <dos.h>.
 *
 * Reached only through its own include folder (pkg-config gravo-compat, or the
 * CMake target gravo::compat); nothing here enters the system include path.
 *
 * delay is the library's own (it needs no window). sound starts a tone of that
 * many hertz (a square wave, as the PC speaker made) that goes on until nosound
 * or the next sound; 0 stops it. The tone plays through the system's sound
 * output; without a sound device it is silent, and says so once on standard
 * error. */
#ifndef GRAVO_COMPAT_DOS_H
#define GRAVO_COMPAT_DOS_H

/* A shared library exports what these headers declare and nothing else. */
#if defined(__GNUC__) && !defined(_WIN32)
#pragma GCC visibility push(default)
#endif
#ifdef __cplusplus
extern "C" {
#endif

/* Sleeps msec milliseconds; the same declaration as in <graphics.h>. */
void delay(int msec);
void sound(unsigned frequency);
void nosound(void);

#ifdef __cplusplus
}
#endif
#if defined(__GNUC__) && !defined(_WIN32)
#pragma GCC visibility pop
#endif

#endif /* GRAVO_COMPAT_DOS_H */
