// Drawing the bomb and the cart: build the polygons, draw them, free them.
#include "formas.h"

void desenha_bomba(int x, int y, int timer) {
    poligono p1 = forma_bomba(x, y, timer);
    desenha(p1);
    libera(&p1);
}

void desenha_carrinho(int x, int y, float ang) {
    pecas_carrinho carrinho = forma_carrinho(x, y, ang);
    desenha(carrinho.barra_traseira);
    desenha(carrinho.barra_dianteira);
    desenha(carrinho.corpo);  // the body covers the bars
    libera(&carrinho);
}
