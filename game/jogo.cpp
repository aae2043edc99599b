// The game's rules frame by frame, and the frame that draws them through the drawing
// interface.
#include "jogo.h"

#include <graphics.h>

#include <cmath>

#include "cenario.h"
#include "formas.h"
#include "geometria.h"
#include "graus.h"
#include "trunca.h"

namespace {

// A bomb dropped in step 3 already burns in step 4 of the same frame, so it is drawn with timers
// 199 down to 0: 200 frames, at least six seconds with the pause of 30 ms.
constexpr int frames_de_pavio = 200;
constexpr int passo_da_explosao = 10;
constexpr int raio_maximo_da_explosao = 100;
constexpr int milissegundos_por_quadro = 30;

bool dentro_de_obstaculo(int x, int y) {
    for (int i = 0; i < obstaculos_em_uso(); ++i) {
        if (ponto_em_poligono(x, y, cenario[i]) == 1) return true;
    }
    return false;
}

}  // namespace

// Meant to run once, before the first frame: novo overwrites the records in cenario and frees no
// list they held.
void monta_cenario() {
    n_cenario = 3;
    for (int k = 0; k < 3; ++k) cenario[k] = novo(BLUE, WHITE);

    adiciona(&cenario[0], 500, 20);
    adiciona(&cenario[0], 550, 20);
    adiciona(&cenario[0], 650, 100);
    adiciona(&cenario[0], 600, 100);

    adiciona(&cenario[1], 100, 100);
    adiciona(&cenario[1], 150, 170);
    adiciona(&cenario[1], 50, 120);

    // Each angle gives a tip at radius 100 and a notch at 50, a four-pointed star around (400,
    // 300). For k = 1 the angle 1.575 is just past a right angle, and truncation gives (499, 299)
    // and (449, 299).
    for (int k = 0; k < 4; ++k) {
        const double a = k * 6.3 / 4;
        adiciona(&cenario[2], trunca(400 + 100 * std::sin(a)), trunca(300 + 100 * std::cos(a)));
        adiciona(&cenario[2], trunca(400 + 50 * std::sin(a)), trunca(300 + 50 * std::cos(a)));
    }
}

void orienta(jogo& j) {
    // Negated because y grows downwards: heading 90 gives s close to -1, so driving forward lowers
    // y.
    const double a = em_radianos(-j.ang);
    j.c = static_cast<float>(std::cos(a));
    j.s = static_cast<float>(std::sin(a));
}

depois_da_tecla trata_tecla(jogo& j, int k) {
    switch (k) {
        case tecla_escape:
            return depois_da_tecla::sai;
        case tecla_espaco:
            if (j.bombtimer == 0) {
                j.bombx = j.x;
                j.bomby = j.y;
                j.bombtimer = frames_de_pavio;
            }
            break;
        case seta_cima: {
            // c and s date from orienta, so a turn read earlier in the same frame steers the cart
            // from the next frame on.
            const float newx = j.x + j.sp * j.c;
            const float newy = j.y + j.sp * j.s;
            if (!dentro_de_obstaculo(trunca(newx), trunca(newy))) {
                j.x = newx;
                j.y = newy;
            }
            break;
        }
        case seta_esquerda:
            j.ang = (j.ang + 5) % 360;
            break;
        case seta_direita:
            // Adding 355 turns by -5 without a negative remainder: 0 becomes 355, where (0 - 5) %
            // 360 would give -5.
            j.ang = (j.ang + 355) % 360;
            break;
        default:  // the 0 in front of each arrow, the down arrow, any other key
            break;
    }
    return depois_da_tecla::continua;
}

bool queima_pavio(jogo& j) {
    if (j.bombtimer == 0) return false;
    --j.bombtimer;
    if (j.bombtimer == 0) {
        j.exploradius = passo_da_explosao;
        j.explox = j.bombx;
        j.exploy = j.bomby;
    }
    return true;
}

// expl is already cut short at the obstacles, so one standing in between can shield the cart.
void apanha_carrinho(jogo& j, poligono expl) {
    if (ponto_em_poligono(trunca(j.x), trunca(j.y), expl) == 1) {
        j.x = 0;
        j.y = 0;
    }
}

void cresce_explosao(jogo& j) {
    j.exploradius += passo_da_explosao;
    if (j.exploradius > raio_maximo_da_explosao) j.exploradius = 0;
}

depois_da_tecla quadro(jogo& j) {
    clearviewport();  // 1

    orienta(j);  // 2

    while (kbhit()) {  // 3
        if (trata_tecla(j, getch()) == depois_da_tecla::sai) return depois_da_tecla::sai;
    }

    if (queima_pavio(j)) {  // 4
        desenha_bomba(trunca(j.bombx), trunca(j.bomby), j.bombtimer);
    }

    if (j.exploradius != 0) {  // 5
        // Growing comes last, so the cart is tested against the same radius that is drawn, and a
        // new blast shows at 10 before it becomes 20.
        poligono expl = explosao(trunca(j.explox), trunca(j.exploy), j.exploradius);
        apanha_carrinho(j, expl);
        desenha(expl);
        libera(&expl);
        cresce_explosao(j);
    }

    // Comes after step 5, so a cart caught by the blast appears at (0, 0) in this very frame.
    desenha_carrinho(trunca(j.x), trunca(j.y), static_cast<float>(j.ang));  // 6

    for (int k = 0; k < obstaculos_em_uso(); ++k) desenha(cenario[k]);  // 7

    swapbuffers();  // 8

    delay(milissegundos_por_quadro);  // 9
    return depois_da_tecla::continua;
}
