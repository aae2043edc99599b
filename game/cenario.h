// cenario: the scene, a fixed array of obstacle polygons of which the first n_cenario are
// in use, and where a segment first meets any of them. The game and the demonstrations
// fill it; nothing here frees it.
#ifndef VANDRELOK_CENARIO_H
#define VANDRELOK_CENARIO_H

#include "poligono.h"

constexpr int capacidade_cenario = 30;
extern poligono cenario[capacidade_cenario];
// Records of cenario in use, from index 0.
extern int n_cenario;
// n_cenario as far as cenario has records: values outside 0 to capacidade_cenario are
// read as the nearest end of that range. Every walk over the scene goes this far.
int obstaculos_em_uso();

// 1 when A->B meets an obstacle; then the nearest meeting point and its distance go to px,
// py and dist (on equal distances the lower index wins). 0 leaves them alone.
int intercept_cenario(int ax, int ay, int bx, int by, int* px, int* py, float* dist);

#endif
