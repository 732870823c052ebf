/*
 * Plays the printer's end of a numeric-code serial protocol. Recebe cuts frames out of the pending
 * bytes and takes each reply from the forced queue or from Atende, which hands codes 30 to 34 to
 * Consulta and the rest to Ordem. Ordem moves estado_ and fills cupom_; closing or cancelling a
 * coupon carries its amounts into registros_, which Consulta reads back. A coupon has to be
 * opened, totalled and paid, in that order, before it can close. The handlers behind Recebe run
 * with m_ already held, so they must not call the public methods that lock it.
 */
#include "tests/simulators/impressora_numerica.h"

#include <cstdio>

#include "tests/simulators/texto_simulador.h"

namespace sim {

namespace {

constexpr char kSTX = '\x02';
constexpr char kETX = '\x03';
constexpr char kESC = '\x1B';

bool SoDigitos(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Text that yields no number counts as 0, so an accumulator holding such text starts again from
// zero.
std::int64_t Numero(const std::string& s) { return texto::Inteiro<std::int64_t>(s).value_or(0); }

// Pads with zeros on the left but never cuts: Digitos(7, 6) gives "000007", and a value wider than
// largura comes out longer than the field.
std::string Digitos(std::int64_t v, int largura) {
    char b[32];
    std::snprintf(b, sizeof b, "%0*lld", largura, static_cast<long long>(v));
    return b;
}

std::string Ok() { return RespostaOrdemNumerica(0); }
std::string Recusada(int codigo) { return RespostaOrdemNumerica(codigo, '-'); }

}  // namespace

std::string PedidoNumerico(const std::string& comando) { return std::string{kSTX, kESC, '$'} + comando + kETX; }

std::string RespostaOrdemNumerica(int codigo, char marca) {
    // The braces matter: they build a string of these two characters, while parentheses would mean
    // a count and a fill character. Code 23 with '-' gives STX "-000023" ETX.
    return std::string{kSTX, marca} + "0000" + Digitos(codigo, 2) + kETX;
}

std::string RespostaConsultaNumerica(const std::string& dados, char marca) {
    return std::string{kSTX, marca} + "0000" + dados + kETX;
}

// Cancelled items stay in the list and are skipped here. Items of 1500 and 500, the second
// cancelled, with an ajuste of -200 give 1300.
std::int64_t CupomNumerico::Total() const {
    std::int64_t t = ajuste;
    for (const ItemNumerico& i : itens)
        if (!i.cancelado) t += i.total;
    return t;
}

ImpressoraNumerica::ImpressoraNumerica(bool modelo610) : modelo610_(modelo610) {
    // Ordem and FechaCupom add to these as numbers and write them back at the same widths, 14
    // digits here and 6 for register 41.
    registros_[36] = registros_[37] = registros_[38] = registros_[39] = registros_[40] = Digitos(0, 14);
    registros_[41] = Digitos(0, 6);
    registros_[42] = "0000";
    registros_[43] = "0000";
    registros_[47] = modelo610 ? "0610" : "0720";
    registros_[48] = "0001";
    registros_[49] = "MV0000000001";
    registros_[50] = "Dinheiro        ";
    registros_[51] = "Cartao          ";
    registros_[83] = "261226";
    registros_[86] = "0000";
}

// Handles as many complete frames as pendente holds and leaves an unfinished one there for the
// next call. The lock is taken anew for each frame and is still held while the reply is sent.
void ImpressoraNumerica::Recebe(std::string& pendente, Saida& saida) {
    for (;;) {
        const std::size_t inicio = pendente.find(kSTX);
        std::lock_guard<std::mutex> l(m_);
        if (inicio == std::string::npos) {
            if (!pendente.empty()) erros_.push_back("bytes fora de quadro: \"" + Visivel(pendente) + "\"");
            pendente.clear();
            return;
        }
        // Stray bytes before STX are logged and dropped, so that the frame starts at index 0 as
        // the offsets below expect.
        if (inicio > 0) {
            erros_.push_back("bytes fora de quadro: \"" + Visivel(pendente.substr(0, inicio)) + "\"");
            pendente.erase(0, inicio);
        }
        const std::size_t fim = pendente.find(kETX, 1);
        if (fim == std::string::npos) return;
        PedidoRecebidoNumerico p;
        p.bruto = pendente.substr(0, fim + 1);
        pendente.erase(0, fim + 1);
        // The shortest good frame is STX ESC "$" ETX, four bytes with an empty command. The size
        // test comes first, which keeps the indexing and the size() - 4 below in range.
        p.bemFormado = p.bruto.size() >= 4 && p.bruto[1] == kESC && p.bruto[2] == '$';
        if (p.bemFormado) {
            p.comando = p.bruto.substr(3, p.bruto.size() - 4);
        } else {
            erros_.push_back("cabecalho invalido: \"" + Visivel(p.bruto) + "\"");
            p.comando = p.bruto.substr(1, p.bruto.size() - 2);
        }
        std::optional<Comportamento> comportamento = comportamento_;
        // A forced reply is used up by one request, even a malformed one, and bypasses Atende, so
        // coupon state and registers don't move. Its own behaviour, if set, wins over the general
        // one.
        if (!forcadas_.empty()) {
            p.resposta = forcadas_.front().bytes;
            if (forcadas_.front().comportamento) comportamento = forcadas_.front().comportamento;
            forcadas_.erase(forcadas_.begin());
        } else {
            p.resposta = p.bemFormado ? Atende(p.comando) : Recusada(kCabecalhoInvalidoNum);
        }
        // Recorded before sending, so a client that already has its answer also finds the request
        // in Pedidos.
        pedidos_.push_back(p);
        if (comportamento)
            saida.Envia(p.resposta, *comportamento);
        else
            saida.Envia(p.resposta);
    }
}

std::string ImpressoraNumerica::Atende(const std::string& c) {
    if (c.size() < 2) return Recusada(kComandoInexistenteNum);
    // A command that doesn't start with two digits becomes -1 and goes to Ordem, where no code
    // matches and it is refused as nonexistent.
    const int numero = SoDigitos(c.substr(0, 2)) ? std::stoi(c.substr(0, 2)) : -1;
    return numero >= 30 && numero <= 34 ? Consulta(c) : Ordem(c);
}

std::string ImpressoraNumerica::Consulta(const std::string& c) {
    if (c == "30") return RespostaConsultaNumerica(aliquotas_);
    if (c == "32") return RespostaConsultaNumerica(status_);
    if (c == "33") return RespostaConsultaNumerica(relogio_);
    // The fixed length leaves exactly two digits for the register: "34M40" reads 40.
    if (c.size() == 5 && c.compare(0, 3, "34M") == 0 && SoDigitos(c.substr(3))) {
        const int n = std::stoi(c.substr(3));
        // 96 is computed from cupom_ and never read from registros_. It still answers after a
        // coupon closes, because cupom_ is only reset by the next "10".
        if (n == 96) return RespostaConsultaNumerica(Digitos(cupom_.Total(), 14));
        auto it = registros_.find(n);
        // 57: register not programmed.
        return it == registros_.end() ? Recusada(57) : RespostaConsultaNumerica(it->second);
    }
    return Recusada(kComandoInexistenteNum);
}

std::string ImpressoraNumerica::Ordem(const std::string& c) {
    const bool emCupom = estado_ == EstadoNumerico::Vendendo || estado_ == EstadoNumerico::Totalizado ||
                         estado_ == EstadoNumerico::Pagando;
    const std::string n = c.substr(0, 2);
    const bool livre = estado_ == EstadoNumerico::Livre;
    // The documents and readings that need a free printer.
    auto Abre = [&](EstadoNumerico novo) {
        if (!livre) return Recusada(emCupom ? kDuranteCupomNum : 25);
        estado_ = novo;
        return Ok();
    };
    if (n == "10") {
        if (c.size() != (modelo610_ ? 2u : 30u)) return Recusada(kSintaxeNum);
        if (!livre) return Recusada(kDuranteCupomNum);
        cupom_ = CupomNumerico();
        estado_ = EstadoNumerico::Vendendo;
        // The number advances on opening, so a coupon that is later cancelled has still used one
        // up.
        registros_[41] = Digitos(Numero(registros_[41]) + 1, 6);
        return Ok();
    }
    if (n == "11") {
        if (estado_ != EstadoNumerico::Vendendo) return Recusada(livre ? kAbrirCupomNum : kTotalizadoNum);
        const std::size_t w = modelo610_ ? 6 : 7;
        // The fields read below take 49 + w characters, which leaves a tail of 20 or 76 that is
        // not checked. The totals are 75 or 131 for modelo610_ and 76 or 132 otherwise.
        const std::size_t curto = 69 + w, longo = 125 + w;
        if (c.size() != curto && c.size() != longo) return Recusada(kSintaxeNum);
        const char letra = c[2];
        if (modelo610_ ? letra != '-' : (letra != 'G' && letra != 'H')) return Recusada(kSintaxeNum);
        // i is a cursor that each substr advances before reading. With w = 7, qtd starts at 3,
        // preco at 10, aliquota at 21, marca at 24, desconto at 25, codigo at 42 after two skipped
        // characters, and tipo at 55.
        std::size_t i = 3;
        const std::string qtd = c.substr(i, w);
        const std::string preco = c.substr(i += w, 11);
        const std::string aliquota = c.substr(i += 11, 3);
        const char marca = c[i += 3];
        const std::string desconto = c.substr(i += 1, 15);
        const std::string codigo = c.substr(i += 15 + 2, 13);
        const char tipo = c[i += 13];
        // A letter from TFIN and two digits, as in "T01". The order of these checks decides which
        // code is returned when several fields are wrong.
        if (std::string("TFIN").find(aliquota[0]) == std::string::npos || !SoDigitos(aliquota.substr(1)))
            return Recusada(kSituacaoTributariaNum);
        if (marca != '&') return Recusada(5);
        if (!SoDigitos(qtd) || !SoDigitos(preco) || !SoDigitos(desconto) || !SoDigitos(codigo))
            return Recusada(kNaoNumericoNum);
        if (tipo != (c.size() == curto ? '0' : '2')) return Recusada(kSintaxeNum);
        // Brings the product down to hundredths, dropping any fraction: 1500 x 1000 / 1000 = 1500,
        // that is 1.500 units at 10.00 make 15.00. With "H" the price has one more decimal, hence
        // 10000. Seven digits times eleven still fit in 64 bits.
        const std::int64_t bruto = Numero(qtd) * Numero(preco) / (letra == 'H' ? 10000 : 1000);
        cupom_.itens.push_back({c, bruto - Numero(desconto), false});
        return Ok();
    }
    if (n == "12") {
        if (estado_ != EstadoNumerico::Vendendo) return Recusada(livre ? kAbrirCupomNum : kTotalizadoNum);
        if (c.size() != 5 || !SoDigitos(c.substr(2))) return Recusada(kSintaxeNum);
        const std::size_t item = static_cast<std::size_t>(std::stoi(c.substr(2)));
        // Items count from 1 and cancelled ones keep their place, so later numbers don't shift.
        // Cancelling the same item twice is refused.
        if (item < 1 || item > cupom_.itens.size() || cupom_.itens[item - 1].cancelado)
            return Recusada(kItemInexistenteNum);
        cupom_.itens[item - 1].cancelado = true;
        return Ok();
    }
    if (n == "06") {
        if (estado_ != EstadoNumerico::Vendendo) return Recusada(livre ? kAbrirCupomNum : kTotalizadoNum);
        const bool acrescimo = c.compare(0, 4, "06@&") == 0;
        const std::string valor = c.substr(acrescimo ? 4 : 3);
        if ((!acrescimo && c.compare(0, 3, "06&") != 0) || valor.size() != 15 || !SoDigitos(valor))
            return Recusada(kSintaxeNum);
        // "06&" followed by 000000000000250 stores -250, and the same digits after "06@&" store
        // 250.
        cupom_.ajuste = acrescimo ? Numero(valor) : -Numero(valor);
        estado_ = EstadoNumerico::Totalizado;
        return Ok();
    }
    if (n == "07") {
        if (!emCupom) return Recusada(kAbrirCupomNum);
        if (estado_ == EstadoNumerico::Vendendo) return Recusada(kTotalizarNum);
        if (c.size() != 20 || !SoDigitos(c.substr(2, 17))) return Recusada(kSintaxeNum);
        // Skips the two digits after "07" and adds the next fifteen, so several payments add up.
        // The twentieth character is not checked.
        cupom_.pago += Numero(c.substr(4, 15));
        estado_ = EstadoNumerico::Pagando;
        return Ok();
    }
    if (n == "08") {
        if (!emCupom) return Recusada(kAbrirCupomNum);
        // The three digits give the length of the text after them: "08S005Hello" has 11
        // characters, and 11 - 6 = 5.
        if (c.size() < 6 || c[2] != 'S' || !SoDigitos(c.substr(3, 3)) ||
            static_cast<std::size_t>(std::stoi(c.substr(3, 3))) != c.size() - 6)
            return Recusada(kSintaxeNum);
        // Even a coupon that totals zero needs one "07" first, since only a payment leads to
        // Pagando.
        if (estado_ != EstadoNumerico::Pagando) return Recusada(kTotalizarNum);
        if (cupom_.pago < cupom_.Total()) return Recusada(kFaltaPagamentoNum);
        FechaCupom();
        return Ok();
    }
    if (n == "14") {
        if (c != "14") return Recusada(kSintaxeNum);
        if (!emCupom) return Recusada(kCancelamentoNum);
        // Only register 38 takes the amount; the sales, discount and surcharge registers move in
        // FechaCupom alone, which a cancelled coupon never reaches.
        registros_[38] = Digitos(Numero(registros_[38]) + cupom_.Total(), 14);
        ++cancelados_;
        estado_ = EstadoNumerico::Livre;
        return Ok();
    }
    // Readings answer at once and leave the state alone. "17" carries twelve digits and "18"
    // eight.
    if (c == "150" || c == "160" || ((n == "17" && c.size() == 14) || (n == "18" && c.size() == 10))) {
        if (!SoDigitos(c.substr(2))) return Recusada(kNaoNumericoNum);
        return livre ? Ok() : Recusada(kDuranteCupomNum);
    }
    if (c == "151") return Abre(EstadoNumerico::Relatorio);
    if (c == "20") return Abre(EstadoNumerico::Vinculado);
    if (c == "22") return Abre(EstadoNumerico::NaoFiscal);
    if (n == "26") {
        if (estado_ != EstadoNumerico::Relatorio && estado_ != EstadoNumerico::Vinculado)
            return Recusada(kAbrirNaoFiscalNum);
        // "260" plus a line of exactly 40 or 48 columns, so the client has to pad short lines.
        if (c.compare(0, 3, "260") != 0 || c.size() != (modelo610_ ? 43u : 51u)) return Recusada(kSintaxeNum);
        linhas_.push_back(c.substr(3));
        return Ok();
    }
    if (n == "23") {
        if (estado_ != EstadoNumerico::NaoFiscal) return Recusada(kAbrirNaoFiscalNum);
        if (c.size() != 24 || !SoDigitos(c.substr(2, 17)) || c.substr(19) != "%0000") return Recusada(kSintaxeNum);
        return Ok();
    }
    if (c == "21") {
        if (estado_ != EstadoNumerico::Relatorio && estado_ != EstadoNumerico::Vinculado &&
            estado_ != EstadoNumerico::NaoFiscal)
            return Recusada(kAbrirNaoFiscalNum);
        estado_ = EstadoNumerico::Livre;
        return Ok();
    }
    // Accepted in any state, without effect, but only with exactly this text.
    if (c == "240\x14P" || c == "01000" || c == "03     ") return Ok();
    return Recusada(kComandoInexistenteNum);
}

// Posts a paid coupon. Items of 1500 and a cancelled 500 with an ajuste of -200 add 1500 to
// register 40, 500 to 38, 200 to 36 and 1300 to 39. cupom_ is left as it was, so Cupom still shows
// it.
void ImpressoraNumerica::FechaCupom() {
    std::int64_t bruto = 0, cancelado = 0;
    for (const ItemNumerico& i : cupom_.itens) (i.cancelado ? cancelado : bruto) += i.total;
    registros_[40] = Digitos(Numero(registros_[40]) + bruto, 14);
    registros_[38] = Digitos(Numero(registros_[38]) + cancelado, 14);
    if (cupom_.ajuste < 0) registros_[36] = Digitos(Numero(registros_[36]) - cupom_.ajuste, 14);
    if (cupom_.ajuste > 0) registros_[37] = Digitos(Numero(registros_[37]) + cupom_.ajuste, 14);
    registros_[39] = Digitos(Numero(registros_[39]) + cupom_.Total(), 14);
    ++fechados_;
    estado_ = EstadoNumerico::Livre;
}

// The value is stored as given and later orders count on from it: with 41 set to "000099", the
// next "10" leaves "000100".
void ImpressoraNumerica::DefineRegistro(int numero, const std::string& valor) {
    std::lock_guard<std::mutex> l(m_);
    registros_[numero] = valor;
}
std::optional<std::string> ImpressoraNumerica::Registro(int numero) const {
    std::lock_guard<std::mutex> l(m_);
    auto it = registros_.find(numero);
    if (it == registros_.end()) return std::nullopt;
    return it->second;
}
// A query for the register is then refused with 57, until something writes it again.
void ImpressoraNumerica::RemoveRegistro(int numero) {
    std::lock_guard<std::mutex> l(m_);
    registros_.erase(numero);
}
void ImpressoraNumerica::DefineStatus(const std::string& dados) {
    std::lock_guard<std::mutex> l(m_);
    status_ = dados;
}
void ImpressoraNumerica::DefineRelogio(const std::string& dados) {
    std::lock_guard<std::mutex> l(m_);
    relogio_ = dados;
}
void ImpressoraNumerica::DefineAliquotas(const std::string& dados) {
    std::lock_guard<std::mutex> l(m_);
    aliquotas_ = dados;
}
// Forced replies queue up and are served in the order they were added.
void ImpressoraNumerica::Forca(const std::string& bytes, std::optional<Comportamento> c) {
    std::lock_guard<std::mutex> l(m_);
    forcadas_.push_back({bytes, std::move(c)});
}
// Takes no lock itself, because Forca locks m_ and a std::mutex can't be locked twice by one
// thread.
void ImpressoraNumerica::Recusa(int codigo) { Forca(Recusada(codigo)); }
void ImpressoraNumerica::DefineComportamento(std::optional<Comportamento> c) {
    std::lock_guard<std::mutex> l(m_);
    comportamento_ = std::move(c);
}
EstadoNumerico ImpressoraNumerica::Estado() const {
    std::lock_guard<std::mutex> l(m_);
    return estado_;
}
CupomNumerico ImpressoraNumerica::Cupom() const {
    std::lock_guard<std::mutex> l(m_);
    return cupom_;
}
int ImpressoraNumerica::CuponsFechados() const {
    std::lock_guard<std::mutex> l(m_);
    return fechados_;
}
int ImpressoraNumerica::CuponsCancelados() const {
    std::lock_guard<std::mutex> l(m_);
    return cancelados_;
}
std::vector<std::string> ImpressoraNumerica::Linhas() const {
    std::lock_guard<std::mutex> l(m_);
    return linhas_;
}
std::vector<PedidoRecebidoNumerico> ImpressoraNumerica::Pedidos() const {
    std::lock_guard<std::mutex> l(m_);
    return pedidos_;
}
std::vector<std::string> ImpressoraNumerica::Comandos() const {
    std::lock_guard<std::mutex> l(m_);
    std::vector<std::string> r;
    for (const PedidoRecebidoNumerico& p : pedidos_) r.push_back(p.comando);
    return r;
}
// Clears the requests only; logged errors, printed lines and coupon state stay.
void ImpressoraNumerica::LimpaPedidos() {
    std::lock_guard<std::mutex> l(m_);
    pedidos_.clear();
}
std::vector<std::string> ImpressoraNumerica::Erros() const {
    std::lock_guard<std::mutex> l(m_);
    return erros_;
}

}  // namespace sim
