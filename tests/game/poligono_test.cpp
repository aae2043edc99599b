// The polygon model: list order, copies, freeing, transforms with their truncations, the
// bounding box, and polygons without vertices or without memory.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "poligono.h"
#include "poligonos_teste.h"

namespace {

using pontos = std::vector<ponto>;

TEST(Poligono, NovoHasNoVerticesAndTheGivenColours) {
    const poligono p = novo(9, 3);
    EXPECT_EQ(p.vert, nullptr);
    EXPECT_EQ(p.preenchimento, 9);
    EXPECT_EQ(p.contorno, 3);
    EXPECT_EQ(p.nvertices, 0);
}

TEST(Poligono, AdicionaLinksAtTheHead) {
    poligono p = faz_poligono({{1, 2}, {3, 4}});
    // The guard keeps a reference to p, so at the end of the scope it frees whatever list p holds
    // by then, including vertices added later.
    libera_ao_sair guarda(p);
    EXPECT_EQ(lista(p), (pontos{{3, 4}, {1, 2}}));
    EXPECT_EQ(p.nvertices, 2);
}

TEST(Poligono, CopiaReversesTheListIntoBlocksOfItsOwn) {
    poligono fonte = faz_poligono({{1, 1}, {2, 2}, {3, 3}}, 4, 14);  // list c, b, a
    libera_ao_sair guarda_fonte(fonte);
    poligono copia_ = novo(0, 0);
    copia(&copia_, fonte);
    libera_ao_sair guarda_copia(copia_);

    // The source reads 3, 2, 1 from its head, so the copy reads 1, 2, 3, and copying the copy
    // would restore the first order.
    EXPECT_EQ(lista(copia_), (pontos{{1, 1}, {2, 2}, {3, 3}}));
    EXPECT_EQ(copia_.preenchimento, 4);
    EXPECT_EQ(copia_.contorno, 14);
    EXPECT_EQ(copia_.nvertices, 3);

    // Shared blocks would show up here as a moved source, and the two guards would free them
    // twice.
    move(copia_, 100, 100);
    EXPECT_EQ(lista(fonte), (pontos{{3, 3}, {2, 2}, {1, 1}}));
}

TEST(Poligono, RecordCopiesShareTheirVertices) {
    poligono p = faz_poligono({{0, 0}, {5, 5}});
    libera_ao_sair guarda(p);
    // Only p has a guard: mesmo points at the same blocks, and a second guard would free them
    // again.
    const poligono mesmo = p;
    move(mesmo, 1, -1);
    EXPECT_EQ(lista(p), (pontos{{6, 4}, {1, -1}}));
}

TEST(Poligono, LiberaEmptiesTheList) {
    poligono p = faz_poligono({{1, 2}, {3, 4}, {5, 6}});
    libera(&p);  // the leak checker of the sanitizer build sees any block left behind
    EXPECT_EQ(p.vert, nullptr);
    libera(&p);  // freeing an empty list again is harmless
    EXPECT_EQ(p.vert, nullptr);
}

TEST(Poligono, EscalaTruncatesTowardZero) {
    struct caso {
        double sx, sy;
        ponto antes, depois;
    };
    // -3 * 0.85 is -2.55 and must give -2, where rounding down would give -3; likewise 3 * -0.5 is
    // -1.5 and gives -1.
    const caso casos[] = {
        {0.85, 1.0, {-3, 0}, {-2, 0}},      {0.85, 1.0, {10, 10}, {8, 10}},
        {0.5, -0.5, {3, 3}, {1, -1}},       {2.0, 0.0, {-7, 9}, {-14, 0}},
        {1.0, 0.85, {-10, -10}, {-10, -8}},
    };
    for (const caso& c : casos) {
        poligono p = faz_poligono({c.antes});
        libera_ao_sair guarda(p);
        escala(p, c.sx, c.sy);
        EXPECT_EQ(lista(p), pontos{c.depois}) << c.antes << " by " << c.sx << ", " << c.sy;
    }
}

TEST(Poligono, RotTurnsAboutTheOriginWithFloatSineAndCosine) {
    struct caso {
        double graus;
        ponto antes, depois;
    };
    // A positive angle takes (10, 0) to (0, -10), which is up on a screen whose y grows downward.
    // The float cosine of 90 degrees is a tiny negative number, not 0, so for (-2, -10) the new x
    // is just short of -10 and truncates to -9.
    const caso casos[] = {
        {90, {10, 0}, {0, -10}},   {90, {0, 10}, {10, 0}}, {90, {-2, -10}, {-9, 2}},
        {90, {2, -10}, {-10, -1}}, {0, {7, -3}, {7, -3}},  {180, {10, 0}, {-10, 0}},
        {-90, {10, 0}, {0, 10}},   {45, {10, 0}, {7, -7}},
    };
    for (const caso& c : casos) {
        poligono p = faz_poligono({c.antes});
        libera_ao_sair guarda(p);
        rot(p, c.graus);
        EXPECT_EQ(lista(p), pontos{c.depois}) << c.antes << " by " << c.graus;
    }
}

TEST(Poligono, RotUsesTheOldPairForBothCoordinates) {
    poligono p = faz_poligono({{10, 0}, {0, 10}});
    libera_ao_sair guarda(p);
    rot(p, 90);
    // If y were computed from the x already turned, (10, 0) would end at (0, 0) instead of (0,
    // -10).
    EXPECT_EQ(lista(p), (pontos{{10, 0}, {0, -10}}));
}

TEST(Poligono, RotacionaTurnsAboutTheTruncatedCentreOfTheBox) {
    // x spans -3 to 0: the pivot is -3 / 2 = -1 (not -2), so half a turn maps -3 to 1.
    poligono p = faz_poligono({{-3, 0}, {0, 0}});
    libera_ao_sair guarda(p);
    rotaciona(p, 180);
    // The vertex at 0 lies 1 to the right of the pivot, so it lands at -1 - 1 = -2.
    EXPECT_EQ(lista(p), (pontos{{-2, 0}, {1, 0}}));
}

TEST(Poligono, RepeatedSmallRotationsCreepTowardThePivot) {
    poligono p = faz_poligono({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    libera_ao_sair guarda(p);
    // Each call stores whole coordinates truncated toward the pivot, so the loss adds up; exact
    // arithmetic would bring the square back to a side of 100 after the full turn.
    for (int i = 0; i < 360; ++i) rotaciona(p, 1.0);
    EXPECT_LT(maxx(p) - minx(p), 100);
    EXPECT_LT(maxy(p) - miny(p), 100);
}

TEST(Poligono, BoundingBox) {
    // Each extreme belongs to a different vertex, so a search that skips either end of the list
    // fails.
    poligono p = faz_poligono({{5, -2}, {-7, 4}, {3, 9}, {-1, -6}});
    libera_ao_sair guarda(p);
    EXPECT_EQ(maxx(p), 5);
    EXPECT_EQ(minx(p), -7);
    EXPECT_EQ(maxy(p), 9);
    EXPECT_EQ(miny(p), -6);
}

TEST(Poligono, EveryOperationAcceptsAPolygonWithoutVertices) {
    poligono vazio = novo(1, 2);
    move(vazio, 3, 4);
    escala(vazio, 2, 2);
    rot(vazio, 30);
    rotaciona(vazio, 30);
    EXPECT_EQ(maxx(vazio), 0);
    EXPECT_EQ(maxy(vazio), 0);
    EXPECT_EQ(minx(vazio), 0);
    EXPECT_EQ(miny(vazio), 0);
    // The target has held a vertex before, so the zero count below is not just what novo left
    // there.
    poligono copia_ = faz_poligono({{1, 1}});
    libera(&copia_);
    copia(&copia_, vazio);
    EXPECT_EQ(copia_.vert, nullptr);
    EXPECT_EQ(copia_.nvertices, 0);
    libera(&vazio);
    EXPECT_EQ(vazio.vert, nullptr);
}

TEST(Poligono, AdicionaWithoutMemoryLeavesThePolygonAsItWas) {
    poligono p = faz_poligono({{1, 2}});
    libera_ao_sair guarda(p);

    // The swap returns the allocator in use, which must be put back because the later adiciona
    // needs real memory.
    const alocador_de_vertices anterior =
        troca_alocador_de_vertices([](std::size_t) -> void* { return nullptr; });
    adiciona(&p, 3, 4);
    troca_alocador_de_vertices(anterior);

    EXPECT_EQ(lista(p), (pontos{{1, 2}}));
    EXPECT_EQ(p.nvertices, 1);
    adiciona(&p, 5, 6);  // with memory back, the list grows again
    EXPECT_EQ(lista(p), (pontos{{5, 6}, {1, 2}}));
    EXPECT_EQ(p.nvertices, 2);
}

}  // namespace
