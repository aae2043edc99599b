// poligono: the game's polygon model. A polygon is a singly linked list of integer
// vertices (one malloc'd block each, new vertices linked at the head) with a fill and an
// outline colour. Records are small values: copies of a record share one vertex list, so
// the transforms, which take the record by value, still change the caller's polygon.
// Also declares the drawing of a polygon (poligono_desenho.cpp); the shapes of the game
// live in formas.h, the geometry in geometria.h.
#ifndef VANDRELOK_POLIGONO_H
#define VANDRELOK_POLIGONO_H

#include <cstddef>

struct vertice {
    int x;          // window pixels, growing to the right
    int y;          // window pixels, growing downwards
    vertice* prox;  // next vertex of the list; null on the last one
};

struct poligono {
    vertice* vert;      // first vertex; null for a polygon without vertices
    int preenchimento;  // fill colour
    int contorno;       // outline colour
    int nvertices;      // vertices added with adiciona since novo
};

// A polygon without vertices.
poligono novo(int preenchimento, int contorno);
// Links a new vertex (x, y) in front of the list. When no memory is left the polygon
// stays exactly as it was.
void adiciona(poligono* p, int x, int y);
// *q becomes a polygon of its own with p's colours and p's vertices in reverse list
// order; whatever *q held before is not freed.
void copia(poligono* q, poligono p);
// Frees every vertex and empties the list (nvertices keeps its count).
void libera(poligono* p);

void move(poligono p, int dx, int dy);
// Scales about (0, 0), each new coordinate truncated toward zero.
void escala(poligono p, double sx, double sy);
// Rotates about (0, 0) by graus degrees; positive turns counter-clockwise on the screen.
void rot(poligono p, double graus);
// Rotates about the integer centre of the bounding box.
void rotaciona(poligono p, double graus);

// Bounding box. A polygon without vertices gives 0.
int maxx(poligono p);
int maxy(poligono p);
int minx(poligono p);
int miny(poligono p);

// Where vertex blocks come from (std::malloc by default). Returns the previous one; tests
// use it to run adiciona against an exhausted heap.
using alocador_de_vertices = void* (*)(std::size_t);
alocador_de_vertices troca_alocador_de_vertices(alocador_de_vertices alocador);

// Scratch points of desenha: x and y interleaved, room for 500 points.
constexpr int capacidade_polipoints = 1000;
extern int polipoints[capacidade_polipoints];
// The most vertices desenha draws: the outline needs one more point to close.
constexpr int max_vertices_desenhados = capacidade_polipoints / 2 - 1;

// Stores the first listed vertices (at most max_vertices_desenhados) in polipoints and
// returns how many were stored.
int guarda_polipoints(poligono p);
// Fills p in preenchimento and outlines it in contorno through the drawing interface;
// afterwards the fill is solid preenchimento and the colour contorno. Draws nothing for a
// polygon without vertices and only the first max_vertices_desenhados of a longer list.
void desenha(poligono p);
// Marks every vertex with a white 11 x 11 square outline.
void desenha_pontos(poligono p);

#endif
