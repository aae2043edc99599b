// The rules of a frame without a window: the scene, turning and driving, obstacles in the
// way, the bomb's fuse, the blast's growth, and who the blast catches.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cenario.h"
#include "formas.h"
#include "jogo.h"
#include "poligonos_teste.h"

namespace {

using pontos = std::vector<ponto>;

// These tests need no window: they call the rules directly on a local jogo. Only the scene is
// global, and it is cleared after each test so that its obstacles cannot block the next test's
// cart.
class Jogo : public ::testing::Test {
protected:
    void TearDown() override {
        limpa_cenario();
    }

    // Reads one key the way a frame does: the heading as it stands, then the key.
    static depois_da_tecla tecla(jogo& j, int k) {
        // Driving uses the direction that orienta last worked out, not ang itself, so a turn takes
        // effect only after the next orienta. Calling it before each key makes every key act like
        // the first one of its own frame.
        orienta(j);
        return trata_tecla(j, k);
    }
};

TEST_F(Jogo, StartsAtItsDataModelValues) {
    const jogo j;
    EXPECT_EQ(j.x, 200);
    EXPECT_EQ(j.y, 200);
    EXPECT_EQ(j.sp, 2);
    EXPECT_EQ(j.ang, 0);
    EXPECT_EQ(j.bombtimer, 0);
    EXPECT_EQ(j.exploradius, 0);
}

TEST_F(Jogo, MontaCenarioBuildsTheThreeObstacles) {
    monta_cenario();
    // The count is checked first, and fatally, because the rest of the test reads three records.
    ASSERT_EQ(n_cenario, 3);
    EXPECT_EQ(em_ordem_de_adiciona(cenario[0]),
              (pontos{{500, 20}, {550, 20}, {650, 100}, {600, 100}}));
    EXPECT_EQ(em_ordem_de_adiciona(cenario[1]), (pontos{{100, 100}, {150, 170}, {50, 120}}));
    EXPECT_EQ(em_ordem_de_adiciona(cenario[2]), (pontos{{400, 400},
                                                        {400, 350},
                                                        {499, 299},
                                                        {449, 299},
                                                        {399, 200},
                                                        {399, 250},
                                                        {300, 301},
                                                        {350, 300}}));
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(cenario[k].preenchimento, 1) << k;  // BLUE
        EXPECT_EQ(cenario[k].contorno, 15) << k;      // WHITE
    }
}

// Each turn is 5 degrees, so 72 left turns make 360, which must be stored as 0. The two right
// turns then go from 5 to 0 and from 0 to 355, never to -5.
TEST_F(Jogo, TurningWrapsWithinAFullCircle) {
    jogo j;
    for (int i = 0; i < 72; ++i) tecla(j, seta_esquerda);
    EXPECT_EQ(j.ang, 0);
    tecla(j, seta_esquerda);
    EXPECT_EQ(j.ang, 5);
    tecla(j, seta_direita);
    tecla(j, seta_direita);
    EXPECT_EQ(j.ang, 355);
}

TEST_F(Jogo, UpDrivesTwoPixelsAlongTheHeading) {
    struct caso {
        int ang;
        float x, y;
        ponto truncado;
    };
    // Screen y grows downward, so heading 90 lowers y. At 45 degrees each axis moves by 2 *
    // 0.70711 = 1.41421.
    const caso casos[] = {
        {0, 202, 200, {202, 200}},
        {90, 200, 198, {200, 198}},
        {45, 201.41421f, 198.58579f, {201, 198}},
        {180, 198, 200, {198, 200}},
    };
    for (const caso& c : casos) {
        jogo j;
        j.ang = c.ang;
        tecla(j, seta_cima);
        EXPECT_NEAR(j.x, c.x, 1e-4) << "heading " << c.ang;
        EXPECT_NEAR(j.y, c.y, 1e-4) << "heading " << c.ang;
        // This is stricter than the tolerance above: a y of 199.99999 at heading 180 would pass
        // there but truncate to 199 and fail here.
        EXPECT_EQ((ponto{static_cast<int>(j.x), static_cast<int>(j.y)}), c.truncado);
    }
}

TEST_F(Jogo, TheHeadingOfAFrameIsTakenBeforeItsKeys) {
    jogo j;
    // The helper tecla is not used because it would call orienta again before the second key; the
    // cart would then drive at 5 degrees and x would end near 201.99.
    orienta(j);
    trata_tecla(j, seta_esquerda);  // turns to 5 degrees...
    trata_tecla(j, seta_cima);      // ...but this frame still drives at heading 0
    EXPECT_EQ(j.ang, 5);
    EXPECT_EQ(j.x, 202);
    EXPECT_EQ(j.y, 200);
}

TEST_F(Jogo, AnObstacleStopsTheCartAndTurningAwayFreesIt) {
    cenario[0] = faz_poligono({{0, 0}, {10, 0}, {10, 10}, {0, 10}});  // far away
    cenario[1] = faz_poligono({{210, 150}, {250, 150}, {250, 250}, {210, 250}});
    n_cenario = 2;  // the second obstacle must be tested too
    jogo j;
    j.x = 205;
    // From 205 the cart reaches 207 and 209; the other three steps are refused whole, so it does
    // not creep up to the edge at 210.
    for (int i = 0; i < 5; ++i) tecla(j, seta_cima);
    EXPECT_EQ(j.x, 209);  // 211 would be inside
    EXPECT_EQ(j.y, 200);
    // Turning must still work while the cart is blocked: 18 turns of 5 degrees make 90, and the
    // next step runs along the obstacle.
    for (int i = 0; i < 18; ++i) tecla(j, seta_esquerda);
    ASSERT_EQ(j.ang, 90);
    tecla(j, seta_cima);
    EXPECT_EQ(j.x, 209);
    EXPECT_EQ(j.y, 198);
}

TEST_F(Jogo, KeysTheGameDoesNotUseChangeNothing) {
    jogo j;
    j.x = 123.5f;
    j.ang = 35;
    j.bombtimer = 17;
    j.exploradius = 40;
    // The direction is worked out before the copy is taken, so any difference found in the loop
    // comes from trata_tecla alone.
    orienta(j);
    const jogo antes = j;
    for (const int k : {0, 80, int{'a'}, int{'h'}, 13, 255, -1, 1000}) {
        EXPECT_EQ(trata_tecla(j, k), depois_da_tecla::continua) << k;
        EXPECT_EQ(j, antes) << "key " << k;
    }
}

TEST_F(Jogo, EscapeEndsTheGame) {
    jogo j;
    EXPECT_EQ(tecla(j, tecla_escape), depois_da_tecla::sai);
    // Escape is reported only by the call that receives it; the next key is handled as usual.
    EXPECT_EQ(tecla(j, seta_cima), depois_da_tecla::continua);
}

TEST_F(Jogo, SpaceDropsOneBombAtATime) {
    jogo j;
    j.x = 150.75f;
    j.y = 99.5f;
    tecla(j, tecla_espaco);
    EXPECT_EQ(j.bombtimer, 200);
    EXPECT_EQ(j.bombx, 150.75f);
    EXPECT_EQ(j.bomby, 99.5f);
    // The cart moves on to x 152.75 and the fuse drops to 199, so a second bomb would be noticed
    // both in bombx and in a timer back at 200.
    tecla(j, seta_cima);
    queima_pavio(j);
    tecla(j, tecla_espaco);  // still burning: ignored
    EXPECT_EQ(j.bombtimer, 199);
    EXPECT_EQ(j.bombx, 150.75f);
}

TEST_F(Jogo, TheFuseBurnsTwoHundredFramesThenTheBlastStarts) {
    jogo j;
    j.x = 321;
    j.y = 123;
    tecla(j, tecla_espaco);
    // The cart leaves the spot after the drop, which shows that the blast opens where the bomb
    // lies and not where the cart is.
    j.x = 0;
    // These are the first 199 calls; the one after the loop is the two hundredth, which brings the
    // timer to 0 and opens the blast at radius 10.
    for (int quadro = 1; quadro < 200; ++quadro) {
        ASSERT_TRUE(queima_pavio(j)) << quadro;
        ASSERT_EQ(j.exploradius, 0) << quadro;
    }
    EXPECT_TRUE(queima_pavio(j));  // drawn with timer 0 in the frame it runs out
    EXPECT_EQ(j.bombtimer, 0);
    EXPECT_EQ(j.exploradius, 10);
    EXPECT_EQ(j.explox, 321);
    EXPECT_EQ(j.exploy, 123);
    EXPECT_FALSE(queima_pavio(j));  // no bomb any more
    EXPECT_EQ(j.exploradius, 10);
}

TEST_F(Jogo, TheBlastGrowsToAHundredInTenFrames) {
    jogo j;
    j.exploradius = 10;
    std::vector<int> raios;
    // The radius is recorded before it grows, and 0 means no blast. The growth after 100 must
    // therefore return to 0, or this loop would go on.
    while (j.exploradius != 0) {
        raios.push_back(j.exploradius);
        cresce_explosao(j);
    }
    EXPECT_EQ(raios, (std::vector<int>{10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
}

TEST_F(Jogo, TheBlastCatchesOnlyACartInsideIt) {
    struct caso {
        const char* nome;
        float x, y;
        int raio;
        bool apanhado;
    };
    // With no obstacles the distance from (200, 200) decides these cases: (260, 230) is about 67
    // away and within radius 100, (200, 301) is 101 away, and (230, 200) is 30 away against a
    // radius of 20.
    const caso casos[] = {
        {"on the bomb", 200, 200, 10, true},
        {"within the blast", 260, 230, 100, true},
        {"beyond the longest ray", 200, 301, 100, false},
        {"beyond this frame's radius", 230, 200, 20, false},
    };
    for (const caso& c : casos) {
        jogo j;
        j.x = c.x;
        j.y = c.y;
        // A heading other than the starting 0 is needed to show that a caught cart is moved but
        // not reset.
        j.ang = 45;
        poligono expl = explosao(200, 200, c.raio);
        apanha_carrinho(j, expl);
        // The test owns the polygon that explosao returns and releases it once the cart has been
        // checked.
        libera(&expl);
        if (c.apanhado) {
            EXPECT_EQ((ponto{static_cast<int>(j.x), static_cast<int>(j.y)}), (ponto{0, 0}))
                << c.nome;
        } else {
            EXPECT_EQ(j.x, c.x) << c.nome;
            EXPECT_EQ(j.y, c.y) << c.nome;
        }
        EXPECT_EQ(j.ang, 45) << c.nome;  // the heading stays
    }
}

TEST_F(Jogo, AnObstacleShieldsTheCartBehindIt) {
    // Both runs use the same cart and blast. The lambda captures nothing; what changes its answer
    // is the global scene that explosao reads.
    const auto apanhado_em_260_200 = [] {
        jogo j;
        j.x = 260;  // within reach of the ray toward (300, 200)
        j.y = 200;
        poligono expl = explosao(200, 200, 100);
        apanha_carrinho(j, expl);
        libera(&expl);
        return j.x == 0 && j.y == 0;
    };
    // This run without the bar proves that the cart is within reach; otherwise the second result
    // could be false merely because of distance.
    EXPECT_TRUE(apanhado_em_260_200());
    cenario[0] = faz_poligono({{220, 100}, {240, 100}, {240, 300}, {220, 300}});
    n_cenario = 1;
    EXPECT_FALSE(apanhado_em_260_200());  // behind the bar
}

}  // namespace
