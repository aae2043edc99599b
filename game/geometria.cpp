// Segment intersection with unit directions and determinants, the edges of one polygon,
// and point-in-polygon by counting the edges a long fixed ray crosses.
#include "geometria.h"

#include <cmath>

#include "trunca.h"

float sqr(float x) {
    return x * x;
}

int intercept(int ax, int ay, int bx, int by, int cx, int cy, int dx, int dy, int* px, int* py,
              float* dist) {
    // Every quantity is rounded to float when it is formed, as the collisions rely on.
    const auto ab = static_cast<float>(
        std::sqrt(sqr(static_cast<float>(bx - ax)) + sqr(static_cast<float>(by - ay))));
    const auto cd = static_cast<float>(
        std::sqrt(sqr(static_cast<float>(dx - cx)) + sqr(static_cast<float>(dy - cy))));
    if (ab == 0.0f || cd == 0.0f) return 0;

    const float ux = static_cast<float>(bx - ax) / ab;
    const float uy = static_cast<float>(by - ay) / ab;
    const float vx = static_cast<float>(dx - cx) / cd;
    const float vy = static_cast<float>(dy - cy) / cd;

    const float det = vx * uy - ux * vy;
    if (std::fabs(det) < 0.01f) return 0;  // parallel, or too nearly so

    const float det_u = static_cast<float>(ax - cx) * vy + static_cast<float>(cy - ay) * vx;
    const float det_v = static_cast<float>(cy - ay) * ux - static_cast<float>(cx - ax) * uy;
    const float alfa = det_u / det;  // distance from A along A->B
    const float beta = det_v / det;  // distance from C along C->D
    if (alfa < 0.0f || alfa > ab || beta < 0.0f || beta > cd) return 0;

    *px = trunca(static_cast<float>(ax) + alfa * ux);
    *py = trunca(static_cast<float>(ay) + alfa * uy);
    *dist = alfa;
    return 1;
}

int interceptpoli(int ax, int ay, int bx, int by, poligono p, int* qx, int* qy, float* dist) {
    if (p.vert == nullptr) return 0;

    int cruzamentos = 0;
    float melhor_dist = 100000;
    int melhor_x = 30000;
    int melhor_y = 30000;
    auto testa_aresta = [&](const vertice& c, const vertice& d) {
        int x = 0;
        int y = 0;
        float distancia = 0;
        if (intercept(ax, ay, bx, by, c.x, c.y, d.x, d.y, &x, &y, &distancia) == 0) return;
        ++cruzamentos;
        if (distancia < melhor_dist) {  // on equal distances the earlier edge stays
            melhor_dist = distancia;
            melhor_x = x;
            melhor_y = y;
        }
    };

    const vertice* ultimo = p.vert;
    for (; ultimo->prox != nullptr; ultimo = ultimo->prox) testa_aresta(*ultimo, *ultimo->prox);
    testa_aresta(*ultimo, *p.vert);  // the closing edge

    if (cruzamentos > 0) {
        *qx = melhor_x;
        *qy = melhor_y;
        *dist = melhor_dist;
    }
    return cruzamentos;
}

int ponto_em_poligono(int ax, int ay, poligono p) {
    int qx = 0;
    int qy = 0;
    float dist = 0;
    return interceptpoli(ax, ay, ax + 20000, ay + 22222, p, &qx, &qy, &dist) % 2;
}
