// The real 32-bit DLL under Wine reaching the simulated command-language
// printer: through a COM port of the prefix linked to a pseudo-terminal, and
// through the exchange files of a folder the prefix maps.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/simulators/dispositivo_serial.h"
#include "tests/simulators/impressora_kov.h"
#include "tests/simulators/troca_arquivos_kov.h"
#include "tests/wine/ensaio_wine.h"

namespace fs = std::filesystem;

namespace ensaio {
namespace {

using sim::PacoteKOV;

const char kFalha[] = "Falha de comunica\xE7\xE3o";

// The library's settings for these tests, with the port and the exchange
// folder of the test.
std::string IniKOV(const std::string& porta, const std::string& path, bool arquivos) {
    return "[Sistema]\n"
           "ChecaCTS=0\n"
           "LMFAutomatico=0\n"
           "EspacamentoDocumentos=0\n"
           "TimeOutComandos=5\n"
           "Porta=" + porta + "\n"
           "Path=" + path + "\n" +
           (arquivos ? "ConfigRede=1\n" : "") +
           "[Flags]\n"
           "Gerencial=0\n";
}

std::string Chamada(const std::string& exportacao, const std::vector<std::string>& textos,
                    const std::string& resto) {
    std::string l = "call " + exportacao;
    for (const std::string& t : textos) l += " " + Literal(t);
    return l + " " + resto;
}

const std::string kRetorno = "call Mavro_RetornoImpressora &i &b";

// A printer of the usual registers, and the folder its exchange files and
// "RETORNO.TXT" live in.
class ImpressoraNoWine : public EnsaioWine {
protected:
    void SetUp() override {
        EnsaioWine::SetUp();
        if (HasFatalFailure()) return;
        impressora_ = std::make_shared<sim::ImpressoraKOV>(sim::RegistrosKOV::Tipicos());
        pastaTroca_ = Arquivo("troca");
        fs::create_directories(pastaTroca_);
        pathWindows_ = CaminhoWindows(pastaTroca_);
        ASSERT_FALSE(pathWindows_.empty()) << "nenhuma unidade do prefixo mapeia " << pastaTroca_;
    }
    void TearDown() override {
        // The serving threads go before the folders and links they use.
        troca_.reset();
        dispositivo_.reset();
        EnsaioWine::TearDown();
    }

    // The printer on a COM port; its name, "" on failure.
    std::string PortaSerial() {
        dispositivo_ = std::make_unique<sim::DispositivoSerial>(impressora_);
        const int n = LigaCom(*dispositivo_);
        return n > 0 ? "COM" + std::to_string(n) : std::string();
    }
    // The printer behind the exchange files. The port named is held with no
    // device behind it, so a library that opened it anyway would fail.
    std::string PortaArquivos() {
        troca_ = std::make_unique<sim::TrocaArquivosKOV>(impressora_, pastaTroca_);
        const int n = ComSemDispositivo();
        return n > 0 ? "COM" + std::to_string(n) : std::string();
    }

    std::string LeTroca(const std::string& nome) const {
        std::string dados;
        return LeTudo(pastaTroca_ + "/" + nome, dados) ? dados : std::string("<ausente>");
    }
    std::vector<std::string> Brutos() const {
        std::vector<std::string> r;
        for (const sim::PacoteRecebidoKOV& p : impressora_->Pacotes()) r.push_back(p.bruto);
        return r;
    }

    std::shared_ptr<sim::ImpressoraKOV> impressora_;
    std::unique_ptr<sim::DispositivoSerial> dispositivo_;
    std::unique_ptr<sim::TrocaArquivosKOV> troca_;
    std::string pastaTroca_, pathWindows_;
};

// ---------------------------------------------------------------- both ways

enum class Via { PortaSerial, Arquivos };

const char* Nome(Via v) { return v == Via::PortaSerial ? "PortaSerial" : "Arquivos"; }
void PrintTo(Via v, std::ostream* os) { *os << Nome(v); }

class LinguagemKOVNoWine : public ImpressoraNoWine, public ::testing::WithParamInterface<Via> {
protected:
    bool PorArquivos() const { return GetParam() == Via::Arquivos; }

    // What went to the printer since the last call: every byte of the line,
    // or the packets taken from the command file.
    std::string Enviado() {
        if (!PorArquivos()) {
            std::string r = dispositivo_->Recebido();
            dispositivo_->LimpaRecebido();
            return r;
        }
        std::string r;
        for (const std::string& b : Brutos()) r += b;
        impressora_->LimpaPacotes();
        return r;
    }
};

TEST_P(LinguagemKOVNoWine, LeituraECodigoNacionalChegamAImpressora) {
    const std::string porta = PorArquivos() ? PortaArquivos() : PortaSerial();
    ASSERT_FALSE(porta.empty());
    EscreveIni(IniKOV(porta, pathWindows_, PorArquivos()));
    impressora_->DefineInteiro("COO", 4321);

    // A fresh MAVRO.INI: the first packet is number 2.
    auto c = ExecutaChamadas({Chamada("Mavro_ExecutaLeitura", {"LeInteiro", "NomeInteiro=\"COO\""}, "&b"),
                      kRetorno});
    ASSERT_EQ(c.size(), 2u) << ultimo_.saida;
    const std::string leitura = PacoteKOV(2, "LeInteiro", "NomeInteiro=\"COO\"");
    EXPECT_EQ(Enviado(), leitura);
    if (PorArquivos()) {
        EXPECT_EQ(LeTroca("COMANDO.TXT"), leitura + "\r\n");
    }
    EXPECT_EQ(c[0].resultado, 1) << c[0].texto;
    EXPECT_EQ(c[0].buffers, std::vector<std::string>{"ValorInteiro=4321"});
    EXPECT_EQ(c[1].inteiros, std::vector<std::int32_t>{0});
    EXPECT_EQ(c[1].buffers, std::vector<std::string>{""});
    EXPECT_EQ(LeTroca("RETORNO.TXT"), "ValorInteiro=4321\r\n");

    // The next load goes on from the number the file keeps.
    c = ExecutaChamadas({Chamada("Mavro_LeCodigoNacionalIdentificacaoECF", {}, "&b=intocado"), kRetorno});
    ASSERT_EQ(c.size(), 2u) << ultimo_.saida;
    EXPECT_EQ(Enviado(), PacoteKOV(3, "LeTexto", "NomeTexto=\"VersaoSW\"") +
                             PacoteKOV(4, "LeTexto", "NomeTexto=\"Modelo\""));
    EXPECT_EQ(c[0].resultado, 1) << c[0].texto;
    EXPECT_EQ(c[0].buffers, std::vector<std::string>{"900101"});
    EXPECT_EQ(c[1].inteiros, std::vector<std::int32_t>{0});
    EXPECT_EQ(LeTroca("RETORNO.TXT"), "900101\r\n");

    // The same model on a firmware the table does not know.
    impressora_->DefineTexto("VersaoSW", "01.00.09");
    c = ExecutaChamadas({Chamada("Mavro_LeCodigoNacionalIdentificacaoECF", {}, "&b=intocado"), kRetorno});
    ASSERT_EQ(c.size(), 2u) << ultimo_.saida;
    EXPECT_EQ(Enviado(), PacoteKOV(5, "LeTexto", "NomeTexto=\"VersaoSW\"") +
                             PacoteKOV(6, "LeTexto", "NomeTexto=\"Modelo\""));
    EXPECT_EQ(c[0].resultado, 0) << c[0].texto;
    EXPECT_EQ(c[0].buffers, std::vector<std::string>{""});
    EXPECT_EQ(c[1].inteiros, std::vector<std::int32_t>{-12});
    EXPECT_EQ(c[1].buffers, std::vector<std::string>{"Modelo nao cadastrado"});
    EXPECT_EQ(LeTroca("RETORNO.TXT"), "\r\n");

    EXPECT_TRUE(impressora_->Erros().empty()) << impressora_->Erros().front();
    std::string numero;
    EXPECT_TRUE(ValorIni(LeIni(Arquivo("MAVRO.INI")), "Flags", "NumPkt", numero));
    EXPECT_EQ(numero, "6");
    if (!PorArquivos()) {
        EXPECT_TRUE(dispositivo_->AguardaFechamentos(5)) << "a porta fica aberta entre comandos";
        EXPECT_FALSE(dispositivo_->Aberto());
    } else {
        EXPECT_EQ(troca_->Comandos(), 5);
    }
}

INSTANTIATE_TEST_SUITE_P(Vias, LinguagemKOVNoWine, ::testing::Values(Via::PortaSerial, Via::Arquivos),
                         [](const ::testing::TestParamInfo<Via>& i) { return Nome(i.param); });

// ---------------------------------------------------------------- a silent printer

using ImpressoraMudaNoWine = ImpressoraNoWine;

// Real time under Wine: the whole command time-out, once.
TEST_F(ImpressoraMudaNoWine, LeituraSemRespostaEsperaOTempoLimiteEFalha) {
    const std::string porta = PortaSerial();
    ASSERT_FALSE(porta.empty());
    EscreveIni(IniKOV(porta, pathWindows_, false));
    impressora_->DefineComportamento(sim::Comportamento::Silencio());

    const auto inicio = std::chrono::steady_clock::now();
    auto c = ExecutaChamadas({Chamada("Mavro_ExecutaLeitura", {"LeInteiro", "NomeInteiro=\"COO\""}, "&b"),
                      kRetorno});
    const auto passou = std::chrono::steady_clock::now() - inicio;
    ASSERT_EQ(c.size(), 2u) << ultimo_.saida;
    EXPECT_EQ(Brutos(), std::vector<std::string>{PacoteKOV(2, "LeInteiro", "NomeInteiro=\"COO\"")});
    EXPECT_EQ(c[0].resultado, 0) << c[0].texto;
    EXPECT_EQ(c[0].buffers, std::vector<std::string>{""});
    EXPECT_EQ(c[1].inteiros, std::vector<std::int32_t>{-1});
    EXPECT_EQ(c[1].buffers, std::vector<std::string>{kFalha});
    EXPECT_EQ(LeTroca("RETORNO.TXT"), "\r\n");
    EXPECT_GE(passou, std::chrono::seconds(5));
    EXPECT_LT(passou, std::chrono::seconds(12));
    EXPECT_TRUE(dispositivo_->AguardaFechamentos(1)) << "a porta nao foi fechada";
}

// The rest of an answer that came too late reaches the library during the
// host's retry, before the retry's own answer: only the latter counts.
TEST_F(ImpressoraMudaNoWine, RestoDeRespostaAtrasadaNaoServeAoProximoComando) {
    const std::string porta = PortaSerial();
    ASSERT_FALSE(porta.empty());
    EscreveIni(IniKOV(porta, pathWindows_, false));
    impressora_->Forca(sim::BrutaKOV("{2;0;"));
    impressora_->Forca(sim::BrutaKOV(";5}" + sim::RespostaKOV("3", "0", "")), sim::Comportamento::EmPedacos(3, 30));
    const std::string venda = Chamada("Mavro_VendeItem", {"1", "ARROZ", "T1", "I", "1"}, "2 \"100\" \"$\" \"0\"");
    auto c = ExecutaChamadas({venda, venda, kRetorno});
    ASSERT_EQ(c.size(), 3u) << ultimo_.saida;
    EXPECT_EQ(c[0].resultado, 0) << c[0].texto;
    EXPECT_EQ(c[1].resultado, 1) << c[1].texto;
    EXPECT_EQ(c[2].inteiros, std::vector<std::int32_t>{0});
    EXPECT_EQ(c[2].buffers, std::vector<std::string>{""});
    EXPECT_EQ(impressora_->NumeroPacotes(), 2u);
}

// The processor time the host reported on a "cpu" line.
long long Cpu(const std::vector<LinhaHospede>& linhas, std::size_t n) {
    std::size_t visto = 0;
    for (const LinhaHospede& l : linhas)
        if (l.texto.rfind("cpu ", 0) == 0 && visto++ == n) return std::atoll(l.texto.c_str() + 4);
    ADD_FAILURE() << "sem a linha cpu " << n;
    return 0;
}

// A printer that hangs up right after taking the packet leaves a port whose
// every read fails: the wait still runs its whole time-out, sleeping between
// the reads instead of spinning a processor.
TEST_F(ImpressoraMudaNoWine, PortaDesligadaNaoOcupaUmProcessadorDuranteAEspera) {
    const std::string porta = PortaSerial();
    ASSERT_FALSE(porta.empty());
    EscreveIni(IniKOV(porta, pathWindows_, false));
    impressora_->DefineComportamento(sim::Comportamento::DesligaApos(0));
    auto linhas = ExecutaScript({"cpu", Chamada("Mavro_ExecutaComando", {"LeData", "NomeData=\"Data\""}, ""),
                                 "cpu", kRetorno});
    auto c = Chamadas(linhas);
    ASSERT_EQ(c.size(), 2u) << ultimo_.saida;
    EXPECT_EQ(c[0].resultado, 0) << c[0].texto;
    EXPECT_EQ(c[1].inteiros, std::vector<std::int32_t>{-1});
    // Five seconds of waiting: a spinning loop burns nearly all of them.
    const long long cpu = Cpu(linhas, 1) - Cpu(linhas, 0);
    EXPECT_LT(cpu, 1500) << "ms de processador durante 5 s de espera";
}

// The real DLL holds its outputs to the sizes of mavro.h too: a printer's
// error of 3000 characters reaches the host cut at the status message's 511,
// a list of names of 3000 characters keeps its fields' widths, and no call
// writes past its buffer (the host's guard bytes).
TEST_F(ImpressoraNoWine, SaidasNoTamanhoDoCabecalho) {
    const std::string porta = PortaSerial();
    ASSERT_FALSE(porta.empty());
    EscreveIni(IniKOV(porta, pathWindows_, false));
    impressora_->DefineTratador("Teste", [](const sim::PacoteRecebidoKOV&, sim::RegistrosKOV&) {
        return sim::ErroKOV(8000, std::string(3000, 'N'), "Circunstancia");
    });
    for (int slot = 0; slot <= 8; ++slot) impressora_->DefineNaoFiscal(slot, std::string(3000, 'T'));
    auto c = ExecutaChamadas({Chamada("Mavro_ExecutaComando", {"Teste", ""}, ""), kRetorno,
                              Chamada("Mavro_VerificaTotalizadoresNaoFiscais", {}, "&b")});
    ASSERT_EQ(c.size(), 3u) << ultimo_.saida;
    EXPECT_EQ(c[0].resultado, 0);
    EXPECT_EQ(c[1].inteiros, std::vector<std::int32_t>{8000});
    EXPECT_EQ(c[1].buffers, std::vector<std::string>{std::string(511, 'N')});
    EXPECT_EQ(c[2].resultado, 1) << c[2].texto;
    ASSERT_EQ(c[2].buffers.size(), 1u);
    EXPECT_EQ(c[2].buffers[0].size(), 9u * 19 + 8);
    for (const LinhaHospede& l : c) EXPECT_TRUE(l.guardaOk) << l.texto;
}

}  // namespace
}  // namespace ensaio
