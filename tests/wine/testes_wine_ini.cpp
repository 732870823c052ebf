// "MAVRO.INI" under Wine as host programs share it with other programs: one
// that holds it open without sharing while the DLL loads (all the calls
// that need a setting refuse with -23 until it lets go, and no setting is
// lost), one that opens it for a millisecond at a time as antivirus and
// backup tools do (every load reads every setting), and four hosts sharing
// it, each on its printer (no packet number twice, none lost).
#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/simulators/dispositivo_serial.h"
#include "tests/simulators/impressora_kov.h"
#include "tests/wine/ensaio_wine.h"

namespace fs = std::filesystem;

namespace ensaio {
namespace {

std::string Ini(const std::string& porta, const std::string& path) {
    return "[Sistema]\n"
           "ChecaCTS=0\n"
           "LMFAutomatico=0\n"
           "EspacamentoDocumentos=0\n"
           "TimeOutComandos=5\n"
           "CorrigeRelogioZ=0\n"
           "Porta=" + porta + "\n"
           "Path=" + path + "\n"
           "[Flags]\n"
           "Gerencial=0\n"
           "NumPkt=41\n";
}

// The file with its NumPkt line set to `numero`.
std::string ComNumPkt(const std::string& texto, const std::string& numero) {
    const std::size_t p = texto.find("NumPkt=");
    if (p == std::string::npos) return texto;
    const std::size_t fim = texto.find_first_of("\r\n", p);
    return texto.substr(0, p) + "NumPkt=" + numero + texto.substr(fim);
}

class IniNoWine : public EnsaioWine {
protected:
    void SetUp() override {
        EnsaioWine::SetUp();
        if (HasFatalFailure()) return;
        const std::string exe = PastaWin32() + "/segura.exe";
        ASSERT_TRUE(fs::exists(exe)) << "falta " << exe;
        fs::copy_file(exe, Arquivo("segura.exe"));
        fs::create_directories(Arquivo("pdv"));
        path_ = CaminhoWindows(Arquivo("pdv"));
        ASSERT_FALSE(path_.empty());
    }
    void TearDown() override {
        if (segura_.joinable()) segura_.join();
        dispositivos_.clear();
        EnsaioWine::TearDown();
    }

    // A printer on a COM port of the prefix; its name.
    std::string Impressora() {
        impressoras_.push_back(std::make_shared<sim::ImpressoraKOV>(sim::RegistrosKOV::Tipicos()));
        impressoras_.back()->DefineInteiro("COO", 4321);
        dispositivos_.push_back(std::make_unique<sim::DispositivoSerial>(impressoras_.back()));
        const int n = LigaCom(*dispositivos_.back());
        return n > 0 ? "COM" + std::to_string(n) : std::string();
    }

    // The file as a load leaves it: the start-up writes its keys back once.
    std::string Normaliza(const std::string& porta) {
        EscreveIni(Ini(porta, path_));
        ExecutaChamadas({"call Mavro_RetornoImpressora &i &b"});
        std::string texto;
        LeTudo(Arquivo("MAVRO.INI"), texto);
        return texto;
    }

    // Another program holding "MAVRO.INI" from another process, from the
    // moment this returns; false when it never got hold of it.
    // `ms`: how long, or "ate" (until the host's "touch solta.txt").
    bool Segura(const std::string& ms, bool pisca) {
        std::vector<std::string> argv = {Arquivo("segura.exe"), "MAVRO.INI", ms};
        if (pisca) argv.push_back("pisca");
        segura_ = std::thread([this, argv] { resultadoSegura_ = ExecutaNoWine(argv, Pasta(), 120); });
        for (int i = 0; i < 600; ++i) {
            if (fs::exists(Arquivo("segurando.txt"))) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    int FimSegura() {
        if (segura_.joinable()) segura_.join();
        return resultadoSegura_.codigo;
    }

    std::vector<std::shared_ptr<sim::ImpressoraKOV>> impressoras_;
    std::vector<std::unique_ptr<sim::DispositivoSerial>> dispositivos_;
    std::string path_;
    std::thread segura_;
    Resultado resultadoSegura_;
};

TEST_F(IniNoWine, SeguradoNaCargaRecusaComMenos23EDepoisCarregaTudo) {
    const std::string porta = Impressora();
    ASSERT_FALSE(porta.empty());
    const std::string normal = Normaliza(porta);
    // Held until the host has made its first calls, however slowly Wine
    // starts it; the host goes on once the holder has let go.
    ASSERT_TRUE(Segura("ate", false));
    auto c = ExecutaChamadas({"call Mavro_NumeroCupom &b=intocado", "call Mavro_RetornoImpressora &i &b",
                              "call Mavro_ProgramaOperador \"MARIA\"", "touch solta.txt", "wait soltou.txt",
                              "call Mavro_NumeroCupom &b", "call Mavro_RetornoImpressora &i &b"});
    EXPECT_EQ(FimSegura(), 0) << resultadoSegura_.erros;
    ASSERT_EQ(c.size(), 5u) << ultimo_.saida;
    EXPECT_EQ(c[0].resultado, 0);
    EXPECT_EQ(c[0].buffers, std::vector<std::string>{"intocado"});
    EXPECT_EQ(c[1].inteiros, std::vector<std::int32_t>{-23});
    EXPECT_EQ(c[1].buffers, std::vector<std::string>{"Erro na leitura de MAVRO.INI"});
    EXPECT_EQ(c[2].resultado, 1);
    // Let go: the next call loads the host's settings and reaches its printer.
    EXPECT_EQ(c[3].resultado, 1) << c[3].texto;
    EXPECT_EQ(c[3].buffers, std::vector<std::string>{"004321"});
    EXPECT_EQ(c[4].inteiros, std::vector<std::int32_t>{0});
    ASSERT_EQ(impressoras_[0]->NumeroPacotes(), 1u);
    EXPECT_EQ(impressoras_[0]->Pacotes()[0].numPkt, "42");
    std::string depois;
    LeTudo(Arquivo("MAVRO.INI"), depois);
    EXPECT_EQ(depois, ComNumPkt(normal, "42"));
}

// A program that opens the file for a millisecond at a time: twelve loads,
// each with every setting of the host, and the file as it was.
TEST_F(IniNoWine, ProgramaQueAbreEFechaOArquivoNaoFazPerderConfiguracao) {
    const std::string porta = Impressora();
    ASSERT_FALSE(porta.empty());
    const std::string normal = Normaliza(porta);
    ASSERT_TRUE(Segura("10000", true));
    std::vector<std::string> roteiro;
    constexpr int kCargas = 12;
    for (int i = 0; i < kCargas; ++i) {
        roteiro.push_back("unload");
        roteiro.push_back("load");
        roteiro.push_back("call Mavro_NumeroCupom &b");
    }
    auto c = ExecutaChamadas(roteiro);
    EXPECT_EQ(FimSegura(), 0) << resultadoSegura_.erros;
    ASSERT_EQ(c.size(), static_cast<std::size_t>(kCargas)) << ultimo_.saida;
    for (const LinhaHospede& l : c) {
        EXPECT_EQ(l.resultado, 1) << l.texto;
        EXPECT_EQ(l.buffers, std::vector<std::string>{"004321"});
    }
    std::vector<std::string> numeros;
    for (const sim::PacoteRecebidoKOV& p : impressoras_[0]->Pacotes()) numeros.push_back(p.numPkt);
    std::vector<std::string> esperados;
    for (int i = 0; i < kCargas; ++i) esperados.push_back(std::to_string(42 + i));
    EXPECT_EQ(numeros, esperados);
    std::string depois;
    LeTudo(Arquivo("MAVRO.INI"), depois);
    EXPECT_EQ(depois, ComNumPkt(normal, std::to_string(41 + kCargas)));
}

// Four hosts at once on one "MAVRO.INI", each on its own printer. Each takes
// its port with Mavro_IniciaPorta, which writes it to the shared file and
// reads it back, so they take their ports one after another; then they all
// send their packets at the same time, each answer a little late so that the
// four runs overlap.
TEST_F(IniNoWine, QuatroHospedesNaoRepetemNemPerdemNumeros) {
    constexpr int kHospedes = 4, kChamadas = 60;
    std::vector<std::string> portas;
    for (int i = 0; i < kHospedes; ++i) {
        portas.push_back(Impressora());
        ASSERT_FALSE(portas.back().empty());
        impressoras_.back()->DefineComportamento(sim::Comportamento::Atraso(20));
    }
    // No number yet: the first packet is 2, the last 241, below the wrap at
    // 255. A port that none of them takes, so the file shows when each has.
    EscreveIni(ComNumPkt(Ini("COM1", path_), "1"));
    std::vector<std::thread> hospedes;
    std::vector<Resultado> resultados(kHospedes);
    const auto inicio = std::chrono::steady_clock::now();
    constexpr int kLargadaMs = 9000;
    for (int h = 0; h < kHospedes; ++h) {
        const auto agora = std::chrono::steady_clock::now();
        const long espera =
            kLargadaMs - std::chrono::duration_cast<std::chrono::milliseconds>(agora - inicio).count();
        std::string roteiro = "call Mavro_IniciaPorta " + Literal(portas[h]) + "\r\n";
        roteiro += "sleep " + std::to_string(espera > 0 ? espera : 0) + "\r\n";
        for (int i = 0; i < kChamadas; ++i)
            roteiro += "call Mavro_ExecutaComando \"LeData\" " + Literal("NomeData=\"Data\"") +
                       "\r\ncall Mavro_RetornoImpressora &i &b\r\n";
        const std::string nome = "roteiro" + std::to_string(h) + ".txt";
        GravaTudo(Arquivo(nome), roteiro);
        hospedes.emplace_back([this, h, nome, &resultados] {
            resultados[h] = ExecutaNoWine({Arquivo("hospede.exe"), "MAVRO.DLL", nome}, Pasta(), 240);
        });
        // This host's port is in the file and read back before the next writes its own.
        std::string porta;
        for (int i = 0; i < 300 && porta != portas[h]; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            ValorIni(LeIni(Arquivo("MAVRO.INI")), "Sistema", "Porta", porta);
        }
        EXPECT_EQ(porta, portas[h]) << "hospede " << h;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    for (std::thread& t : hospedes) t.join();
    for (const Resultado& r : resultados) {
        EXPECT_EQ(r.codigo, 0) << r.saida << r.erros;
        int feitas = 0;
        std::string falhas;
        for (const std::string& l : Linhas(r.saida)) {
            const LinhaHospede lh = AnalisaLinha(l);
            if (!lh.chamada || lh.nome == "Mavro_RetornoImpressora") {
                if (lh.chamada && !lh.inteiros.empty() && lh.inteiros[0] != 0) falhas += l + "\n";
                continue;
            }
            if (lh.resultado == 1) ++feitas;
        }
        EXPECT_EQ(feitas, kChamadas + 1) << falhas << r.saida.substr(0, 300);
    }
    std::set<int> numeros;
    std::size_t pacotes = 0;
    for (const auto& i : impressoras_) {
        pacotes += i->NumeroPacotes();
        for (const sim::PacoteRecebidoKOV& p : i->Pacotes()) numeros.insert(std::stoi(p.numPkt));
    }
    EXPECT_EQ(pacotes, static_cast<std::size_t>(kHospedes * kChamadas));
    EXPECT_EQ(numeros.size(), pacotes) << "a number went out twice";
    ASSERT_FALSE(numeros.empty());
    EXPECT_EQ(*numeros.begin(), 2);
    EXPECT_EQ(*numeros.rbegin(), 1 + kHospedes * kChamadas);
    std::string numero;
    EXPECT_TRUE(ValorIni(LeIni(Arquivo("MAVRO.INI")), "Flags", "NumPkt", numero));
    EXPECT_EQ(numero, std::to_string(1 + kHospedes * kChamadas));
}

}  // namespace
}  // namespace ensaio
