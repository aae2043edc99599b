// The two demonstrations: an animated pentagon, and blasts meeting an obstacle with the
// results of the geometry printed to standard output.
#include "exemplos.h"

#include <graphics.h>

#include <cmath>
#include <cstdio>

#include "cenario.h"
#include "formas.h"
#include "geometria.h"
#include "poligono.h"
#include "trunca.h"

void exemplo_animacao1() {
    poligono p = novo(BLUE, RED);
    for (int i = 0; i < 5; ++i) {
        const double a = i * 6 / 5.0;
        adiciona(&p, trunca(200 + 100 * std::sin(a)), trunca(200 + 100 * std::cos(a)));
    }
    setcolor(BLUE);
    rectangle(10, 10, 50, 70);
    for (int i = 0; i < 100; ++i) {  // nothing is cleared: the copies pile up
        desenha(p);
        move(p, 2, 2);
        rotaciona(p, 10.0);
        delay(500);
    }
    libera(&p);
}

void exemplo_animacao2() {
    int px = 0;
    int py = 0;
    float dist = 0;
    const int r = intercept(100, 100, 200, 100, 150, 150, 150, 50, &px, &py, &dist);
    std::printf("%d %d %d %f\n", r, px, py, static_cast<double>(dist));

    cenario[0] = novo(BLUE, WHITE);
    adiciona(&cenario[0], 220, 300);
    adiciona(&cenario[0], 240, 300);
    adiciona(&cenario[0], 240, 100);
    adiciona(&cenario[0], 220, 100);
    n_cenario = 1;

    for (int raio = 10; raio <= 100; raio += 10) {
        poligono p = explosao(200, 200, raio);
        desenha(cenario[0]);
        desenha(p);
        std::printf("%d ", ponto_em_poligono(100, 100, p));
        std::printf("%d\n", ponto_em_poligono(220, 220, p));
        libera(&p);
        delay(50);
    }
}
