// geometria: the segment test the game decides collisions with, its use on the edges of
// one polygon, and the point-in-polygon test built on it. Single-precision arithmetic
// throughout, as the game's collisions are defined by it. The scene of obstacles and
// the ray test against it are in cenario.h.
#ifndef VANDRELOK_GEOMETRIA_H
#define VANDRELOK_GEOMETRIA_H

#include "poligono.h"

float sqr(float x);

// 1 when segment A->B meets segment C->D (both ends included), else 0. On a meeting the
// point (truncated toward zero) and the distance from A go to px, py and dist; otherwise
// they are left alone. Segments of zero length and directions closer than about 0.57
// degrees meet nothing.
int intercept(int ax, int ay, int bx, int by, int cx, int cy, int dx, int dy, int* px, int* py,
              float* dist);

// The number of edges of p (in list order, then the closing edge) that A->B meets; when
// there is one, the nearest meeting point and its distance go to qx, qy and dist.
int interceptpoli(int ax, int ay, int bx, int by, poligono p, int* qx, int* qy, float* dist);

// 1 when (ax, ay) is inside p by the even-odd rule, else 0 (always 0 without vertices).
int ponto_em_poligono(int ax, int ay, poligono p);

#endif
