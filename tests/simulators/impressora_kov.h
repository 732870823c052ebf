// The simulated command-language printer. It frames each packet by its "{",
// its trailing ";<length>}" and the length (a "}" may stand inside a text),
// answers readings from a register store in the shapes the library decodes,
// and lets a test install handlers, script answers and misbehave. Served on a
// pseudo-terminal through sim::DispositivoSerial, or through the exchange
// files by sim::TrocaArquivosKOV (troca_arquivos_kov.h). On request it keeps
// a fiscal coupon's state and refuses sale words out of order (cupom_kov.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <condition_variable>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/simulators/cupom_kov.h"
#include "tests/simulators/protocolo.h"
#include "tests/simulators/relatorios_kov.h"

namespace sim {

// ---------------------------------------------------------------- texts

// "{" + body + length + "}", body = NumPkt ";" comando ";" parametros ";".
std::string PacoteKOV(int numPkt, const std::string& comando, const std::string& parametros);
// "{" + body + length + "}", body = NumPkt ";" status ";" dados ";".
std::string RespostaKOV(const std::string& numPkt, const std::string& status,
                        const std::string& dados);
// NomeErro="<nome>" Circunstancia="<circunstancia>"
std::string DadosErroKOV(const std::string& nomeErro, const std::string& circunstancia);
// Hundredths in the device's form: 123456 -> "1234,56", -5 -> "-0,05".
std::string MoedaKOV(std::int64_t centesimos);

// The Name=value pairs of a parameter list, in order. A quoted value ends at
// the quote followed by the end or by a blank; the quotes are removed, "#" of
// dates and times stay, escapes stay as they came. A token without "=" is
// skipped.
std::vector<std::pair<std::string, std::string>> ParametrosKOV(const std::string& parametros);
// The value of the first parameter called `nome` (any letter case).
std::optional<std::string> ParametroKOV(const std::string& parametros, const std::string& nome);
// A text value with its escapes decoded: "\n" a line break, "\xNN" that byte.
std::string TextoKOV(const std::string& bruto);

// ---------------------------------------------------------------- the store

struct DataKOV {
    int dia = 1, mes = 1, ano = 2000;
};
struct HoraKOV {
    int hora = 0, minuto = 0, segundo = 0;
};
struct AliquotaKOV {
    std::int64_t percentual = 0;  // hundredths: 1800 is 18,00
    bool icms = true;             // AliquotaICMS=Y, else N
};
struct MeioPagamentoKOV {
    std::string nome;
    bool permiteVinculado = true;  // PermiteVinculado=S, else N
    std::optional<int> codigo;     // CodMeioPagamento; the slot when absent
};

// Named registers and programmed slots. Names compare in any letter case.
// Not locked: the printer guards it (ImpressoraKOV::ComRegistros).
class RegistrosKOV {
public:
    // The clock registers "Data" (15/01/2010) and "Hora" (10:02:30), nothing else.
    RegistrosKOV();
    // A programmed printer: every register of the library's register table,
    // a tax rate, cash and a card, a non-fiscal, a report and a department.
    static RegistrosKOV Tipicos();

    void DefineInteiro(const std::string& nome, std::int64_t valor);
    std::optional<std::int64_t> Inteiro(const std::string& nome) const;
    // Answered with at least two digits: use 0 ("00") and 11 ("11").
    void DefineIndicador(const std::string& nome, std::int64_t valor);
    std::optional<std::int64_t> Indicador(const std::string& nome) const;
    void DefineMoeda(const std::string& nome, std::int64_t centesimos);
    std::optional<std::int64_t> Moeda(const std::string& nome) const;
    void DefineTexto(const std::string& nome, const std::string& valor);
    std::optional<std::string> Texto(const std::string& nome) const;
    void DefineData(const std::string& nome, DataKOV valor);  // "Data" is the clock
    std::optional<DataKOV> Data(const std::string& nome) const;
    void DefineHora(const std::string& nome, HoraKOV valor);  // "Hora" is the clock
    std::optional<HoraKOV> Hora(const std::string& nome) const;
    void Remove(const std::string& nome);  // from every kind
    // A printer fresh from the factory: every register kept, at zero or
    // blank, and no slot programmed but cash.
    void Esvazia();

    // Slots; std::nullopt unprograms one.
    void DefineAliquota(int slot, std::optional<AliquotaKOV> a);
    void DefineMeioPagamento(int slot, std::optional<MeioPagamentoKOV> m);  // -2 is cash
    void DefineNaoFiscal(int slot, std::optional<std::string> nome);
    void DefineGerencial(int slot, std::optional<std::string> nome);
    void DefineDepartamento(int slot, std::optional<std::string> nome);
    const std::map<int, AliquotaKOV>& Aliquotas() const { return aliquotas_; }
    const std::map<int, MeioPagamentoKOV>& MeiosPagamento() const { return meios_; }
    const std::map<int, std::string>& NaoFiscais() const { return naoFiscais_; }
    const std::map<int, std::string>& Gerenciais() const { return gerenciais_; }
    const std::map<int, std::string>& Departamentos() const { return departamentos_; }

    // The print image handed out by "LeImpressao", one piece per read; an
    // empty text once it ran out.
    void DefineImpressao(std::vector<std::string> pedacos);
    void DefineImpressao(const std::string& imagem, std::size_t tamanhoPedaco);
    std::optional<std::string> ProximoPedacoImpressao();  // nullopt when none is left
    std::size_t PedacosImpressaoRestantes() const { return impressao_.size(); }

private:
    std::map<std::string, std::int64_t> inteiros_, indicadores_, moedas_;
    std::map<std::string, std::string> textos_;
    std::map<std::string, DataKOV> datas_;
    std::map<std::string, HoraKOV> horas_;
    std::map<int, AliquotaKOV> aliquotas_;
    std::map<int, MeioPagamentoKOV> meios_;
    std::map<int, std::string> naoFiscais_, gerenciais_, departamentos_;
    std::deque<std::string> impressao_;
};

// ---------------------------------------------------------------- answers

// Status and data of an answer; the packet number and length are added.
struct ResultadoKOV {
    std::string status = "0";
    std::string dados;
};
ResultadoKOV OkKOV(std::string dados = {});
// status = numero, dados = DadosErroKOV(nomeErro, circunstancia).
ResultadoKOV ErroKOV(int numero, const std::string& nomeErro, const std::string& circunstancia);

// Error numbers the printer uses on its own.
constexpr int kErroRegistroKOV = 8000;     // unknown register, missing or bad parameter
constexpr int kErroAliquotaKOV = 8005;     // tax rate (and non-fiscal totalizer) not programmed
constexpr int kErroMeioPagamentoKOV = 8014;
constexpr int kErroGerencialKOV = 8018;
constexpr int kErroDepartamentoKOV = 8031;
constexpr int kErroProtocoloKOV = 9000;    // wrong length, malformed packet

// One packet as the printer took it.
struct PacoteRecebidoKOV {
    std::string bruto;  // from "{" through "}"
    std::string numPkt;
    std::string comando;
    std::string parametros;
    bool tamanhoCerto = true;
    bool bemFormado = true;  // NumPkt ; comando ; parametros ; all there
    std::string resposta;    // the answer as built, before any misbehaviour
    // The behaviour it was sent under: the step's, else the printer's
    // default; nullopt leaves it to the serving side.
    std::optional<Comportamento> comportamento;

    std::optional<std::string> Parametro(const std::string& nome) const {
        return ParametroKOV(parametros, nome);
    }
};

// Runs on the serving thread with the printer locked; it may use the store
// and the printer's own methods, but must not wait (AguardaPacotes).
using TratadorKOV = std::function<ResultadoKOV(const PacoteRecebidoKOV&, RegistrosKOV&)>;

// What a scripted step answers: a result, raw bytes, or what the printer
// would answer anyway.
struct RespostaRoteiroKOV {
    enum class Tipo { Resultado, Bruta, Normal };
    Tipo tipo = Tipo::Normal;
    ResultadoKOV resultado;
    std::string bruta;

    RespostaRoteiroKOV() = default;
    RespostaRoteiroKOV(ResultadoKOV r) : tipo(Tipo::Resultado), resultado(std::move(r)) {}
};
RespostaRoteiroKOV BrutaKOV(std::string bytes);
RespostaRoteiroKOV NormalKOV();

// One step of a script. `esperado`: "" any packet; "{...}" exactly that
// packet; "Comando" that command word; "Comando parametros" that word with
// exactly those parameters. A packet that does not match is noted in Erros()
// and answered as if there were no script; the step waits for the next one.
struct PassoKOV {
    std::string esperado;
    RespostaRoteiroKOV resposta;
    std::optional<Comportamento> comportamento = std::nullopt;
};

// ---------------------------------------------------------------- the printer

class ImpressoraKOV : public Protocolo {
public:
    explicit ImpressoraKOV(RegistrosKOV registros = RegistrosKOV());

    // Frames the complete packets at the front of `pendente` and answers them.
    void Recebe(std::string& pendente, Saida& saida) override;

    // The store. Handlers and these calls are serialised with the answers.
    void ComRegistros(const std::function<void(RegistrosKOV&)>& f);
    RegistrosKOV Registros() const;  // a copy
    void DefineInteiro(const std::string& nome, std::int64_t valor);
    std::optional<std::int64_t> Inteiro(const std::string& nome) const;
    void DefineIndicador(const std::string& nome, std::int64_t valor);
    std::optional<std::int64_t> Indicador(const std::string& nome) const;
    void DefineMoeda(const std::string& nome, std::int64_t centesimos);
    std::optional<std::int64_t> Moeda(const std::string& nome) const;
    void DefineTexto(const std::string& nome, const std::string& valor);
    std::optional<std::string> Texto(const std::string& nome) const;
    void DefineData(const std::string& nome, DataKOV valor);
    std::optional<DataKOV> Data(const std::string& nome) const;
    void DefineHora(const std::string& nome, HoraKOV valor);
    std::optional<HoraKOV> Hora(const std::string& nome) const;
    void DefineAliquota(int slot, std::optional<AliquotaKOV> a);
    void DefineMeioPagamento(int slot, std::optional<MeioPagamentoKOV> m);
    void DefineNaoFiscal(int slot, std::optional<std::string> nome);
    void DefineGerencial(int slot, std::optional<std::string> nome);
    void DefineDepartamento(int slot, std::optional<std::string> nome);
    void DefineImpressao(std::vector<std::string> pedacos);

    // A handler answers its command word (any letter case) instead of the
    // printer's own handling, readings included. nullptr removes it.
    void DefineTratador(const std::string& comando, TratadorKOV tratador);

    // The fiscal coupon, off by default: then every sale word answers "0" in
    // any order. On, the sale words follow CupomKOV's states, after any
    // handler and script step. Turning it off keeps the coupon as it stands.
    void AtivaCupom(bool ativo = true);
    bool CupomAtivo() const;
    EstadoCupomKOV EstadoCupom() const;
    DadosCupomKOV CupomAtual() const;  // empty while closed
    std::optional<DadosCupomKOV> UltimoCupom() const;  // the last closed or cancelled
    int CuponsFechados() const;
    int CuponsCancelados() const;

    // Readings and reports (relatorios_kov.h), off by default: then their
    // words answer "0". On, they come before the coupon's.
    void AtivaRelatorios(bool ativo = true);
    RelatoriosKOV Relatorios() const;  // a copy
    void ComRelatorios(const std::function<void(RelatoriosKOV&)>& f);

    // Script: steps are used in order, before the normal handling.
    void Roteiro(std::vector<PassoKOV> passos);
    // A step for whatever packet comes next.
    void Forca(RespostaRoteiroKOV resposta, std::optional<Comportamento> comportamento = std::nullopt);
    std::size_t PassosRestantes() const;
    void LimpaRoteiro();

    // For every answer without a behaviour of its own; nullopt leaves it to
    // the serving side (DispositivoSerial::DefineComportamento).
    void DefineComportamento(std::optional<Comportamento> c);

    // Every packet since the start or LimpaPacotes, in order.
    std::vector<PacoteRecebidoKOV> Pacotes() const;
    std::size_t NumeroPacotes() const;
    void LimpaPacotes();
    // Real-time wait of the test thread: true once n packets were recorded.
    bool AguardaPacotes(std::size_t n, int timeoutMs = 5000) const;

    // Faults of the other side: garbage, wrong lengths, malformed packets,
    // script mismatches, failed handlers.
    std::vector<std::string> Erros() const;
    void LimpaErros();
    void AnotaErro(const std::string& erro);

private:
    void Atende(std::string bruto, bool tamanhoCerto, Saida& saida);
    ResultadoKOV Normal(const PacoteRecebidoKOV& p);
    std::optional<ResultadoKOV> AtendeRelatorios(const std::string& cmd, const std::string& parametros);

    mutable std::recursive_mutex m_;
    mutable std::condition_variable_any cv_;
    RegistrosKOV registros_;
    std::map<std::string, TratadorKOV> tratadores_;
    bool cupomAtivo_ = false;
    CupomKOV cupom_;
    bool relatoriosAtivos_ = false;
    RelatoriosKOV relatorios_;
    std::deque<PassoKOV> roteiro_;
    std::optional<Comportamento> comportamento_;
    std::vector<PacoteRecebidoKOV> pacotes_;
    std::vector<std::string> erros_;
};

// Whether a packet matches a step's `esperado` (PassoKOV).
bool ConfereKOV(const std::string& esperado, const PacoteRecebidoKOV& pacote);

}  // namespace sim
