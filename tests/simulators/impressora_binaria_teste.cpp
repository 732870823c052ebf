// The simulated binary-frame printer: it frames, checks the CRC and answers
// as the printer does, and misbehaves on cue.
#include "tests/simulators/impressora_binaria.h"

#include <gtest/gtest.h>

#include <string>

#include "legacy/binary_frame/transceptor.h"
#include "tests/support/escpos.h"

namespace mavro {
namespace {

using suporte::escpos::DeHex;
using Situacao = RespostaMAVROR7::Situacao;

TEST(ImpressoraBinariaSimulada, EnquadraConfereEResponde) {
    sim::ImpressoraBinaria impressora;
    impressora.Programa('!', sim::RespostaBinaria::Status(111));
    std::string ruim = QuadroMAVROR7('!', "S");
    // Index 4 is the first CRC byte of a frame with one data byte, so only the CRC breaks; LEN
    // stays right and the frame behind it is still found.
    ruim[4] = static_cast<char>(ruim[4] ^ 1);
    // Two stray bytes, a bad frame, a good one, then four of the seven bytes of a frame with two
    // data bytes.
    std::string pendente = DeHex("00 FF") + ruim + QuadroMAVROR7('!', "S") + QuadroMAVROR7('%', "AB").substr(0, 4);
    sim::Saida saida;
    impressora.Recebe(pendente, saida);
    EXPECT_EQ(pendente, QuadroMAVROR7('%', "AB").substr(0, 4)) << "a frame not yet whole waits";
    ASSERT_EQ(impressora.Pedidos().size(), 2u);
    EXPECT_FALSE(impressora.Pedidos()[0].crcCerto);
    EXPECT_TRUE(impressora.Pedidos()[1].crcCerto);
    EXPECT_EQ(impressora.Pedidos()[1].dados, "S");
    EXPECT_EQ(impressora.Erros().size(), 2u) << "the stray bytes and the bad CRC";
    ASSERT_EQ(saida.Respostas().size(), 2u);
    EXPECT_EQ(saida.Respostas()[0].bytes, sim::ImpressoraBinaria::Quadro('!', "401"))
        << "a bad CRC is answered as the printer does, and the script waits";
    EXPECT_EQ(saida.Respostas()[1].bytes, sim::ImpressoraBinaria::Quadro('!', "111"));

    struct Caso {
        sim::RespostaBinaria::Defeito defeito;
        RespostaMAVROR7::Situacao situacao;
    } casos[] = {
        {sim::RespostaBinaria::Defeito::CrcErrado, Situacao::Completa},
        {sim::RespostaBinaria::Defeito::Curta, Situacao::Danificada},
        {sim::RespostaBinaria::Defeito::Cortada, Situacao::Incompleta},
    };
    // A wrong CRC in the answer is expected to leave it Completa; a missing status or a missing
    // last byte is not.
    for (const Caso& c : casos) {
        impressora.Programa('S', sim::RespostaBinaria::Com(c.defeito));
        // Recebe erases what it consumes, so each turn builds its own request, and a fresh Saida
        // holds just that turn's answer.
        std::string pedido = QuadroMAVROR7('S', "");
        sim::Saida s;
        impressora.Recebe(pedido, s);
        ASSERT_EQ(s.Respostas().size(), 1u);
        std::string lido = s.Respostas()[0].bytes;
        EXPECT_EQ(ExaminaRespostaMAVROR7(lido).situacao, c.situacao) << static_cast<int>(c.defeito);
    }
    // The silent step is used up like any other and the request is still recorded; only the answer
    // is left out.
    impressora.Programa('S', sim::RespostaBinaria::Com(sim::RespostaBinaria::Defeito::Silencio));
    std::string pedido = QuadroMAVROR7('S', "");
    sim::Saida mudo;
    impressora.Recebe(pedido, mudo);
    EXPECT_TRUE(mudo.Respostas().empty());
}

}  // namespace
}  // namespace mavro
