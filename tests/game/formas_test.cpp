// The game's shapes as vertex lists: the bomb and its pivot, the cart's pieces, and the
// blast with and without an obstacle in the way.
#include <gtest/gtest.h>

#include <vector>

#include "cenario.h"
#include "formas.h"
#include "poligonos_teste.h"

namespace {

using pontos = std::vector<ponto>;

const pontos bomba_em_200_200 = {{200, 210}, {200, 205}, {209, 203}, {204, 201}, {205, 191},
                                 {202, 195}, {194, 191}, {197, 195}, {190, 203}, {195, 201}};

TEST(Formas, BombaAtTimerZeroIsTheUnturnedSawBlade) {
    poligono bomba = forma_bomba(200, 200, 0);
    libera_ao_sair guarda(bomba);
    EXPECT_EQ(em_ordem_de_adiciona(bomba), bomba_em_200_200);
    EXPECT_EQ(bomba.nvertices, 10);
    EXPECT_EQ(bomba.preenchimento, 9);  // LIGHTBLUE
    EXPECT_EQ(bomba.contorno, 3);       // CYAN
}

TEST(Formas, BombaTurnsByTheFuseAboutTheCentreOfItsBox) {
    for (const int timer : {1, 8, 57, 199}) {
        // The blade's box spans x 190..209 and y 191..210: the pivot is (199, 200).
        poligono esperada = novo(0, 0);
        for (const ponto& v : bomba_em_200_200) adiciona(&esperada, v.x, v.y);
        libera_ao_sair guarda_esperada(esperada);
        move(esperada, -199, -200);
        rot(esperada, timer * 0.7854);
        move(esperada, 199, 200);

        poligono bomba = forma_bomba(200, 200, timer);
        libera_ao_sair guarda(bomba);
        EXPECT_EQ(lista(bomba), lista(esperada)) << "timer " << timer;
    }
}

TEST(Formas, CarrinhoAtHeadingZeroPointsRight) {
    pecas_carrinho carrinho = forma_carrinho(300, 150, 0);
    EXPECT_EQ(lista(carrinho.corpo),
              (pontos{{300, 158}, {310, 150}, {300, 142}, {290, 149}, {291, 152}}));
    EXPECT_EQ(lista(carrinho.barra_traseira),
              (pontos{{293, 144}, {297, 144}, {298, 157}, {294, 157}}));
    EXPECT_EQ(lista(carrinho.barra_dianteira),
              (pontos{{302, 143}, {306, 143}, {307, 156}, {303, 156}}));
    EXPECT_EQ(carrinho.corpo.preenchimento, 14);  // YELLOW
    EXPECT_EQ(carrinho.corpo.contorno, 2);        // GREEN
    EXPECT_EQ(carrinho.barra_traseira.preenchimento, 2);
    EXPECT_EQ(carrinho.barra_dianteira.contorno, 14);
    libera(&carrinho);
    EXPECT_EQ(carrinho.corpo.vert, nullptr);
    EXPECT_EQ(carrinho.barra_traseira.vert, nullptr);
    EXPECT_EQ(carrinho.barra_dianteira.vert, nullptr);
}

TEST(Formas, CarrinhoNoseFollowsTheHeading) {
    struct caso {
        float ang;
        ponto nariz;
    };
    // The nose is the body's second listed vertex; positive headings turn it up the screen.
    for (const caso& c :
         {caso{0, {110, 100}}, caso{90, {100, 90}}, caso{180, {90, 100}}, caso{270, {100, 110}}}) {
        pecas_carrinho carrinho = forma_carrinho(100, 100, c.ang);
        EXPECT_EQ(lista(carrinho.corpo).at(1), c.nariz) << "heading " << c.ang;
        libera(&carrinho);
    }
}

class Explosao : public ::testing::Test {
protected:
    void TearDown() override {
        libera(&cenario[0]);
        n_cenario = 0;
    }
};

TEST_F(Explosao, WithoutObstaclesIsAStarOfThirtyRays) {
    n_cenario = 0;
    poligono expl = explosao(200, 200, 10);
    libera_ao_sair guarda(expl);
    const pontos v = em_ordem_de_adiciona(expl);
    ASSERT_EQ(v.size(), 30u);
    EXPECT_EQ(expl.nvertices, 30);
    EXPECT_EQ(v[0], (ponto{208, 200}));
    EXPECT_EQ(v[1], (ponto{209, 202}));  // clockwise on the screen
    EXPECT_EQ(expl.preenchimento, 4);    // RED
    EXPECT_EQ(expl.contorno, 14);        // YELLOW
}

TEST_F(Explosao, RaysStopAtTheFirstObstacleEdge) {
    cenario[0] = faz_poligono({{220, 100}, {240, 100}, {240, 300}, {220, 300}});
    n_cenario = 1;
    poligono expl = explosao(200, 200, 100);
    libera_ao_sair guarda(expl);
    const pontos v = em_ordem_de_adiciona(expl);
    ASSERT_EQ(v.size(), 30u);
    EXPECT_EQ(v[0], (ponto{220, 200}));  // the ray toward (280, 200) ends on the left edge
    for (const ponto& p : v) EXPECT_LE(p.x, 220) << p;  // no ray gets past the bar
    EXPECT_EQ(v[15], (ponto{100, 199}));                // the ray to the left is not in the way
}

}  // namespace
