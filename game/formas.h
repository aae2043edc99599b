// formas: the game's shapes as polygons — the bomb spun by its fuse, the three pieces of
// the cart at its heading, and the blast, a star of 30 rays each cut short at the first
// obstacle of the scene. The builders return polygons the caller frees; desenha_bomba and
// desenha_carrinho build, draw and free them.
#ifndef VANDRELOK_FORMAS_H
#define VANDRELOK_FORMAS_H

#include "poligono.h"

// A five-toothed saw blade of radius 10 around (x, y), turned by timer * 0.7854 degrees.
poligono forma_bomba(int x, int y, int timer);

struct pecas_carrinho {
    poligono corpo;  // drawn last, over the bars; its vertex (10, 0) is the nose
    poligono barra_traseira;
    poligono barra_dianteira;
};
// The cart centred at (x, y); heading 0 points right, positive headings turn it
// counter-clockwise on the screen.
pecas_carrinho forma_carrinho(int x, int y, float ang);
void libera(pecas_carrinho* carrinho);

// The blast of radius r around (ax, ay): 30 vertices 12 degrees apart, alternately at 0.8 r
// and r, each ray stopping where it first meets an obstacle of the scene.
poligono explosao(int ax, int ay, int r);

void desenha_bomba(int x, int y, int timer);
void desenha_carrinho(int x, int y, float ang);

#endif
