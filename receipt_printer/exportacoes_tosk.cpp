// The Tosk_ exports: each builds its packet and hands it to the line. Their
// MavroCupom_ second names are rows of the export table.
#include <algorithm>

#include "frame/estado.h"
#include "frame/proprias.h"
#include "platform/platform.h"
#include "receipt_printer/comandos.h"
#include "receipt_printer/status.h"
#include "receipt_printer/transporte.h"

namespace mavro::proprio {

namespace {

using tosk::Delimitacao;

// A packet the host's data could not fill is refused on a receipt printer;
// elsewhere the line says first that it has no such command.
std::int32_t EnviaSeCabe(const std::optional<std::string>& pacote) {
    if (!pacote && FamiliaTosk()) return RecusaParametro();
    // The empty string stands in only outside the receipt printer family, where EnviaPacoteTosk
    // reports the missing command before it looks at the packet.
    return EnviaPacoteTosk(pacote.value_or(std::string()), true);
}

// Only TamanhoAntes can be refused for its size, from 256 bytes on; ZeroNoFim has no length field
// to overflow.
std::int32_t CodigoBarras(std::uint8_t m, Delimitacao d, const std::string& texto) {
    return EnviaSeCabe(tosk::PacoteCodigoBarras(m, d, texto));
}

}  // namespace

std::int32_t Tosk_EnviaBuffer(const std::string& texto) { return EnviaPacoteTosk(texto, true); }

std::int32_t Tosk_EnviaBufferFormatado(const std::string& texto, std::int32_t a2, std::int32_t a3, std::int32_t a4,
                                       std::int32_t a5, std::int32_t a6) {
    return EnviaPacoteTosk(tosk::PacoteFormatado(texto, a2, a3, a4, a5, a6), true);
}

// Takes a pointer and a count, so zero bytes can be part of the command. The raw send does not
// wait for CTS.
std::int32_t Tosk_EnviaComando(const char* dados, std::int32_t tamanho) { return EnviaComandoTosk(dados, tamanho); }

std::int32_t Tosk_VerificaOnLine() { return VerificaOnLineTosk(); }
// On a serial printer, 2 when bit 04 of the reply is set and 1 when it is clear. The parallel port
// has no such signal and gives 0 with the status untouched.
std::int32_t Tosk_VerificaPoucoPapel() { return VerificaStatusTosk(TipoStatusTosk::PoucoPapel); }
// The serial request is the same as for PoucoPapel, but bit 20 of the reply decides. On the
// parallel port, 2 also comes back when the printer is not selected.
std::int32_t Tosk_VerificaFimPapel() { return VerificaStatusTosk(TipoStatusTosk::FimPapel); }
// The bit's sense is the reverse of the paper states: bit 04 set gives 1, clear gives 2.
std::int32_t Tosk_VerificaEstadoGaveta() { return VerificaStatusTosk(TipoStatusTosk::Gaveta); }

// Passes false, so a serial send does not wait for CTS first; the parallel send ignores this
// argument.
std::int32_t Tosk_AcionaGaveta() { return EnviaPacoteTosk(tosk::PacoteGaveta(), false); }

// The pause covers the sound and the gap after it: duracao 300 and intervalo 100 give d = 200 and
// a pause of 300 ms, while intervalo -500 gives no pause. It also follows the last sound. The
// result is that of the last send, or 0 when vezes is not positive and nothing is sent.
std::int32_t Tosk_AcionaBuzLite(std::int32_t vezes, std::int32_t duracao, std::int32_t intervalo) {
    const std::int32_t d = tosk::DuracaoBuzina(duracao);
    // A pause below zero is no pause; the sum cannot overflow in 64 bits.
    const std::int64_t pausa = std::max<std::int64_t>(0, std::int64_t{intervalo} + d);
    std::int32_t r = 0;
    for (std::int32_t i = 0; i < vezes; ++i) {
        r = EnviaPacoteTosk(tosk::PacoteBuzina(d), false);  // a failed sound does not stop the series
        plat::Dorme(static_cast<std::uint32_t>(pausa));
    }
    return r;
}

std::int32_t Tosk_AcionaGuilhotina(std::int32_t modo) { return EnviaPacoteTosk(tosk::PacoteGuilhotina(modo), true); }

std::int32_t Tosk_AcionaGuilhotinaParcial(std::int32_t n) {
    return EnviaPacoteTosk(tosk::PacoteGuilhotinaParcial(n), true);
}

// The codes from here to PLESSEY end their data with a zero byte: EAN8 with "1234567" sends 1D 6B
// 03, the seven digits and 00.
std::int32_t Tosk_ImprimeCodigoBarrasUPCA(const std::string& t) { return CodigoBarras(0x00, Delimitacao::ZeroNoFim, t); }
std::int32_t Tosk_ImprimeCodigoBarrasUPCE(const std::string& t) { return CodigoBarras(0x01, Delimitacao::ZeroNoFim, t); }
std::int32_t Tosk_ImprimeCodigoBarrasEAN13(const std::string& t) { return CodigoBarras(0x02, Delimitacao::ZeroNoFim, t); }
std::int32_t Tosk_ImprimeCodigoBarrasEAN8(const std::string& t) { return CodigoBarras(0x03, Delimitacao::ZeroNoFim, t); }
std::int32_t Tosk_ImprimeCodigoBarrasITF(const std::string& t) { return CodigoBarras(0x05, Delimitacao::ZeroNoFim, t); }
std::int32_t Tosk_ImprimeCodigoBarrasCODABAR(const std::string& t) { return CodigoBarras(0x06, Delimitacao::ZeroNoFim, t); }
std::int32_t Tosk_ImprimeCodigoBarrasISBN(const std::string& t) { return CodigoBarras(0x15, Delimitacao::ZeroNoFim, t); }
std::int32_t Tosk_ImprimeCodigoBarrasMSI(const std::string& t) { return CodigoBarras(0x16, Delimitacao::ZeroNoFim, t); }
std::int32_t Tosk_ImprimeCodigoBarrasPLESSEY(const std::string& t) { return CodigoBarras(0x17, Delimitacao::ZeroNoFim, t); }
// From here on a length byte comes before the data and no zero follows: CODE39 with "ABC" sends 1D
// 6B 45 03 41 42 43.
std::int32_t Tosk_ImprimeCodigoBarrasCODE39(const std::string& t) { return CodigoBarras(0x45, Delimitacao::TamanhoAntes, t); }
std::int32_t Tosk_ImprimeCodigoBarrasCODE93(const std::string& t) { return CodigoBarras(0x48, Delimitacao::TamanhoAntes, t); }
std::int32_t Tosk_ImprimeCodigoBarrasCODE128(const std::string& t) { return CodigoBarras(0x49, Delimitacao::TamanhoAntes, t); }

std::int32_t Tosk_ImprimeCodigoBarrasPDF417(std::int32_t p1, std::int32_t p2, std::int32_t p3, std::int32_t p4,
                                            const std::string& texto) {
    return EnviaSeCabe(tosk::PacotePDF417(p1, p2, p3, p4, texto));
}

// All five settings travel in one packet, so they are sent or refused together. p1 to p4 keep only
// their low byte, p5 its low two.
std::int32_t Tosk_ConfiguraCodigoBarras(std::int32_t p1, std::int32_t p2, std::int32_t p3, std::int32_t p4,
                                        std::int32_t p5) {
    return EnviaPacoteTosk(tosk::PacoteConfiguraCodigoBarras(p1, p2, p3, p4, p5), true);
}

// A width of 576 sends 1D 57 40 02.
std::int32_t Tosk_AjustaLarguraPapel(std::int32_t largura) {
    return EnviaPacoteTosk(tosk::PacoteLarguraPapel(largura), true);
}

std::int32_t Tosk_ImprimeBmpEspecial(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {
    return ReportaNaoImplementado("Tosk");
}

std::int32_t Tosk_ImprimeBitmap(std::int32_t, std::int32_t) { return ReportaNaoImplementado("Tosk_ImprimeBitmap"); }

}  // namespace mavro::proprio
