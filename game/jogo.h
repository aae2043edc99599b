// jogo: the state of a game of Vandrelok as one record, the scene it plays in, and one
// frame of play in its nine steps (clear, heading, keys, fuse, blast, cart, obstacles,
// swap, pause). The pieces of a frame that decide things are functions of their own, so
// they run without a window; quadro puts them together with the drawing interface.
#ifndef VANDRELOK_JOGO_H
#define VANDRELOK_JOGO_H

#include "poligono.h"

struct jogo {
    float x = 200;  // the cart's position in window pixels
    float y = 200;
    float sp = 2;  // pixels driven per forward key
    int ang = 0;   // heading in degrees, 0 to 359: 0 points right, larger turns counter-clockwise
    float c = 0;   // cosine and sine of the heading as it was when the frame began
    float s = 0;
    int bombtimer = 0;  // frames left on the fuse; 0 means no bomb
    float bombx = 0;
    float bomby = 0;
    int exploradius = 0;  // radius of this frame's blast; 0 means no blast
    float explox = 0;
    float exploy = 0;

    friend bool operator==(const jogo&, const jogo&) = default;
};

// Key codes the game acts on; an arrow key arrives as 0 and then its code.
constexpr int tecla_escape = 27;
constexpr int tecla_espaco = 32;
constexpr int seta_cima = 72;
constexpr int seta_esquerda = 75;
constexpr int seta_direita = 77;

// The three obstacles: cenario[0..2] and n_cenario 3.
void monta_cenario();

// Step 2: c and s from the heading, for the whole frame.
void orienta(jogo& j);

enum class depois_da_tecla { continua, sai };
// Step 3, for one key code k: Escape ends the game, space drops a bomb unless one is
// burning, up drives sp pixels unless the new centre lies inside an obstacle, left and
// right turn by 5 degrees; every other code changes nothing.
depois_da_tecla trata_tecla(jogo& j, int k);

// Step 4 without the drawing: burns the fuse down by one frame and starts the blast when
// it runs out. True when a bomb was burning, so that it is drawn this frame.
bool queima_pavio(jogo& j);

// Step 5.2: a cart whose truncated centre lies inside the blast goes back to (0, 0).
void apanha_carrinho(jogo& j, poligono expl);
// Step 5.4: the blast grows by 10 and is over after radius 100.
void cresce_explosao(jogo& j);

// One frame drawn on the current window, keys read with kbhit and getch. sai when Escape
// was read (the rest of that frame is not drawn).
depois_da_tecla quadro(jogo& j);

#endif
