/*
 * Cuts request frames from the front of a caller's buffer, records them and answers from a
 * per-command script. Recebe drives it: Proxima picks the scripted or default answer for a request
 * with a good CRC, Quadro wraps it, and the tail setting and any last-byte defect are applied to
 * the finished frame. One mutex guards the script, the settings and the logs, so a test thread can
 * program and read while another thread serves.
 */
#include "tests/simulators/impressora_binaria.h"

#include <array>
#include <cstdio>
#include <utility>

namespace sim {

namespace {

constexpr char kESC = '\x1B';
constexpr int kStatusCrcDoPedido = 401;

// The CRC by table, apart from the library's bit loop, so the two check
// each other.
const std::array<std::uint16_t, 256>& TabelaCrc() {
    static const std::array<std::uint16_t, 256> t = [] {
        std::array<std::uint16_t, 256> r{};
        for (unsigned i = 0; i < 256; ++i) {
            std::uint16_t v = static_cast<std::uint16_t>(i);
            // Entry 128 shows the steps: seven plain shifts bring it to 1, the eighth drops that
            // bit and XORs, leaving 0xA001.
            for (int k = 0; k < 8; ++k) v = static_cast<std::uint16_t>(v & 1 ? (v >> 1) ^ 0xA001 : v >> 1);
            r[i] = v;
        }
        return r;
    }();
    return t;
}

std::string CrcAltoBaixo(const std::string& bytes) {
    const std::uint16_t c = ImpressoraBinaria::Crc(bytes);
    return {static_cast<char>(c >> 8), static_cast<char>(c & 0xFF)};
}

std::string TresDigitos(int status) {
    char b[8];
    std::snprintf(b, sizeof b, "%03d", status % 1000);
    return b;
}

}  // namespace

RespostaBinaria RespostaBinaria::Status(int status, std::string resto) {
    RespostaBinaria r;
    r.dados = TresDigitos(status) + resto;
    return r;
}

RespostaBinaria RespostaBinaria::Com(Defeito defeito) {
    RespostaBinaria r;
    r.defeito = defeito;
    return r;
}

std::uint16_t ImpressoraBinaria::Crc(const std::string& bytes) {
    std::uint16_t c = 0xFFFF;
    for (unsigned char b : bytes) c = static_cast<std::uint16_t>((c >> 8) ^ TabelaCrc()[(c ^ b) & 0xFF]);
    return c;
}

std::string ImpressoraBinaria::Quadro(char comando, const std::string& dados) {
    // LEN is a single byte, so dados may hold at most 255 bytes. The CRC leaves out ESC: '!' with
    // "401" is summed over five bytes and gives a frame of eight.
    std::string corpo = std::string(1, comando) + static_cast<char>(dados.size() & 0xFF) + dados;
    return kESC + corpo + CrcAltoBaixo(corpo);
}

void ImpressoraBinaria::Programa(char comando, RespostaBinaria r) {
    std::lock_guard<std::mutex> l(m_);
    roteiro_[comando].push_back(std::move(r));
}

void ImpressoraBinaria::DefineCauda(Cauda cauda) {
    std::lock_guard<std::mutex> l(m_);
    cauda_ = cauda;
}

void ImpressoraBinaria::DefinePadrao(RespostaBinaria r) {
    std::lock_guard<std::mutex> l(m_);
    padrao_ = std::move(r);
}

std::vector<PedidoBinario> ImpressoraBinaria::Pedidos() const {
    std::lock_guard<std::mutex> l(m_);
    return pedidos_;
}

std::vector<std::string> ImpressoraBinaria::Brutos() const {
    std::lock_guard<std::mutex> l(m_);
    std::vector<std::string> r;
    for (const PedidoBinario& p : pedidos_) r.push_back(p.bruto);
    return r;
}

std::vector<std::string> ImpressoraBinaria::Erros() const {
    std::lock_guard<std::mutex> l(m_);
    return erros_;
}

void ImpressoraBinaria::Limpa() {
    // The tail chosen with DefineCauda survives this call.
    std::lock_guard<std::mutex> l(m_);
    pedidos_.clear();
    erros_.clear();
    roteiro_.clear();
    padrao_ = RespostaBinaria();
}

// The caller already holds m_, which is not recursive, so locking here would deadlock. A used-up
// queue stays in the map, hence the test for empty.
RespostaBinaria ImpressoraBinaria::Proxima(char comando) {
    auto it = roteiro_.find(comando);
    if (it == roteiro_.end() || it->second.empty()) return padrao_;
    RespostaBinaria r = std::move(it->second.front());
    it->second.pop_front();
    return r;
}

void ImpressoraBinaria::Recebe(std::string& pendente, Saida& saida) {
    std::lock_guard<std::mutex> l(m_);
    for (;;) {
        const std::size_t esc = pendente.find(kESC);
        // Without any ESC, esc is npos, so the whole buffer counts as stray and is erased; an
        // empty buffer logs nothing.
        if (esc != 0) {
            const std::string fora = pendente.substr(0, esc);
            if (!fora.empty()) erros_.push_back("bytes fora de quadro: " + Visivel(fora));
            pendente.erase(0, esc);
        }
        if (pendente.size() < 3) return;
        // The 5 is ESC, command, LEN and two CRC bytes. The cast keeps a LEN above 127 from
        // turning negative where char is signed.
        const std::size_t total = static_cast<unsigned char>(pendente[2]) + std::size_t{5};
        if (pendente.size() < total) return;

        PedidoBinario p;
        p.bruto = pendente.substr(0, total);
        pendente.erase(0, total);
        p.comando = p.bruto[1];
        p.dados = p.bruto.substr(3, total - 5);
        p.crcCerto = CrcAltoBaixo(p.bruto.substr(1, total - 3)) == p.bruto.substr(total - 2);
        pedidos_.push_back(p);

        RespostaBinaria r;
        if (p.crcCerto) {
            r = Proxima(p.comando);
        } else {
            // Proxima is not called here, so a scripted answer stays queued for the next good
            // request.
            erros_.push_back("CRC errado: " + Visivel(p.bruto));
            r = RespostaBinaria::Status(kStatusCrcDoPedido);
        }
        using Defeito = RespostaBinaria::Defeito;
        if (r.defeito == Defeito::Silencio) continue;
        // Curta cuts the data before framing, so LEN and CRC agree with the one byte left.
        std::string quadro = Quadro(p.comando, r.defeito == Defeito::Curta ? r.dados.substr(0, 1) : r.dados);
        if (cauda_ == Cauda::CrcBaixoPrimeiro) std::swap(quadro[quadro.size() - 2], quadro[quadro.size() - 1]);
        if (cauda_ == Cauda::Zeros) quadro.replace(quadro.size() - 2, 2, 2, '\0');
        // Comes after the tail is set, so it alters the byte really sent; the nonzero mask always
        // changes it.
        if (r.defeito == Defeito::CrcErrado) quadro.back() = static_cast<char>(quadro.back() ^ 0x5A);
        if (r.defeito == Defeito::Cortada) quadro.pop_back();
        if (r.comportamento)
            saida.Envia(r.antes + quadro, *r.comportamento);
        else
            saida.Envia(r.antes + quadro);
    }
}

}  // namespace sim
