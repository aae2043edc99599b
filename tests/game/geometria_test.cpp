// Segment intersection, edges of a polygon, point in polygon, and rays against the scene.
#include <gtest/gtest.h>

#include <string>

#include "cenario.h"
#include "geometria.h"
#include "poligonos_teste.h"

namespace {

TEST(Geometria, Sqr) {
    EXPECT_FLOAT_EQ(sqr(-3.0f), 9.0f);
    EXPECT_FLOAT_EQ(sqr(0.5f), 0.25f);
}

// Each row runs from A to B against the segment from C to D, and dist is measured from A: in
// "negative direction" A is (10, 0) and the meeting point (-3, 0), hence 13. Touching an end
// counts as meeting.
TEST(Geometria, InterceptTable) {
    struct caso {
        const char* nome;
        ponto a, b, c, d;
        int resultado;
        ponto p;
        float dist;
    };
    // The two nearly parallel rows bracket the tolerance: both cross at (500, 0), but a rise of 8
    // over 1000 is rejected and a rise of 12 is accepted. Changing the tolerance in intercept may
    // flip one of them.
    const caso casos[] = {
        {"crossing", {100, 100}, {200, 100}, {150, 150}, {150, 50}, 1, {150, 100}, 50},
        {"touching at B", {0, 0}, {10, 0}, {10, -5}, {10, 5}, 1, {10, 0}, 10},
        {"touching at C", {0, 0}, {10, 0}, {5, 0}, {5, 7}, 1, {5, 0}, 5},
        {"one pixel beyond B", {0, 0}, {10, 0}, {11, -5}, {11, 5}, 0, {}, 0},
        {"behind A", {0, 0}, {10, 0}, {-5, -5}, {-5, 5}, 0, {}, 0},
        {"parallel", {0, 0}, {10, 0}, {0, 5}, {10, 5}, 0, {}, 0},
        {"nearly parallel, rejected", {0, 0}, {1000, 0}, {0, -4}, {1000, 4}, 0, {}, 0},
        {"slightly less parallel", {0, 0}, {1000, 0}, {0, -6}, {1000, 6}, 1, {500, 0}, 500},
        {"A equals B", {5, 5}, {5, 5}, {0, 0}, {10, 10}, 0, {}, 0},
        {"C equals D", {0, 0}, {10, 10}, {5, 5}, {5, 5}, 0, {}, 0},
        {"negative direction", {10, 0}, {-10, 0}, {-3, -5}, {-3, 5}, 1, {-3, 0}, 13},
    };
    for (const caso& c : casos) {
        // No row expects -777 or a negative distance, so a write to these on a miss shows up
        // below.
        int px = -777;
        int py = -777;
        float dist = -1;
        const int r =
            intercept(c.a.x, c.a.y, c.b.x, c.b.y, c.c.x, c.c.y, c.d.x, c.d.y, &px, &py, &dist);
        EXPECT_EQ(r, c.resultado) << c.nome;
        if (c.resultado == 1) {
            EXPECT_EQ((ponto{px, py}), c.p) << c.nome;
            EXPECT_FLOAT_EQ(dist, c.dist) << c.nome;
        } else {  // nothing met: the out-parameters keep what the caller put there
            EXPECT_EQ((ponto{px, py}), (ponto{-777, -777})) << c.nome;
            EXPECT_EQ(dist, -1) << c.nome;
        }
    }
}

// The segment at y 5 crosses the left and right sides, so the count is 2 in both directions. The
// point and distance belong to the crossing nearest the first end: (0, 5) from x -5, but (10, 5)
// from x 15, each 5 away.
TEST(Geometria, InterceptpoliCountsEdgesAndKeepsTheNearest) {
    poligono quadrado = faz_poligono({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    libera_ao_sair guarda(quadrado);
    int qx = 0;
    int qy = 0;
    float dist = 0;
    EXPECT_EQ(interceptpoli(-5, 5, 15, 5, quadrado, &qx, &qy, &dist), 2);
    EXPECT_EQ((ponto{qx, qy}), (ponto{0, 5}));
    EXPECT_FLOAT_EQ(dist, 5);
    EXPECT_EQ(interceptpoli(15, 5, -5, 5, quadrado, &qx, &qy, &dist), 2);  // from the other side
    EXPECT_EQ((ponto{qx, qy}), (ponto{10, 5}));
    EXPECT_FLOAT_EQ(dist, 5);
}

TEST(Geometria, InterceptpoliCountsAVertexOnceForEachOfItsEdges) {
    // Listed (0, 0), (3, 4), (-3, 4): the segment touches only the vertex (0, 0).
    poligono triangulo = faz_poligono({{-3, 4}, {3, 4}, {0, 0}});
    libera_ao_sair guarda(triangulo);
    int qx = 0;
    int qy = 0;
    float dist = 0;
    // One of the two edges meeting at (0, 0) is the closing one, from the last listed vertex back
    // to the first. A walk that forgot to close the polygon would count 1 here.
    EXPECT_EQ(interceptpoli(-5, 0, 5, 0, triangulo, &qx, &qy, &dist), 2);
    EXPECT_EQ((ponto{qx, qy}), (ponto{0, 0}));
    EXPECT_FLOAT_EQ(dist, 5);
}

TEST(Geometria, InterceptpoliWithoutEdgesMeetsNothing) {
    poligono vazio = novo(1, 15);
    // The lone vertex lies right on the tested segment, so a hit would mean that a single point
    // had been treated as an edge.
    poligono um_vertice = faz_poligono({{5, 0}});
    libera_ao_sair guarda(um_vertice);
    int qx = -1;
    int qy = -1;
    float dist = -1;
    EXPECT_EQ(interceptpoli(0, 0, 10, 0, vazio, &qx, &qy, &dist), 0);
    EXPECT_EQ(interceptpoli(0, 0, 10, 0, um_vertice, &qx, &qy, &dist), 0);
    // Checked after both calls, so neither may have written to the out-parameters.
    EXPECT_EQ((ponto{qx, qy}), (ponto{-1, -1}));
    EXPECT_EQ(dist, -1);
    EXPECT_EQ(ponto_em_poligono(5, 0, vazio), 0);
    EXPECT_EQ(ponto_em_poligono(5, 0, um_vertice), 0);
}

TEST(Geometria, PontoEmPoligonoTable) {
    poligono triangulo = faz_poligono({{100, 100}, {150, 170}, {50, 120}});
    libera_ao_sair guarda(triangulo);
    struct caso {
        ponto a;
        int dentro;
    };
    // (60, 150) is inside the triangle's bounding box but outside the triangle, whose lower edge
    // is at y 125 there. (120, 130) is a close call on the inside: the edge above it passes at y
    // 128.
    const caso casos[] = {
        {{100, 120}, 1}, {{120, 130}, 1}, {{0, 0}, 0}, {{200, 200}, 0}, {{60, 150}, 0}};
    for (const caso& c : casos) {
        EXPECT_EQ(ponto_em_poligono(c.a.x, c.a.y, triangulo), c.dentro) << c.a;
    }
}

// The obstacles and their count are globals that outlive a test, so they are cleared after each
// one, whatever count the test left behind.
class Cenario : public ::testing::Test {
protected:
    void TearDown() override {
        limpa_cenario();
    }
    static poligono retangulo(int x0, int y0, int x1, int y1) {
        return faz_poligono({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
    }
};

TEST_F(Cenario, NoObstaclesMeetNothingAndLeaveTheOutParameters) {
    n_cenario = 0;
    int px = 7;
    int py = 8;
    float dist = 9;
    EXPECT_EQ(intercept_cenario(0, 0, 100, 100, &px, &py, &dist), 0);
    EXPECT_EQ((ponto{px, py}), (ponto{7, 8}));
    EXPECT_EQ(dist, 9);
}

TEST_F(Cenario, TheNearestObstacleWins) {
    // The farther rectangle is stored first, so stopping at the first obstacle hit would give (50,
    // 5) instead of (20, 5).
    cenario[0] = retangulo(50, 0, 60, 10);
    cenario[1] = retangulo(20, 0, 30, 10);
    n_cenario = 2;
    int px = 0;
    int py = 0;
    float dist = 0;
    // The result is a yes or no, unlike interceptpoli's count: this segment crosses four edges of
    // two obstacles and still gives 1.
    EXPECT_EQ(intercept_cenario(0, 5, 100, 5, &px, &py, &dist), 1);
    EXPECT_EQ((ponto{px, py}), (ponto{20, 5}));
    EXPECT_FLOAT_EQ(dist, 20);
    EXPECT_EQ(intercept_cenario(0, 50, 100, 50, &px, &py, &dist), 0);  // passes below both
}

TEST_F(Cenario, CountOutsideTheArrayIsReadAsItsNearestEnd) {
    // Only the last record is filled, so the hit below proves that the search reaches the end of
    // the array.
    cenario[capacidade_cenario - 1] = retangulo(20, 0, 30, 10);
    int px = 0;
    int py = 0;
    float dist = 0;
    n_cenario = 1000;  // only the 30 records that exist are read
    EXPECT_EQ(intercept_cenario(0, 5, 100, 5, &px, &py, &dist), 1);
    EXPECT_EQ((ponto{px, py}), (ponto{20, 5}));
    // A negative count reads as zero, so the rectangle still stored in the last record is not met.
    n_cenario = -5;
    EXPECT_EQ(intercept_cenario(0, 5, 100, 5, &px, &py, &dist), 0);
}

}  // namespace
