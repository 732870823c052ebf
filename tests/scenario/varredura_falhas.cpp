// The fault sweep: each operation a host relies on for its files, driven
// through the exports, once clean and then once for every file call it makes
// with that call failing (open, read, write, rename, flush, delete, lock; the
// first, the second, ... until a run no longer reaches the armed call), with
// each error a disk gives. After every run:
// - a result of 1 comes only with the whole output, byte for byte the clean
//   run's; any other result comes with a status the host can read;
// - the host's files (MAVRO.INI, the earlier file in PathRFD, an earlier
//   destination) are as they were, or wholly the clean run's new content;
// - no packet number reaches the printer twice, across the runs too;
// - no temporary of a replacement and no open file are left behind.
// It prints how many runs it made and how many held.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "fiscal_files/rfd/registros.h"
#include "frame/configuracao.h"
#include "frame/formatos.h"
#include "frame/porta.h"
#include "library/biblioteca.h"
#include "mavro.h"
#include "platform/ganchos_teste.h"
#include "tests/simulators/memoria_fiscal_kov.h"
#include "tests/support/cenario_kov.h"
#include "tests/support/dia_rfd.h"
#include "tests/support/imagens_impressao.h"
#include "tests/support/status.h"

namespace {

using plat::teste::Chamada;
using plat::teste::Erro;
using suporte::ChaveIni;

struct Figura {
    long execucoes = 0, mantidas = 0;
};
Figura g_total;

struct Tipo {
    Chamada chamada;
    const char* nome;
};
const Tipo kTipos[] = {
    {Chamada::AbreArquivo, "open"},       {Chamada::LeArquivo, "read"},
    {Chamada::EscreveArquivo, "write"},   {Chamada::Renomeia, "rename"},
    {Chamada::DescarregaArquivo, "flush"}, {Chamada::ApagaArquivo, "delete"},
    {Chamada::TravaArquivo, "lock"},
};

struct Falha {
    Erro erro;
    const char* nome;
    bool persistente;  // every call of the kind from the n-th on: a full disk
};
// A full disk and a failing one for every kind; a file another program
// holds, or that is not ours to open, for the opens and the locks; a disk
// that stays full (or failing) from the n-th write, flush or rename on.
std::vector<Falha> FalhasDoTipo(Chamada c) {
    std::vector<Falha> f = {{Erro::SemEspaco, "ENOSPC", false}, {Erro::ES, "EIO", false}};
    if (c == Chamada::AbreArquivo || c == Chamada::TravaArquivo) {
        f.push_back({Erro::EmUso, "in use", false});
        f.push_back({Erro::AcessoNegado, "EACCES", false});
    }
    if (c == Chamada::EscreveArquivo || c == Chamada::DescarregaArquivo || c == Chamada::Renomeia) {
        f.push_back({Erro::SemEspaco, "ENOSPC from then on", true});
        f.push_back({Erro::ES, "EIO from then on", true});
    }
    return f;
}

// A replacement's temporary: "." + name + ".~" + pid + "." + n.
bool Temporario(const std::string& nome) {
    static const std::regex padrao(R"(^\..+\.~[0-9]+\.[0-9]+$)");
    return std::regex_match(nome, padrao);
}

void ProcuraTemporarios(const std::string& pasta, std::vector<std::string>& achados) {
    DIR* d = ::opendir(pasta.c_str());
    if (!d) return;
    while (const dirent* e = ::readdir(d)) {
        const std::string nome = e->d_name;
        if (nome == "." || nome == "..") continue;
        const std::string caminho = pasta + "/" + nome;
        struct stat st;
        if (::lstat(caminho.c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode))
            ProcuraTemporarios(caminho, achados);
        else if (Temporario(nome))
            achados.push_back(caminho);
    }
    ::closedir(d);
}

// Files of this process open under `raiz`.
std::vector<std::string> AbertosEm(const std::string& raiz) {
    std::vector<std::string> r;
    DIR* d = ::opendir("/proc/self/fd");
    while (const dirent* e = d ? ::readdir(d) : nullptr) {
        char alvo[PATH_MAX];
        const std::string link = std::string("/proc/self/fd/") + e->d_name;
        const ssize_t n = ::readlink(link.c_str(), alvo, sizeof alvo - 1);
        if (n <= 0) continue;
        const std::string a(alvo, static_cast<std::size_t>(n));
        if (a.compare(0, raiz.size(), raiz) == 0) r.push_back(a);
    }
    if (d) ::closedir(d);
    return r;
}

int Numero(const std::string& s) {
    int v = 0;
    return mavro::TextoParaInteiro(s, v) ? v : -1;
}

// How far packet number b comes after a (1 .. 255, then 1 again).
int Adiante(int a, int b) { return ((b - a) % 255 + 255) % 255; }

// The fixture every sweep shares: the library loaded on the simulated
// printer, and the sweep of one operation.
class Varredura : public suporte::CenarioKOV {
protected:
    using Arquivo = std::optional<std::string>;

    ~Varredura() override { RFD_SetaStorage(0); }

    // Lays the host's files before each run (what the host had there).
    virtual void Prepara() {}
    // One run of the operation as a host makes it; its result.
    virtual std::int32_t Executa() = 0;
    // After a run that answered 1: what is wrong with its output, "" when it
    // is the clean run's. Called on the clean run too, to keep it.
    virtual std::string ConfereSaida(bool limpa) = 0;
    // After a run that failed: what is wrong with what it did anyway.
    virtual std::string ConfereFalha() { return {}; }
    // What the host does after a run, with the disk well again.
    virtual void Arruma() {}
    // The host's files a run may replace. `estrito`: a failed run leaves
    // them as they were; else a run leaves each as it was or as the clean run
    // made it, whatever its result (a load's write-backs).
    struct ArquivoHospede {
        std::string caminho;
        bool estrito;
        // The bytes that count (a packet number may change in MAVRO.INI).
        std::function<std::string(const std::string&)> normaliza;
    };
    std::vector<ArquivoHospede> hospede_;

    Arquivo Le(const std::string& caminho) const {
        if (!amb.Existe(caminho)) return std::nullopt;
        return amb.LeArquivo(caminho);
    }
    Arquivo Normalizado(const ArquivoHospede& a) const {
        Arquivo b = Le(a.caminho);
        if (b && a.normaliza) b = a.normaliza(*b);
        return b;
    }
    static std::string Mostra(const Arquivo& a) {
        if (!a) return "(absent)";
        std::string s = a->substr(0, 60);
        for (char& c : s)
            if (static_cast<unsigned char>(c) < ' ') c = '.';
        return "\"" + s + (a->size() > 60 ? "...\"" : "\"") + " (" + std::to_string(a->size()) + " bytes)";
    }

    // Packet numbers seen so far, over every run.
    std::string ConfereNumeros() {
        std::string erros;
        const std::vector<sim::PacoteRecebidoKOV> p = impressora->Pacotes();
        for (; conferidos_ < p.size(); ++conferidos_) {
            const int n = Numero(p[conferidos_].numPkt);
            if (n < 1 || n > 255) {
                erros += " packet number " + p[conferidos_].numPkt + ";";
                continue;
            }
            // A number skipped is harmless; one used again is not.
            if (ultimoNumero_ > 0 && (Adiante(ultimoNumero_, n) == 0 || Adiante(ultimoNumero_, n) > 8))
                erros += " packet " + std::to_string(n) + " after " + std::to_string(ultimoNumero_) + ";";
            ultimoNumero_ = n;
        }
        // The file never stands behind the last number sent.
        if (ultimoNumero_ > 0 && amb.Existe(kIni)) {
            const int guardado = Numero(plat::IniLe(kIni, "Flags", "NumPkt", ""));
            if (guardado < 1 || Adiante(ultimoNumero_, guardado) > 8)
                erros += " NumPkt " + std::to_string(guardado) + " after packet " + std::to_string(ultimoNumero_) + ";";
        }
        return erros;
    }

    std::pair<std::int32_t, std::string> Status() const { return suporte::StatusImpressora(); }

    // What is wrong after one run; "" when it held.
    std::string Confere(std::int32_t r, bool alcancada, const std::vector<Arquivo>& antes) {
        std::string erros;
        if (!alcancada && r != 1) erros += " a run that met no fault answered " + std::to_string(r) + ";";
        if (r == 1) {
            const std::string s = ConfereSaida(false);
            if (!s.empty()) erros += " answered 1 with" + s + ";";
        } else {
            const std::pair<std::int32_t, std::string> st = Status();
            if (r > 1) erros += " result " + std::to_string(r) + ";";
            if (st.first == 0) erros += " answered " + std::to_string(r) + " with no status;";
            erros += ConfereFalha();
        }
        for (std::size_t i = 0; i < hospede_.size(); ++i) {
            const ArquivoHospede& a = hospede_[i];
            const Arquivo agora = Normalizado(a);
            const bool comoAntes = agora == antes[i], comoNovo = agora == depois_[i];
            const bool certo = a.estrito ? (r == 1 ? comoNovo : comoAntes) : (comoAntes || comoNovo);
            if (!certo)
                erros += " " + a.caminho + " is " + Mostra(agora) + ", was " + Mostra(antes[i]) + ", clean " +
                         Mostra(depois_[i]) + ";";
        }
        erros += ConfereNumeros();
        std::vector<std::string> temporarios;
        ProcuraTemporarios(amb.Raiz(), temporarios);
        for (const std::string& t : temporarios) {
            erros += " temporary " + t.substr(amb.Raiz().size()) + " left;";
            ::unlink(t.c_str());
        }
        for (const std::string& a : AbertosEm(amb.Raiz())) erros += " " + a.substr(amb.Raiz().size()) + " left open;";
        return erros;
    }

    std::vector<Arquivo> Antes() const {
        std::vector<Arquivo> r;
        for (const ArquivoHospede& a : hospede_) r.push_back(Normalizado(a));
        return r;
    }

    void Varre(const char* nome) {
        conferidos_ = impressora->NumeroPacotes();
        Figura f;
        std::vector<std::string> falhas;

        // The clean run: its output and the calls it makes of each kind.
        Prepara();
        std::vector<Arquivo> antes = Antes();
        plat::teste::ZeraContagens();
        const std::int32_t limpo = Executa();
        std::map<Chamada, std::uint64_t> chamadas;
        for (const Tipo& t : kTipos) chamadas[t.chamada] = plat::teste::ContaChamadas(t.chamada);
        ASSERT_EQ(limpo, 1) << Status().second;
        const std::string saida = ConfereSaida(true);
        ASSERT_EQ(saida, "");
        depois_.clear();
        for (const ArquivoHospede& a : hospede_) depois_.push_back(Normalizado(a));
        for (std::size_t i = 0; i < hospede_.size(); ++i)
            ASSERT_NE(depois_[i], std::nullopt) << hospede_[i].caminho << " after the clean run";
        const std::string limpa = Confere(limpo, false, antes);
        ASSERT_EQ(limpa, "") << "the clean run";
        Arruma();

        for (const Tipo& t : kTipos) {
            for (const Falha& falha : FalhasDoTipo(t.chamada)) {
                // A run that goes another way may make more calls than the clean one.
                const std::uint64_t limite = 4 * chamadas[t.chamada] + 20;
                for (std::uint64_t n = 1;; ++n) {
                    Prepara();
                    antes = Antes();
                    plat::teste::ZeraContagens();
                    plat::teste::FalhaNaChamada(t.chamada, static_cast<int>(n), falha.erro,
                                                falha.persistente ? plat::teste::kSempre : 1);
                    const std::int32_t r = Executa();
                    const bool alcancada = plat::teste::ContaChamadas(t.chamada) >= n;
                    plat::teste::LimpaFalhas();
                    const std::string erros = Confere(r, alcancada, antes);
                    ++f.execucoes;
                    if (erros.empty())
                        ++f.mantidas;
                    else
                        falhas.push_back(std::string(t.nome) + " #" + std::to_string(n) + " " + falha.nome +
                                         ": result " + std::to_string(r) + " (" + std::to_string(Status().first) +
                                         " " + Status().second + ");" + erros);
                    Arruma();
                    if (!alcancada) break;
                    if (n >= limite) {
                        falhas.push_back(std::string(t.nome) + " " + falha.nome + ": still failing at call " +
                                         std::to_string(n));
                        break;
                    }
                }
            }
        }

        std::printf("fault sweep, %s: %ld runs, %ld held (calls of a clean run:", nome, f.execucoes, f.mantidas);
        for (const Tipo& t : kTipos)
            std::printf(" %s %llu", t.nome, static_cast<unsigned long long>(chamadas[t.chamada]));
        std::printf(")\n");
        std::fflush(stdout);
        g_total.execucoes += f.execucoes;
        g_total.mantidas += f.mantidas;
        std::string lista;
        for (std::size_t i = 0; i < falhas.size() && i < 40; ++i) lista += "\n  " + falhas[i];
        EXPECT_TRUE(falhas.empty()) << falhas.size() << " runs did not hold:" << lista;
    }

    std::vector<Arquivo> depois_;
    std::size_t conferidos_ = 0;
    int ultimoNumero_ = 0;
};

// MAVRO.INI without its packet number, which every packet moves.
std::string SemNumPkt(const std::string& texto) {
    std::string r;
    for (const std::string& l : mavro::DivideLinhas(texto))
        if (l.compare(0, 7, "NumPkt=") != 0) r += l + "\n";
    return r;
}

std::vector<std::string> EnviadosDesde(const std::vector<sim::PacoteRecebidoKOV>& p, std::size_t de) {
    std::vector<std::string> r;
    for (std::size_t i = de; i < p.size(); ++i) r.push_back(p[i].comando + " " + p[i].parametros);
    return r;
}

// ---------------------------------------------------------------- (a) a sale

class VarreduraVenda : public Varredura {
protected:
    void SetUp() override {
        impressora->AtivaCupom();
        Carrega({{"Flags", "NumPkt", "96"}});  // 100 on the way: another length, the file replaced
        Mavro_ProgramaOperador("MARIA");
        hospede_ = {{kIni, false, SemNumPkt}};
    }
    void Prepara() override {
        inicio_ = impressora->NumeroPacotes();
        fechados_ = impressora->CuponsFechados();
    }
    std::int32_t Executa() override {
        std::int32_t r;
        subtotal_[0] = '\0';
        if ((r = Mavro_AbreCupom("")) != 1) return r;
        if ((r = Mavro_VendeItem("7891000", "ARROZ 5KG", "00", "I", "2", 2, "450", "$", "0")) != 1) return r;
        if ((r = Mavro_VendeItem("2002", "QUEIJO \"MINAS\"", "1800", "KG", "1,5", 2, "1290", "$", "0")) != 1) return r;
        if ((r = Mavro_AcrescimoDescontoItemMFD("1", "D", "$", "100")) != 1) return r;
        if ((r = Mavro_SubTotal(subtotal_)) != 1) return r;
        if ((r = Mavro_EfetuaFormaPagamento("Dinheiro", "1000")) != 1) return r;
        if ((r = Mavro_EfetuaFormaPagamento("CARTAO", "1735")) != 1) return r;
        return Mavro_TerminaFechamentoCupom("OBRIGADO PELA PREFERENCIA");
    }
    std::string ConfereSaida(bool limpa) override {
        const std::vector<std::string> enviados = EnviadosDesde(impressora->Pacotes(), inicio_);
        if (limpa) referencia_ = enviados;
        std::string e;
        if (enviados != referencia_) e += " other packets";
        if (std::string(subtotal_) != "00000000002735") e += " subtotal " + std::string(subtotal_);
        const std::optional<sim::DadosCupomKOV> c = impressora->UltimoCupom();
        if (impressora->CuponsFechados() != fechados_ + 1 || !c || c->Total() != 2735 || c->Pago() != 2735 ||
            c->ItensVendidos() != 2)
            e += " no whole coupon";
        return e;
    }
    std::string ConfereFalha() override {
        // What went out is the sale up to the call that failed.
        const std::vector<std::string> enviados = EnviadosDesde(impressora->Pacotes(), inicio_);
        if (enviados.size() > referencia_.size() ||
            !std::equal(enviados.begin(), enviados.end(), referencia_.begin()))
            return " packets that are not the sale's";
        return {};
    }
    // A sale that stopped half-way is cancelled, as the host would.
    void Arruma() override {
        if (impressora->EstadoCupom() != sim::EstadoCupomKOV::Fechado) {
            EXPECT_EQ(Mavro_CancelaCupom(), 1);
        }
    }

    char subtotal_[64] = "";
    std::size_t inicio_ = 0;
    int fechados_ = 0;
    std::vector<std::string> referencia_;
};

TEST_F(VarreduraVenda, VendaComNumerosDePacote) { Varre("a sale"); }

// ---------------------------------------------------------------- (b) RFD in Storage mode

constexpr const char* kRfdTemp = "C:\\pdv\\RFDTEMP\\";
const std::string kFinalRFD = std::string("C:\\rfd\\") + suporte::kNomeArquivoDia;

class VarreduraRFD : public Varredura {
protected:
    void SetUp() override {
        mavro::rfd::ReiniciaRfd();
        std::vector<ChaveIni> chaves = suporte::ChavesRFDDia();
        chaves.push_back({"Sistema", "CorrigeRelogioZ", "0"});
        Carrega(chaves);
        ASSERT_EQ(RFD_SetaStorage(1), 1);
        hospede_ = {{kFinalRFD, true, nullptr}, {kIni, true, nullptr}};
    }
    void TearDown() override { mavro::rfd::ReiniciaRfd(); }
    void Prepara() override {
        for (const char* nome : suporte::kArquivosDia)
            amb.EscreveArquivo(std::string(kRfdTemp) + nome, suporte::ArquivoDia(nome));
        amb.EscreveArquivo(kFinalRFD, "ARQUIVO ANTERIOR\r\n");
    }
    std::int32_t Executa() override { return RFD_ConvertedaMFD("12"); }
    std::string ConfereSaida(bool limpa) override {
        const std::string final = amb.LeArquivo(kFinalRFD);
        if (limpa) {
            EXPECT_TRUE(suporte::MesmasLinhas(suporte::ArquivoDia(suporte::kNomeArquivoDia), final));
            referencia_ = final;
        }
        return final == referencia_ ? std::string() : " another file in PathRFD";
    }
    std::string referencia_;
};

TEST_F(VarreduraRFD, ArquivoDaReducaoDosArquivosDoHospede) { Varre("RFD_ConvertedaMFD in Storage mode"); }

// ---------------------------------------------------------------- (c) Sintegra of an Ato COTEPE file

constexpr const char* kAto = "C:\\pdv\\ATO.TXT";
constexpr const char* kSintegra = "C:\\pdv\\SINTEGRA_JAN.TXT";

class VarreduraSintegra : public Varredura {
protected:
    void SetUp() override {
        for (int crz = 1; crz <= 13; ++crz)
            if (crz != 6) impressora->DefineInteiro("COOReducao[" + std::to_string(crz) + "]", 100 * crz + 7);
        Carrega({{"ECF", "UF", " SP "}});
        amb.EscreveArquivo(kAto, suporte::LeDados("sintegra/ATO_MES.TXT"));
        hospede_ = {{kSintegra, true, nullptr}, {kAto, true, nullptr}, {kIni, false, SemNumPkt}};
    }
    void TearDown() override { mavro::rfd::ReiniciaRfd(); }
    void Prepara() override { amb.EscreveArquivo(kSintegra, "SINTEGRA ANTERIOR DO HOSPEDE\r\n"); }
    std::int32_t Executa() override {
        return Mavro_RelatorioSintegraMFDBinario(0x1C, kAto, kSintegra, "MAVRO COMERCIO LTDA", "RUA DAS FLORES",
                                                 "123", "SALA 2", "CENTRO", "SAO PAULO", "01001000", "1133334444",
                                                 "1133335555", "JOSE");
    }
    std::string ConfereSaida(bool limpa) override {
        const std::string s = amb.LeArquivo(kSintegra);
        if (limpa) {
            EXPECT_EQ(s, suporte::LeDados("sintegra/SINTEGRA.TXT"));
        }
        return s == suporte::LeDados("sintegra/SINTEGRA.TXT") ? std::string() : " another Sintegra file";
    }
};

TEST_F(VarreduraSintegra, SintegraDeUmArquivoAtoCotepe) { Varre("Mavro_RelatorioSintegraMFDBinario"); }

// ---------------------------------------------------------------- (d) print-image downloads

constexpr const char* kFita = "C:\\pdv\\MFD.TXT";
constexpr const char* kImpressao = "C:\\pdv\\IMPRESSAO.TXT";

std::vector<std::string> LinhasDaFita() {
    std::vector<std::string> l;
    for (int i = 0; i < 120; ++i) l.push_back("CUPOM FISCAL " + std::to_string(231 + i) + " ITEM 7891000 ARROZ 5KG");
    return l;
}

class VarreduraFita : public Varredura {
protected:
    void SetUp() override {
        sim::InstalaFitaDetalheKOV(*impressora, {{356, sim::ImagemKOV850(LinhasDaFita())}});
        Carrega();
        hospede_ = {{kFita, true, nullptr}, {kIni, false, SemNumPkt}};
    }
    void Prepara() override { amb.EscreveArquivo(kFita, "FITA ANTERIOR DO HOSPEDE\r\n"); }
    std::int32_t Executa() override { return Mavro_DownloadMFD(kFita, "2", "231", "356", ""); }
    std::string ConfereSaida(bool) override {
        return amb.LeArquivo(kFita) == sim::ImagemKOV850(LinhasDaFita()) ? std::string() : " another tape";
    }
};

TEST_F(VarreduraFita, FitaDetalheParaOArquivoDoHospede) { Varre("Mavro_DownloadMFD"); }

class VarreduraLeitura : public Varredura {
protected:
    void SetUp() override {
        Carrega();
        impressora->AtivaRelatorios();
        impressora->ComRelatorios([](sim::RelatoriosKOV& r) {
            r.DefineImagem(sim::ImagemKOV::LeituraX, suporte::ImagemDeTeste("leitura_x").imagem);
            r.DefineTamanhoPedaco(200);
        });
        hospede_ = {{kImpressao, true, nullptr}, {kIni, false, SemNumPkt}};
    }
    void Prepara() override { amb.EscreveArquivo(kImpressao, "LEITURA ANTERIOR\r\n"); }
    std::int32_t Executa() override { return Mavro_LeituraXSerial(); }
    std::string ConfereSaida(bool) override {
        return amb.LeArquivo(kImpressao) == suporte::ImagemDeTeste("leitura_x").texto ? std::string()
                                                                                      : " another reading";
    }
};

TEST_F(VarreduraLeitura, LeituraXCapturadaParaImpressaoTxt) { Varre("Mavro_LeituraXSerial"); }

// ---------------------------------------------------------------- (e) the load of MAVRO.INI

// A host's settings, several of them written back at load in another form.
const char kIniHospede[] =
    "; caixa 3\r\n"
    "[Sistema]\r\n"
    "ModeloImp=MAVRO_TR4100KV\r\n"
    "Porta=COM5\r\n"
    "BAUD=38400\r\n"
    "Path=C:\\pdv\r\n"
    "PathRFD=C:\\fiscal\\rfd\r\n"
    "TimeOutComandos=3\r\n"
    "TimeOutRedZ=90\r\n"
    "ChecaCTS=2\r\n"
    "CorrigeRelogioZ=0\r\n"
    "HabilitaICMSCupom=sim\r\n"
    "EspacamentoDocumentos=dois\r\n"
    "HabilitaCorte=01\r\n"
    "LMFAutomatico=1\r\n"
    "IdAplicativo=PDV MERCADO 2.4\r\n"
    "\r\n"
    "[ECF]\r\n"
    "UF=rj\r\n"
    "[Flags]\r\n"
    "NumPkt=77\r\n"
    "Gerencial=3\r\n"
    "[SoftwareHouse]\r\n"
    "CNPJ=98.765.432/0001-10\r\n";

// Every value the load sets, as text.
std::string Configuracoes() {
    const mavro::ConfiguracaoCarga& c = mavro::Configuracao();
    std::ostringstream s;
    s << int(c.ModeloImpressora) << "|" << c.SubModelo << "|" << c.Homologar << c.DEBUGGER << c.HabilitaICMSCupom
      << c.ImprimeICMSRJ << c.ChecaCTS << c.CorrigeRelogioZ << c.CupomManiaLido << c.LMFAutomaticoFeito
      << c.LMFAutomaticoEmCurso << "|" << c.ConfigRede << "|" << c.DINHEIRO << "|" << c.TimeOutRedZ << "|"
      << c.TimeOutComandos << "|" << c.EspacamentoDocumentos << "|" << c.Gerencial << "|" << c.Path << "|"
      << c.PathRFD << "|" << c.IdAplicativo << "|" << c.HabilitaCorte << "|" << c.SANGRIA << "|" << c.SUPRIMENTO
      << "|" << c.GERA_RFD_REDZ << "|" << c.ModoGaveta << "|" << c.CupomManiaTotalImp << "|"
      << c.CupomManiaValorAux << "|" << c.LMFAUT_UltimaData << "|" << c.EmiteLMF_RFD << c.Storage << c.TDMFlag
      << c.SintegraAtivo << "|" << mavro::Portas().slot[1].NomePorta << "|" << mavro::Portas().slot[1].BaudPorta;
    return s.str();
}

class VarreduraCarga : public Varredura {
protected:
    void SetUp() override {
        Relogio(20);
        hospede_ = {{kIni, false, nullptr}};
    }
    void Prepara() override {
        mavro::FinalizaBiblioteca();
        amb.EscreveIni(kIniHospede);
    }
    std::int32_t Executa() override {
        mavro::InicializaBiblioteca();
        return mavro::ConfiguracaoLida() ? 1 : 0;
    }
    std::string ConfereSaida(bool limpa) override {
        if (limpa) referencia_ = Configuracoes();
        return Configuracoes() == referencia_ ? std::string() : " settings " + Configuracoes();
    }
    std::string referencia_;
};

TEST_F(VarreduraCarga, CargaDoMavroIniDoHospede) { Varre("the load of MAVRO.INI"); }

class FiguraTotal : public ::testing::Environment {
public:
    void TearDown() override {
        std::printf("fault sweep: %ld runs, %ld held\n", g_total.execucoes, g_total.mantidas);
        std::fflush(stdout);
    }
};
const auto* const g_figura = ::testing::AddGlobalTestEnvironment(new FiguraTotal);

}  // namespace
