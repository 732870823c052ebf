// Every output holds at most the MAVRO_TAM_ size mavro.h states for it,
// however long what the printer answers or the host hands in: each call
// writes into a buffer of exactly that size followed by guard bytes, which
// must stay as they were. A message longer than its output is cut there; a
// value is either whole or gone, with a status that says so.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "frame/ganchos_teste.h"
#include "mavro.h"
#include "tests/support/ato_cotepe_mes.h"
#include "tests/support/cenario_kov.h"
#include "tests/support/status.h"

namespace {

constexpr std::size_t kGuarda = 64;
constexpr char kMarca = '\x7F';

// A host buffer of exactly `tamanho` bytes with guard bytes after it.
class Guardado {
public:
    explicit Guardado(std::size_t tamanho) : tamanho_(tamanho), b_(tamanho + kGuarda, kMarca) {}
    char* p() { return b_.data(); }
    // The text written, which must end inside the buffer.
    std::string Texto() const {
        const void* nul = std::memchr(b_.data(), '\0', tamanho_);
        if (!nul) return "<no NUL inside the buffer>";
        return std::string(b_.data(), static_cast<const char*>(nul) - b_.data());
    }
    bool GuardasIntactas() const {
        for (std::size_t i = tamanho_; i < b_.size(); ++i)
            if (b_[i] != kMarca) return false;
        return true;
    }

private:
    std::size_t tamanho_;
    std::vector<char> b_;
};

// The status as a host with a buffer of the stated size reads it.
struct Status {
    int32_t codigo = 12345;
    std::string mensagem;
};
Status LeStatus() {
    Guardado g(MAVRO_TAM_RETORNOIMPRESSORA_MENSAGEM);
    Status s;
    EXPECT_EQ(Mavro_RetornoImpressora(&s.codigo, g.p()), 1);
    EXPECT_TRUE(g.GuardasIntactas()) << "Mavro_RetornoImpressora wrote past MAVRO_TAM_RETORNOIMPRESSORA_MENSAGEM";
    s.mensagem = g.Texto();
    return s;
}

// 3000 characters fit a value's 64 KiB; 70000 are more than the printer may
// send as one answer.
constexpr std::size_t kLongo = 3000, kLongoDemais = 70000;

class SaidasLimitadas : public suporte::CenarioKOV {
protected:
    void SetUp() override { Carrega(); }
    // The next answer to `comando` is an error whose name is `n` letters long.
    void ErroComTexto(const std::string& comando, std::size_t n) {
        impressora->DefineTratador(comando, [n](const sim::PacoteRecebidoKOV&, sim::RegistrosKOV&) {
            return sim::ErroKOV(8000, std::string(n, 'N'), "Circunstancia");
        });
    }
};

TEST_F(SaidasLimitadas, MensagemDoStatusCortadaNoSeuTamanho) {
    ErroComTexto("Teste", kLongo);
    EXPECT_EQ(Mavro_ExecutaComando("Teste", ""), 0);
    Status s = LeStatus();
    EXPECT_EQ(s.codigo, 8000);
    EXPECT_EQ(s.mensagem, std::string(MAVRO_TAM_RETORNOIMPRESSORA_MENSAGEM - 1, 'N')) << "cut, not dropped";
    EXPECT_EQ(mavro::Estado().MensagemErro.size(), kLongo + std::strlen(" - Circunstancia"))
        << "the status itself keeps the whole text";

    ErroComTexto("Teste", kLongoDemais);
    EXPECT_EQ(Mavro_ExecutaComando("Teste", ""), 0);
    s = LeStatus();
    EXPECT_EQ(s.codigo, MAVRO_ERRO_RESPOSTA_LONGA);
    EXPECT_EQ(s.mensagem, "Resposta longa demais");
}

TEST_F(SaidasLimitadas, LeitorDeTextoEntregaOValorInteiroOuNada) {
    struct Caso {
        std::size_t tamanho;
        int32_t resultado, codigo;
    } casos[] = {{kLongo, 1, 0}, {kLongoDemais, 0, MAVRO_ERRO_RESPOSTA_LONGA}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tamanho);
        impressora->DefineTexto("NumeroSerieECF", std::string(c.tamanho, 'S'));
        Guardado g(MAVRO_TAM_NUMEROSERIE_NUMERO);
        EXPECT_EQ(Mavro_NumeroSerie(g.p()), c.resultado);
        EXPECT_TRUE(g.GuardasIntactas());
        EXPECT_EQ(g.Texto(), c.resultado == 1 ? std::string(c.tamanho, 'S') : std::string());
        EXPECT_EQ(LeStatus().codigo, c.codigo);

        // Fields of their own width stay that wide.
        impressora->DefineTexto("Marca", std::string(c.tamanho, 'M'));
        Guardado marca(MAVRO_TAM_MARCAMODELOTIPOIMPRESSORAMFD_MARCA),
            modelo(MAVRO_TAM_MARCAMODELOTIPOIMPRESSORAMFD_MODELO), tipo(MAVRO_TAM_MARCAMODELOTIPOIMPRESSORAMFD_TIPO);
        EXPECT_EQ(Mavro_MarcaModeloTipoImpressoraMFD(marca.p(), modelo.p(), tipo.p()), c.resultado);
        EXPECT_TRUE(marca.GuardasIntactas() && modelo.GuardasIntactas() && tipo.GuardasIntactas());
        EXPECT_EQ(marca.Texto(), c.resultado == 1 ? std::string(15, 'M') : std::string());
    }
}

TEST_F(SaidasLimitadas, LeitorDeListaMantemSeuLayout) {
    struct Caso {
        std::size_t tamanho;
        int32_t resultado;
        std::size_t lista;
    } casos[] = {{kLongo, 1, 9 * 19 + 8}, {kLongoDemais, 0, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tamanho);
        for (int slot = 0; slot <= 8; ++slot) impressora->DefineNaoFiscal(slot, std::string(c.tamanho, 'T'));
        Guardado g(MAVRO_TAM_VERIFICATOTALIZADORESNAOFISCAIS_SAIDA);
        EXPECT_EQ(Mavro_VerificaTotalizadoresNaoFiscais(g.p()), c.resultado);
        EXPECT_TRUE(g.GuardasIntactas());
        EXPECT_EQ(g.Texto().size(), c.lista);
        EXPECT_LT(c.lista, std::size_t{MAVRO_TAM_VERIFICATOTALIZADORESNAOFISCAIS_SAIDA});

        impressora->DefineMeioPagamento(3, sim::MeioPagamentoKOV{std::string(c.tamanho, 'P'), true, std::nullopt});
        Guardado formas(MAVRO_TAM_VERIFICAFORMASPAGAMENTO_SAIDA);
        EXPECT_EQ(Mavro_VerificaFormasPagamento(formas.p()), c.resultado);
        EXPECT_TRUE(formas.GuardasIntactas());
        EXPECT_EQ(formas.Texto().size(), c.resultado == 1 ? MAVRO_TAM_VERIFICAFORMASPAGAMENTO_SAIDA - 1 : 0);
    }
}

// A value longer than its output would be wrong cut: the call fails with a
// status of its own and hands over nothing.
TEST_F(SaidasLimitadas, ValorMaiorQueASaidaFalhaComStatusProprio) {
    const std::size_t cabe = MAVRO_TAM_LEARQUIVORETORNO_LINHA - 1;
    struct Caso {
        std::size_t tamanho;
        int32_t resultado, codigo;
    } casos[] = {{cabe, 1, 0}, {cabe + 1, 0, MAVRO_ERRO_SAIDA_LONGA}, {kLongoDemais, 0, MAVRO_ERRO_SAIDA_LONGA}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tamanho);
        mavro::LimpaUltimoErro();
        amb.EscreveArquivo("C:\\pdv\\RETORNO.TXT", std::string(c.tamanho, 'R') + "\r\n");
        Guardado linha(MAVRO_TAM_LEARQUIVORETORNO_LINHA);
        EXPECT_EQ(Mavro_LeArquivoRetorno(linha.p()), c.resultado);
        EXPECT_TRUE(linha.GuardasIntactas());
        EXPECT_EQ(linha.Texto(), c.resultado == 1 ? std::string(c.tamanho, 'R') : std::string());
        const Status s = LeStatus();
        EXPECT_EQ(s.codigo, c.codigo);
        if (c.codigo) {
            EXPECT_EQ(s.mensagem, "Valor maior que o tamanho da saida");
        }

        Guardado serie(MAVRO_TAM_NUMEROSERIEDESCRIPTOGRAFADO_SERIE);
        EXPECT_EQ(Mavro_NumeroSerieDescriptografado(std::string(c.tamanho, '7').c_str(), serie.p()), c.resultado);
        EXPECT_TRUE(serie.GuardasIntactas());
        EXPECT_EQ(serie.Texto().size(), c.resultado == 1 ? c.tamanho : 0);
        EXPECT_EQ(amb.LeArquivo("C:\\pdv\\RETORNO.TXT"), serie.Texto() + "\r\n") << "RETORNO.TXT holds what the host got";
    }
}

// A family that leaves Retorno as it was hands on an earlier export's text
// only when it fits the output.
TEST_F(SaidasLimitadas, TextoAnteriorLongoDemaisNaoPassaAdiante) {
    impressora->DefineTratador("Teste", [](const sim::PacoteRecebidoKOV&, sim::RegistrosKOV&) {
        return sim::OkKOV(std::string(kLongo, 'A'));
    });
    Guardado resposta(MAVRO_TAM_EXECUTALEITURA_RESPOSTA);
    ASSERT_EQ(Mavro_ExecutaLeitura("Teste", "", resposta.p()), 1);
    EXPECT_EQ(resposta.Texto(), std::string(kLongo, 'A'));
    mavro::teste::SelecionaFamilia(3);
    Guardado aliquotas(MAVRO_TAM_RETORNOALIQUOTAS_SAIDA);
    EXPECT_EQ(Mavro_RetornoAliquotas(aliquotas.p()), 0);
    EXPECT_TRUE(aliquotas.GuardasIntactas());
    EXPECT_EQ(aliquotas.Texto(), "");
    EXPECT_EQ(LeStatus().codigo, -2) << "the family's own status stands";
}

// A host path in a message: cut at the message's size, spelled as the host
// wrote it.
TEST_F(SaidasLimitadas, CaminhoDoHospedeNaMensagem) {
    amb.EscreveArquivo("C:\\pdv\\ATO.TXT", suporte::AtoCotepe());
    const auto chama = [](const std::string& destino) {
        return Mavro_RelatorioSintegraMFDBinario(0, "C:\\pdv\\ATO.TXT", destino.c_str(), "RAZAO", "RUA", "1", "", "",
                                                 "CIDADE", "01001000", "", "", "");
    };
    const std::string longo = "C:\\nao\\ha\\" + std::string(kLongo, 'd') + "\\SINT.TXT";
    EXPECT_EQ(chama(longo), 0);
    Status s = LeStatus();
    EXPECT_EQ(s.codigo, -8);
    EXPECT_EQ(s.mensagem, ("Erro na gravacao de " + longo).substr(0, MAVRO_TAM_MENSAGEM - 1));

    EXPECT_EQ(chama("/nao/ha\\SINT.TXT"), 0);
    EXPECT_EQ(LeStatus().mensagem, "Erro na gravacao de /nao/ha/SINT.TXT") << "a POSIX path as the system names it";
}

}  // namespace
