// exemplos: two demonstrations of the polygon model beside the game, which never calls
// them. Both draw on the current window, so one must be open.
#ifndef VANDRELOK_EXEMPLOS_H
#define VANDRELOK_EXEMPLOS_H

// A pentagon drawn 100 times, moving down the diagonal and turning, half a second apart.
void exemplo_animacao1();
// Prints one segment test, then draws blasts of radius 10 to 100 against a bar and prints
// for each whether (100, 100) and (220, 220) lie inside it.
void exemplo_animacao2();

#endif
