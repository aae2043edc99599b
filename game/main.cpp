// Vandrelok: drive the cart among the obstacles with the arrow keys, drop bombs with the
// space bar, and keep out of the blasts. Escape or closing the window ends the game.
#include <graphics.h>

#include <cstdlib>

#include "jogo.h"

int main() {
    initwindow(640, 480, "Vandrelok", 10, 10, true, true);
    jogo j;
    monta_cenario();
    while (quadro(j) == depois_da_tecla::continua) {
    }
    std::exit(0);
}
