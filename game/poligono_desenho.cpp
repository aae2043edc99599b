// Drawing a polygon through the drawing interface: its vertices go into the shared
// scratch array polipoints, which is filled and then outlined once more with the first
// point repeated to close it. Never writes past the array.
#include <graphics.h>

#include "poligono.h"

int polipoints[capacidade_polipoints];

int guarda_polipoints(poligono p) {
    int n = 0;
    for (const vertice* v = p.vert; v != nullptr && n < max_vertices_desenhados; v = v->prox) {
        polipoints[2 * n] = v->x;
        polipoints[2 * n + 1] = v->y;
        ++n;
    }
    return n;
}

void desenha(poligono p) {
    // Counts what the list really holds (nvertices is not kept in step with libera), so a
    // stale count never draws points that were not stored.
    const int n = guarda_polipoints(p);
    setfillstyle(SOLID_FILL, p.preenchimento);
    if (n > 0) {
        fillpoly(n, polipoints);  // its border is in the colour that was current before
        polipoints[2 * n] = polipoints[0];
        polipoints[2 * n + 1] = polipoints[1];
    }
    setcolor(p.contorno);
    if (n > 0) drawpoly(n + 1, polipoints);  // the closed outline, over that border
}

void desenha_pontos(poligono p) {
    for (const vertice* v = p.vert; v != nullptr; v = v->prox) {
        setcolor(WHITE);
        rectangle(v->x - 5, v->y - 5, v->x + 5, v->y + 5);
    }
}
