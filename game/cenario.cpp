// The scene's storage and the nearest meeting of a segment with any of its obstacles.
#include "cenario.h"

#include <algorithm>

#include "geometria.h"

// Keeps the obstacles and tests a segment against each one in use, holding the nearest meeting in
// locals until the walk ends.
poligono cenario[capacidade_cenario];
int n_cenario = 0;

int obstaculos_em_uso() {
    return std::clamp(n_cenario, 0, capacidade_cenario);
}

int intercept_cenario(int ax, int ay, int bx, int by, int* px, int* py, float* dist) {
    const int em_uso = obstaculos_em_uso();
    bool encontrou = false;
    // The starting value is also a limit: a meeting at a distance of 100000 or more is not
    // reported.
    float melhor_dist = 100000;
    int melhor_x = 0;
    int melhor_y = 0;
    for (int i = 0; i < em_uso; ++i) {
        int x = 0;
        int y = 0;
        float distancia = 0;
        if (interceptpoli(ax, ay, bx, by, cenario[i], &x, &y, &distancia) > 0 &&
            distancia < melhor_dist) {
            encontrou = true;
            melhor_dist = distancia;
            melhor_x = x;
            melhor_y = y;
        }
    }
    if (!encontrou) return 0;
    *px = melhor_x;
    *py = melhor_y;
    *dist = melhor_dist;
    return 1;
}
