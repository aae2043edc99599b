// The polygon model: making, growing, copying and freeing vertex lists, and the
// transforms and bounding box that work on them in place. Drawing is in
// poligono_desenho.cpp.
#include "poligono.h"

#include <cmath>
#include <cstdlib>

#include "graus.h"
#include "trunca.h"

namespace {

alocador_de_vertices alocador_atual = std::malloc;

}  // namespace

alocador_de_vertices troca_alocador_de_vertices(alocador_de_vertices alocador) {
    alocador_de_vertices anterior = alocador_atual;
    alocador_atual = alocador != nullptr ? alocador : std::malloc;
    return anterior;
}

poligono novo(int preenchimento, int contorno) {
    return poligono{nullptr, preenchimento, contorno, 0};
}

void adiciona(poligono* p, int x, int y) {
    auto* v = static_cast<vertice*>(alocador_atual(sizeof(vertice)));
    if (v == nullptr) return;  // out of memory: the list and its count stay as they were
    *v = vertice{x, y, p->vert};
    p->vert = v;
    ++p->nvertices;
}

void copia(poligono* q, poligono p) {
    *q = novo(p.preenchimento, p.contorno);
    for (const vertice* v = p.vert; v != nullptr; v = v->prox) adiciona(q, v->x, v->y);
}

void libera(poligono* p) {
    vertice* v = p->vert;
    while (v != nullptr) {
        vertice* seguinte = v->prox;
        std::free(v);
        v = seguinte;
    }
    p->vert = nullptr;
}

void move(poligono p, int dx, int dy) {
    for (vertice* v = p.vert; v != nullptr; v = v->prox) {
        v->x += dx;
        v->y += dy;
    }
}

void escala(poligono p, double sx, double sy) {
    for (vertice* v = p.vert; v != nullptr; v = v->prox) {
        v->x = trunca(v->x * sx);
        v->y = trunca(v->y * sy);
    }
}

void rot(poligono p, double graus) {
    const double a = em_radianos(graus);
    // The sine and cosine are rounded to float; the products and sums are not.
    const auto s = static_cast<double>(static_cast<float>(std::sin(a)));
    const auto c = static_cast<double>(static_cast<float>(std::cos(a)));
    for (vertice* v = p.vert; v != nullptr; v = v->prox) {
        const double x = v->x;
        const double y = v->y;
        v->x = trunca(x * c + y * s);
        v->y = trunca(-x * s + y * c);
    }
}

void rotaciona(poligono p, double graus) {
    if (p.vert == nullptr) return;
    const int pivox = (maxx(p) + minx(p)) / 2;
    const int pivoy = (maxy(p) + miny(p)) / 2;
    move(p, -pivox, -pivoy);
    rot(p, graus);
    move(p, pivox, pivoy);
}

namespace {

// The first vertex's value, replaced only by a later one that mais_extremo prefers.
template <typename Campo, typename Prefere>
int extremo(poligono p, Campo campo, Prefere mais_extremo) {
    if (p.vert == nullptr) return 0;
    int melhor = campo(*p.vert);
    for (const vertice* v = p.vert->prox; v != nullptr; v = v->prox) {
        if (mais_extremo(campo(*v), melhor)) melhor = campo(*v);
    }
    return melhor;
}

constexpr auto campo_x = [](const vertice& v) { return v.x; };
constexpr auto campo_y = [](const vertice& v) { return v.y; };
constexpr auto maior = [](int a, int b) { return a > b; };
constexpr auto menor = [](int a, int b) { return a < b; };

}  // namespace

int maxx(poligono p) {
    return extremo(p, campo_x, maior);
}
int maxy(poligono p) {
    return extremo(p, campo_y, maior);
}
int minx(poligono p) {
    return extremo(p, campo_x, menor);
}
int miny(poligono p) {
    return extremo(p, campo_y, menor);
}
