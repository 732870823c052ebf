// The simulated numeric-code printer (MAVRO_610 and MAVRO_720). It frames
// each request as STX ESC "$" text ETX, answers orders with a marker and a
// two-digit status and queries with their data, keeps a fiscal coupon's
// state and the registers that follow it, and on cue stays silent, answers
// late, in pieces or with garbage. Served on a pseudo-terminal through
// sim::DispositivoSerial.
//
// Replies: STX, the marker ("+" accepted, "-" refused), four filler bytes,
// then the two status digits of an order or the data of a query, ETX.
//
// The coupon, in states and what each takes (anything else is refused with
// the printer's own code):
//   Livre       "10" opens (Vendendo), "151" a report, "20" a linked
//               voucher, "22" a non-fiscal document, readings "150", "160",
//               "17", "18"
//   Vendendo    "11" items, "12" cancels one, "06" totals (Totalizado)
//   Totalizado  "07" payments (Pagando)
//   Pagando     "07" payments, "08S" closes once paid (Livre)
//   any coupon  "14" cancels it
//   Relatorio, Vinculado: "260" lines, "21" closes; NaoFiscal: "23", "21".
// Quantities count thousandths and prices hundredths ("H": thousandths).
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "tests/simulators/protocolo.h"

namespace sim {

std::string PedidoNumerico(const std::string& comando);  // STX ESC "$" comando ETX
std::string RespostaOrdemNumerica(int codigo, char marca = '+');
std::string RespostaConsultaNumerica(const std::string& dados, char marca = '+');

// The printer's own status codes.
constexpr int kCabecalhoInvalidoNum = 1;
constexpr int kComandoInexistenteNum = 2;
constexpr int kNaoNumericoNum = 3;
constexpr int kSintaxeNum = 10;
constexpr int kSituacaoTributariaNum = 15;
constexpr int kAbrirCupomNum = 22;
constexpr int kDuranteCupomNum = 23;
constexpr int kAbrirNaoFiscalNum = 24;
constexpr int kItemInexistenteNum = 31;
constexpr int kCancelamentoNum = 32;
constexpr int kTotalizadoNum = 50;
constexpr int kTotalizarNum = 51;
constexpr int kFaltaPagamentoNum = 58;

enum class EstadoNumerico { Livre, Vendendo, Totalizado, Pagando, Relatorio, Vinculado, NaoFiscal };

struct ItemNumerico {
    std::string comando;
    std::int64_t total = 0;  // hundredths, after the item's discount
    bool cancelado = false;
};

struct CupomNumerico {
    std::vector<ItemNumerico> itens;
    std::int64_t ajuste = 0;  // hundredths: a surcharge positive, a discount negative
    std::int64_t pago = 0;
    std::int64_t Total() const;
};

struct PedidoRecebidoNumerico {
    std::string bruto;    // STX through ETX
    std::string comando;  // the text between the header and ETX
    bool bemFormado = true;
    std::string resposta;  // as built, before any misbehaviour
};

class ImpressoraNumerica : public Protocolo {
public:
    // modelo610: items with six quantity digits and the letter "-", lines
    // of 40 columns; else MAVRO_720.
    explicit ImpressoraNumerica(bool modelo610 = false);

    void Recebe(std::string& pendente, Saida& saida) override;

    // "34M" registers, by number; 41 (coupon number), 96 (subtotal), 36..40
    // follow the coupon.
    void DefineRegistro(int numero, const std::string& valor);
    std::optional<std::string> Registro(int numero) const;
    void RemoveRegistro(int numero);
    void DefineStatus(const std::string& dados);     // data of "32"
    void DefineRelogio(const std::string& dados);    // data of "33"
    void DefineAliquotas(const std::string& dados);  // data of "30"

    // The next request is answered with these bytes instead.
    void Forca(const std::string& bytes, std::optional<Comportamento> c = std::nullopt);
    // The next request is refused with this code.
    void Recusa(int codigo);
    // For every answer without a behaviour of its own.
    void DefineComportamento(std::optional<Comportamento> c);

    EstadoNumerico Estado() const;
    CupomNumerico Cupom() const;
    int CuponsFechados() const;
    int CuponsCancelados() const;
    std::vector<std::string> Linhas() const;  // text lines of reports and vouchers

    std::vector<PedidoRecebidoNumerico> Pedidos() const;
    std::vector<std::string> Comandos() const;
    void LimpaPedidos();
    // Faults of the other side: bytes outside a frame, a bad header.
    std::vector<std::string> Erros() const;

private:
    struct Forcada {
        std::string bytes;
        std::optional<Comportamento> comportamento;
    };
    std::string Atende(const std::string& comando);
    std::string Ordem(const std::string& c);
    std::string Consulta(const std::string& c);
    void FechaCupom();

    mutable std::mutex m_;
    bool modelo610_;
    std::map<int, std::string> registros_;
    std::string status_ = "0000000000";
    std::string relogio_ = "271226103000";
    std::string aliquotas_ = "1800120000000000";
    std::vector<Forcada> forcadas_;
    std::optional<Comportamento> comportamento_;
    EstadoNumerico estado_ = EstadoNumerico::Livre;
    CupomNumerico cupom_;
    int fechados_ = 0, cancelados_ = 0;
    std::vector<std::string> linhas_;
    std::vector<PedidoRecebidoNumerico> pedidos_;
    std::vector<std::string> erros_;
};

}  // namespace sim
