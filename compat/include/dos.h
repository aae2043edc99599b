/* GRAVO companion for console-era programs: the timing, sound and interrupt calls
 * of <dos.h>.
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

#include <gravo/declarations_begin.h>

/* Sleeps msec milliseconds; the same declaration as in <graphics.h>. */
void delay(int msec);
void sound(unsigned frequency);
void nosound(void);

/* ---- Interrupts ----
 * The registers of a 16-bit PC, each 16 bits wide: x names them whole, h their
 * low and high bytes (h.al is the low byte of x.ax). */
struct WORDREGS { unsigned short ax, bx, cx, dx, si, di, cflag, flags; };
struct BYTEREGS { unsigned char al, ah, bl, bh, cl, ch, dl, dh; };
union REGS { struct WORDREGS x; struct BYTEREGS h; };
struct SREGS { unsigned short es, cs, ss, ds; };

/* int86 runs a service with the registers in *inregs and leaves the registers it
 * returns in *outregs (which may be inregs), giving outregs->x.ax back; int86x
 * takes the segment registers too and leaves them as they were.
 *
 * Interrupt 0x33 is the mouse on the current window, one mouse for the whole
 * program, in window pixels. The service is the number in ax:
 *   0   reset: ax 0xFFFF (a mouse is there) and bx 3 buttons; the ranges the
 *       whole window again, the counts cleared
 *   1   show the pointer, 2 hide it: accepted, and nothing changes, since the
 *       window system draws the pointer itself, always in view
 *   3   bx the buttons held (1 left, 2 right, 4 middle), cx and dx the position
 *       (mousex and mousey: after the wheel, its screen position until the
 *       pointer moves, held within the ranges)
 *   4   put the position at cx, dx: service 3 reports it until the pointer moves.
 *       The window system's pointer itself does not move.
 *   5   presses of button bx (0 left, 1 right, 2 middle): ax the buttons held, bx
 *       the presses since the last call for that button, cx and dx where the last
 *       one was; 6 the same for releases
 *   7   the range of x from cx to dx, 8 the range of y: positions read back
 *       clamped to them (either order)
 * The buttons are followed through the window's mouse handlers for their press,
 * double-click and release kinds, set when a program first resets or reads the
 * buttons, on each window the services meet; a handler the program registers for
 * those kinds takes their place (and one it registered before is replaced).
 * cflag is 0 after each of these. With no window open there is no mouse: reset
 * gives ax 0, and what the other services report reads 0.
 *
 * Any other interrupt, or another mouse service, changes nothing (*outregs gets
 * the registers as they went in) and says so once on standard error. */
int int86(int intno, union REGS *inregs, union REGS *outregs);
int int86x(int intno, union REGS *inregs, union REGS *outregs, struct SREGS *segregs);

#include <gravo/declarations_end.h>

#endif /* GRAVO_COMPAT_DOS_H */
