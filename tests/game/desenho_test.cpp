// Drawing polygons and the game's shapes on a headless window: what desenha stores and
// leaves set, the empty and the oversized polygon, the vertex marks, and which piece of a
// shape ends up on top.
#include <graphics.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "exemplos.h"
#include "formas.h"
#include "janela_teste.h"
#include "poligonos_teste.h"

namespace {

using Desenho = JanelaDeTeste;

TEST_F(Desenho, TriangleIsFilledThenOutlinedAndLeavesItsSettings) {
    poligono triangulo = faz_poligono({{50, 80}, {80, 20}, {20, 20}}, LIGHTBLUE, YELLOW);
    libera_ao_sair guarda(triangulo);
    desenha(triangulo);

    // Three points and the first once more: 8 ints.
    const int esperado[] = {20, 20, 80, 20, 50, 80, 20, 20};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(polipoints[i], esperado[i]) << i;

    EXPECT_EQ(getpixel(50, 40), LIGHTBLUE);  // inside
    for (const ponto p : {ponto{20, 20}, ponto{80, 20}, ponto{50, 80}, ponto{50, 20}}) {
        EXPECT_EQ(getpixel(p.x, p.y), YELLOW) << p;  // vertices and edges: the outline
    }
    EXPECT_EQ(getpixel(10, 10), BLACK);

    EXPECT_EQ(getcolor(), YELLOW);
    fillsettingstype preenchimento{};
    getfillsettings(&preenchimento);
    EXPECT_EQ(preenchimento.pattern, SOLID_FILL);
    EXPECT_EQ(preenchimento.color, LIGHTBLUE);
}

TEST_F(Desenho, APolygonWithoutVerticesDrawsNothing) {
    poligono vazio = novo(RED, WHITE);
    desenha(vazio);
    poligono liberado = faz_poligono({{10, 10}, {100, 10}, {100, 100}}, RED, WHITE);
    libera(&liberado);  // vert is null again, nvertices still says 3
    desenha(liberado);
    EXPECT_TRUE(tudo_preto());
    EXPECT_EQ(getcolor(), WHITE);
}

TEST_F(Desenho, OnlyTheFirst499VerticesOfALongerListAreDrawn) {
    poligono grande = novo(GREEN, WHITE);
    libera_ao_sair guarda(grande);
    for (int i = 0; i < 101; ++i) adiciona(&grande, 400 + i, 400 + i % 2);  // listed last
    for (int i = 0; i < max_vertices_desenhados; ++i) {  // listed first: a circle
        const double a = i * 2 * std::numbers::pi / max_vertices_desenhados;
        adiciona(&grande, 100 + static_cast<int>(40 * std::cos(a)),
                 100 + static_cast<int>(40 * std::sin(a)));
    }
    ASSERT_EQ(grande.nvertices, 600);

    desenha(grande);
    EXPECT_EQ(polipoints[2 * max_vertices_desenhados], polipoints[0]);  // closed at the end
    EXPECT_EQ(polipoints[2 * max_vertices_desenhados + 1], polipoints[1]);
    EXPECT_EQ(getpixel(100, 100), GREEN);
    EXPECT_EQ(getpixel(420, 400), BLACK);  // among the vertices that were left out
    EXPECT_EQ(getpixel(250, 250), BLACK);  // no edge toward them either
}

TEST_F(Desenho, DesenhaPontosMarksEveryVertexWithAWhiteSquare) {
    poligono p = faz_poligono({{30, 30}, {90, 40}});
    libera_ao_sair guarda(p);
    desenha_pontos(p);
    for (const ponto v : {ponto{30, 30}, ponto{90, 40}}) {
        EXPECT_EQ(getpixel(v.x - 5, v.y - 5), WHITE) << v;
        EXPECT_EQ(getpixel(v.x + 5, v.y + 5), WHITE) << v;
        EXPECT_EQ(getpixel(v.x + 5, v.y), WHITE) << v;
        EXPECT_EQ(getpixel(v.x, v.y), BLACK) << v;  // an outline only
        EXPECT_EQ(getpixel(v.x + 6, v.y), BLACK) << v;
    }
}

TEST_F(Desenho, TheCartsBodyCoversItsBars) {
    desenha_carrinho(200, 200, 0);
    EXPECT_EQ(getpixel(200, 200), YELLOW);  // body
    EXPECT_EQ(getpixel(195, 205), GREEN);   // the rear bar where the body does not reach
    EXPECT_EQ(getpixel(205, 195), GREEN);   // the front bar likewise
    EXPECT_EQ(getpixel(215, 200), BLACK);
}

TEST_F(Desenho, TheBombIsALightBlueBladeOutlinedInCyan) {
    desenha_bomba(100, 100, 0);
    EXPECT_EQ(getpixel(100, 100), LIGHTBLUE);
    EXPECT_EQ(getpixel(100, 110), CYAN);  // the first tooth's tip
    EXPECT_EQ(getpixel(100, 120), BLACK);
}

TEST_F(Desenho, ExemploAnimacao2PrintsTheGeometryOfItsBlasts) {
    testing::internal::CaptureStdout();
    exemplo_animacao2();
    const std::string saida = testing::internal::GetCapturedStdout();
    // (100, 100) is beyond every blast; (220, 220) lies on the bar's left edge, which the
    // blast's outline follows from radius 40 on.
    EXPECT_EQ(saida,
              "1 150 100 50.000000\n"
              "0 0\n0 0\n0 0\n0 1\n0 1\n0 1\n0 1\n0 1\n0 1\n0 1\n");
    EXPECT_EQ(n_cenario, 1);
    EXPECT_EQ(getpixel(230, 250), BLUE);  // the bar, drawn before each blast
    EXPECT_EQ(getpixel(190, 200), RED);   // the last blast
}

}  // namespace
