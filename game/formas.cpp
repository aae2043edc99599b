// Building the bomb, the cart and the blast vertex by vertex, with the game's own
// constants and roundings. No drawing here (see formas_desenho.cpp).
#include "formas.h"

#include <graphics.h>

#include <cmath>
#include <initializer_list>

#include "cenario.h"
#include "trunca.h"

poligono forma_bomba(int x, int y, int timer) {
    poligono p1 = novo(LIGHTBLUE, CYAN);
    for (int i = 0; i < 5; ++i) {
        const double a = i * 6.3 / 5;
        adiciona(&p1, trunca(x + 10 * std::sin(a)), trunca(y + 10 * std::cos(a)));  // tooth
        adiciona(&p1, trunca(x + 5 * std::sin(a)), trunca(y + 5 * std::cos(a)));    // notch
    }
    rotaciona(p1, timer * 6.2832 / 8);  // degrees: 0.7854 of them per frame of the fuse
    return p1;
}

pecas_carrinho forma_carrinho(int x, int y, float ang) {
    pecas_carrinho carrinho{novo(YELLOW, GREEN), novo(GREEN, YELLOW), novo(GREEN, YELLOW)};
    poligono& p1 = carrinho.corpo;
    poligono& p2 = carrinho.barra_traseira;
    poligono& p3 = carrinho.barra_dianteira;
    adiciona(&p1, -3, 0);
    adiciona(&p1, 3, 0);
    adiciona(&p1, 10, 10);
    adiciona(&p1, 0, 20);
    adiciona(&p1, -10, 10);
    adiciona(&p2, -9, 3);
    adiciona(&p2, -9, 7);
    adiciona(&p2, 9, 7);
    adiciona(&p2, 9, 3);
    adiciona(&p3, -9, 13);
    adiciona(&p3, -9, 17);
    adiciona(&p3, 9, 17);
    adiciona(&p3, 9, 13);
    for (const poligono p : {p1, p2, p3}) {
        move(p, 0, -10);
        escala(p, 0.85, 1.0);
        rot(p, 90.0);
        rot(p, static_cast<double>(ang));
        move(p, x, y);
    }
    return carrinho;
}

void libera(pecas_carrinho* carrinho) {
    libera(&carrinho->corpo);
    libera(&carrinho->barra_traseira);
    libera(&carrinho->barra_dianteira);
}

poligono explosao(int ax, int ay, int r) {
    poligono p = novo(RED, YELLOW);
    for (int i = 0; i < 30; ++i) {
        const double a = i * 6.2832 / 30;
        const auto s = static_cast<float>(std::sin(a));
        const auto c = static_cast<float>(std::cos(a));
        const float k = i % 2 == 0 ? 0.8f : 1.0f;
        // In single precision, as the game's blast has always been computed; y grows
        // with the sine, so the rays go round clockwise on the screen.
        const int bx = trunca(static_cast<float>(ax) + static_cast<float>(r) * k * c);
        const int by = trunca(static_cast<float>(ay) + static_cast<float>(r) * k * s);
        int px = bx;
        int py = by;
        float dist = 0;
        intercept_cenario(ax, ay, bx, by, &px, &py, &dist);
        adiciona(&p, px, py);
    }
    return p;
}
