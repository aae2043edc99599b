// Test helpers for the game's polygons: build one from points in adiciona order, read its
// list back as points, and free it at the end of a scope.
#ifndef VANDRELOK_TESTS_POLIGONOS_TESTE_H
#define VANDRELOK_TESTS_POLIGONOS_TESTE_H

#include <initializer_list>
#include <ostream>
#include <vector>

#include "cenario.h"
#include "poligono.h"

struct ponto {
    int x;
    int y;
    friend bool operator==(const ponto&, const ponto&) = default;
    friend std::ostream& operator<<(std::ostream& os, const ponto& p) {
        return os << '(' << p.x << ", " << p.y << ')';
    }
};

inline poligono faz_poligono(std::initializer_list<ponto> em_ordem_de_adiciona,
                             int preenchimento = 1, int contorno = 15) {
    poligono p = novo(preenchimento, contorno);
    for (const ponto& v : em_ordem_de_adiciona) adiciona(&p, v.x, v.y);
    return p;
}

inline std::vector<ponto> lista(poligono p) {
    std::vector<ponto> pontos;
    for (const vertice* v = p.vert; v != nullptr; v = v->prox) pontos.push_back({v->x, v->y});
    return pontos;
}

// The points in adiciona order (the list reversed).
inline std::vector<ponto> em_ordem_de_adiciona(poligono p) {
    std::vector<ponto> pontos = lista(p);
    return {pontos.rbegin(), pontos.rend()};
}

// Frees every obstacle of the scene and empties it, so that tests do not see each
// other's scenes.
inline void limpa_cenario() {
    for (poligono& p : cenario) {
        libera(&p);
        p = novo(0, 0);
    }
    n_cenario = 0;
}

// Frees the polygon it watches when the scope ends.
class libera_ao_sair {
public:
    explicit libera_ao_sair(poligono& p) : p_(p) {}
    libera_ao_sair(const libera_ao_sair&) = delete;
    libera_ao_sair& operator=(const libera_ao_sair&) = delete;
    ~libera_ao_sair() { libera(&p_); }

private:
    poligono& p_;
};

#endif
