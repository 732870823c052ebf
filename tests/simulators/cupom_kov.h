// The fiscal coupon of the simulated command-language printer: its states,
// items, adjustments and payments, and the registers that follow it. The
// printer hands it the sale words once a test turned it on
// (ImpressoraKOV::AtivaCupom); off, those words answer "0" as any other.
//
// States and what each takes (any other sale word is refused):
//   Fechado    "AbreCupomFiscal"
//   Aberto     "VendeItem", "AcresceItemFiscal", "CancelaItemFiscal",
//              "AcresceSubtotal" (to Subtotal), "PagaCupom" (to Pagamento:
//              the library's short closing pays without a subtotal first)
//   Subtotal   "AcresceSubtotal", its cancelling (back to Aberto), "PagaCupom"
//   Pagamento  "PagaCupom" until paid, "EncerraDocumento" once paid
//   any open   "CancelaCupom", "IdentificaConsumidor"; "ImprimeTexto" is kept
//              with the coupon while in Pagamento and answered "0" always.
// "EncerraDocumento" and "CancelaCupom" on a closed coupon are refused: the
// coupon is the only document this model keeps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sim {

class RegistrosKOV;
struct ResultadoKOV;

// Errors of the coupon, answered as status + NomeErro="ErroCMD" Circunstancia.
constexpr int kErroCupomAbertoKOV = 8001;       // "Cupom aberto"
constexpr int kErroCupomFechadoKOV = 8002;      // "Cupom fechado"
constexpr int kErroFaseCupomKOV = 8003;         // "Cupom em subtotal" / "Cupom em pagamento"
constexpr int kErroLimiteItensKOV = 8006;       // "Limite de itens do cupom"
constexpr int kErroItemKOV = 8007;              // "Item inexistente" / "Item cancelado"
constexpr int kErroAcrescimoKOV = 8008;         // an adjustment that cannot be applied or removed
constexpr int kErroCupomSemItensKOV = 8009;     // "Cupom sem itens"
constexpr int kErroPagamentoIncompletoKOV = 8010;
constexpr int kErroPagamentoCompletoKOV = 8011;  // a payment after the total was reached

constexpr std::size_t kMaximoItensCupomKOV = 999;
// "TipoDocEmEmissao" while a coupon is open, "TipoUltimoDocEmitido" once it closed.
constexpr int kTipoCupomFiscalKOV = 3;

enum class EstadoCupomKOV { Fechado, Aberto, Subtotal, Pagamento };
const char* NomeEstadoCupomKOV(EstadoCupomKOV e);

// A surcharge or discount, on an item or on the subtotal.
struct AjusteKOV {
    std::int64_t valor = 0;  // hundredths: positive a surcharge, negative a discount
    bool desconto = false;   // from the sign as sent: "-0,00" is a discount of nothing
    std::optional<std::int64_t> percentual;  // hundredths of a percent, unsigned, when asked so
};

struct ItemCupomKOV {
    int numero = 0;  // from 1
    // The tax as sent: by code (-2, 0, "T1"...) or by percentage.
    std::optional<std::string> codAliquota;
    std::optional<std::int64_t> percentualAliquota;  // hundredths
    bool aliquotaICMS = true;
    std::optional<int> slotAliquota;  // the programmed slot; none for the fixed codes
    std::string codProduto, nomeProduto, unidade;  // escapes decoded
    std::optional<int> departamento;
    std::int64_t precoMilesimos = 0;
    std::int64_t quantidadeMilesimos = 0;
    std::int64_t total = 0;  // hundredths: price × quantity, half up
    std::optional<AjusteKOV> ajuste;
    bool cancelado = false;

    // What the item adds to the coupon: nothing once cancelled.
    std::int64_t Liquido() const;
};

struct PagamentoCupomKOV {
    int codigo = 0;  // the printer's code of the method; -2 is cash
    std::string nome;
    std::int64_t valor = 0;  // hundredths
    std::string textoAdicional;
};

struct DadosCupomKOV {
    std::int64_t coo = 0;
    std::string idConsumidor, nomeConsumidor, enderecoConsumidor;
    std::vector<ItemCupomKOV> itens;
    std::optional<AjusteKOV> acrescimoSubtotal, descontoSubtotal;
    std::vector<PagamentoCupomKOV> pagamentos;
    std::vector<std::string> textos;  // "ImprimeTexto" while in payment, decoded
    std::string operador;
    bool cancelado = false;

    // All in hundredths. Cancelled items count in none.
    std::int64_t Bruto() const;       // items before their adjustments
    std::int64_t TotalItens() const;  // items with their adjustments
    std::int64_t Total() const;       // net: TotalItens and the subtotal's adjustments
    std::int64_t Acrescimos() const;  // every surcharge
    std::int64_t Descontos() const;   // every discount, as a positive amount
    std::int64_t Pago() const;
    std::int64_t Troco() const;  // paid beyond the total, else 0
    std::size_t ItensVendidos() const;  // not cancelled
};

// Not locked: the printer serialises it with its answers.
class CupomKOV {
public:
    // The answer to a coupon word (`comando` in capitals); nullopt for any
    // other word, which the printer answers as before. Keeps the registers
    // "COO", "CCF", "GT", "TipoDocEmEmissao", "TipoUltimoDocEmitido",
    // "NomeEstadoFiscal" and the "TotalDoc..." amounts.
    std::optional<ResultadoKOV> Atende(const std::string& comando, const std::string& parametros,
                                       RegistrosKOV& registros);

    EstadoCupomKOV Estado() const { return estado_; }
    const DadosCupomKOV& Atual() const { return atual_; }  // empty while closed
    // The last coupon closed or cancelled.
    const std::optional<DadosCupomKOV>& Ultimo() const { return ultimo_; }
    int Fechados() const { return fechados_; }
    int Cancelados() const { return cancelados_; }

private:
    ResultadoKOV Abre(const std::string& p, RegistrosKOV& r);
    ResultadoKOV VendeItem(const std::string& p, const RegistrosKOV& r);
    ResultadoKOV AcresceItem(const std::string& p);
    ResultadoKOV CancelaItem(const std::string& p);
    ResultadoKOV AcresceSubtotal(const std::string& p);
    ResultadoKOV Paga(const std::string& p, const RegistrosKOV& r);
    ResultadoKOV Encerra(const std::string& p, RegistrosKOV& r);
    ResultadoKOV Cancela(RegistrosKOV& r);
    // Refuses a word outside the states that take it.
    std::optional<ResultadoKOV> ForaDeFase(bool aberto, bool subtotal, bool pagamento) const;
    void Termina(RegistrosKOV& r);
    void Publica(RegistrosKOV& r) const;

    EstadoCupomKOV estado_ = EstadoCupomKOV::Fechado;
    DadosCupomKOV atual_;
    std::optional<DadosCupomKOV> ultimo_;
    int fechados_ = 0;
    int cancelados_ = 0;
};

}  // namespace sim
