/*
 * Turns the arguments of the exports into the fixed-width data of binary-frame commands and sends
 * each through MAVROR7_EnviaComando. The field builders return an empty optional when a value does
 * not fit, and the operation then ends in RecusaMAVROR7 instead of sending a shifted or shortened
 * field. Documents that are closed or cancelled are followed by a paper feed whose length comes
 * from the configuration. The outcome of an exchange is also held in the shared Estado(), so the
 * order of closing, saving the status and feeding matters.
 */
#include "legacy/binary_frame/operacoes.h"

#include "frame/configuracao.h"
#include "frame/estado.h"
#include "frame/formatos.h"
#include "legacy/binary_frame/transceptor.h"

namespace mavro {

namespace {

constexpr char kLinhaTexto = '\x87';
constexpr char kFechaDocumento = '\x89';
constexpr char kCancelaCupom = '\x8A';
constexpr char kCancelaDocumento = '\x88';

// A command whose data could not be built goes nowhere.
std::int32_t Envia(char comando, const std::optional<std::string>& dados) {
    return dados ? MAVROR7_EnviaComando(comando, *dados) : RecusaMAVROR7();
}

// The status a command left, kept across the paper feed that follows it.
struct StatusGuardado {
    // Copies the shared status at construction, so the object must be created after the command to
    // keep and before the next one.
    StatusGuardado() : codigo(Estado().CodigoErro), mensagem(Estado().MensagemErro), st2(Estado().ST2) {}
    void Restaura() const {
        Estado().CodigoErro = codigo;
        Estado().MensagemErro = mensagem;
        Estado().ST2 = st2;
    }
    std::int32_t codigo;
    std::string mensagem;
    std::int32_t st2;
};

// Closes the document and feeds paper whatever the closing gave; a refused
// closing keeps its own status, so the feed cannot make it look accepted.
std::int32_t FechaEAvanca() {
    const std::int32_t r = MAVROR7_EnviaComando(kFechaDocumento, "");
    const StatusGuardado fechamento;
    MAVROR7_AvancaLinhasEntreCupons();
    // After an accepted closing, whatever the feed left in Estado() stays, while the result is
    // still that of the closing.
    if (r != 1) fechamento.Restaura();
    return r;
}

}  // namespace

// Leading zeros do not count towards the width: with a width of 3, 0012 fits and 1234 is refused.
// The negative test comes first because the cast would turn -1 into a huge limit.
std::optional<std::string> CampoZerosMAVROR7(const std::string& texto, int largura) {
    if (largura < 0 || RemoveZerosEsquerda(ExtraiDigitos(texto)).size() > static_cast<std::size_t>(largura))
        return std::nullopt;
    return PreencheZerosEsquerda(texto, largura);
}

// The letters share the field with the numbers, so FF and 10 both give 10. A 5 becomes 05, and 100
// or a negative number is refused.
std::optional<std::string> CampoAliquotaMAVROR7(const std::string& aliquota) {
    if (aliquota == "FF") return std::string("10");
    if (aliquota == "II") return std::string("11");
    if (aliquota == "NN") return std::string("12");
    int v = 0;
    // Two digits carry the index; a wider number would be cut into another one.
    if (!TextoParaInteiro(aliquota, v) || v < 0 || v > 99) return std::nullopt;
    return PreencheZerosEsquerda(std::to_string(v), 2);
}

std::optional<std::string> CampoQuantidadeMAVROR7(const std::string& quantidade) {
    std::string q = quantidade;
    CompletaCasasDecimais(3, q);
    // The comma is looked for first, so in 1.234,500 the dot is not taken for the decimal mark.
    std::size_t virgula = q.find(',');
    if (virgula == std::string::npos) virgula = q.find('.');
    // Decimals past the third would shift the value by a power of ten; zeros
    // there change nothing.
    if (virgula != std::string::npos && q.size() - virgula - 1 > 3) {
        // With 1,5000 the rest is one 0 and the text is cut to 1,500; with 1,5004 the quantity is
        // refused.
        const std::string alem = q.substr(virgula + 4);
        if (alem.find_first_not_of('0') != std::string::npos) return std::nullopt;
        q.erase(virgula + 4);
    }
    return CampoZerosMAVROR7(q, 7);
}

// The fields are 13, 30, 7, 2, 8, 1, 2 and 2 characters wide, 65 in all when code, description and
// unit keep to their widths.
std::optional<std::string> RegistroItemMAVROR7(const std::string& codigo, const std::string& descricao,
                                               const std::string& aliquota, const std::string& unidade,
                                               const std::string& quantidade, std::int32_t casasDecimais,
                                               const std::string& valorUnitario) {
    const std::optional<std::string> qtd = CampoQuantidadeMAVROR7(quantidade);
    const std::optional<std::string> preco = CampoZerosMAVROR7(valorUnitario, 8);
    const std::optional<std::string> trib = CampoAliquotaMAVROR7(aliquota);
    // One digit: another count would move every field after it.
    if (!qtd || !preco || !trib || casasDecimais < 0 || casasDecimais > 9) return std::nullopt;
    return PreencheZerosEsquerda(codigo, 13) + PreencheEspacosDireita(descricao, 30) + *qtd +
           PreencheEspacosDireita(unidade, 2) + *preco + std::to_string(casasDecimais) + *trib + "11";
}

// One digit travels: 7 gives 7, 12 gives 2 and 10 gives 0.
std::string DadosAvancoMAVROR7(std::int32_t linhas) {
    // A negative count feeds nothing extra rather than send a non-digit.
    return std::string(1, static_cast<char>('0' + (linhas > 0 ? linhas % 10 : 0)));
}

std::int32_t MAVROR7_AbreCupom(const std::string&) { return MAVROR7_EnviaComando('!', "S"); }

std::int32_t MAVROR7_VendeItem(const std::string& codigo, const std::string& descricao,
                               const std::string& aliquota, const std::string& unidade,
                               const std::string& quantidade, std::int32_t casasDecimais,
                               const std::string& valorUnitario, const std::string&, const std::string&) {
    return Envia('%', RegistroItemMAVROR7(codigo, descricao, aliquota, unidade, quantidade, casasDecimais,
                                          valorUnitario));
}

std::int32_t MAVROR7_CancelaItemGenerico(const std::string& item) {
    return Envia('*', CampoZerosMAVROR7(item, 3));
}

std::int32_t MAVROR7_CancelaCupom() {
    const std::int32_t r = MAVROR7_EnviaComando(kCancelaCupom, "");
    // The second cancelling command is tried only after the first is refused. If both fail, the
    // first result is returned and no paper is fed.
    if (r != 1 && MAVROR7_EnviaComando(kCancelaDocumento, "") != 1) return r;
    MAVROR7_AvancaLinhasEntreCupons();
    return 1;
}

std::int32_t MAVROR7_FechaCupom(const std::string&, const std::string&, const std::string&, const std::string&,
                                const std::string&, const std::string& mensagem) {
    if (!SemBrancos(mensagem).empty()) {
        // A message that cannot travel would be lost while the coupon closes.
        if (mensagem.size() > kMaiorDadoMAVROR7) return RecusaMAVROR7();
        // The result is not looked at, so the closing follows even when the text line is refused.
        MAVROR7_EnviaComando(kLinhaTexto, mensagem);
    }
    return FechaEAvanca();
}

std::int32_t MAVROR7_FechaRelatorioGerencial() { return FechaEAvanca(); }

std::int32_t MAVROR7_RelatorioGerencial(const std::string& texto) {
    return MAVROR7_EnviaComando(kLinhaTexto, texto);
}

std::int32_t MAVROR7_UsaComprovanteNaoFiscalVinculado(const std::string& texto) {
    return MAVROR7_EnviaComando(kLinhaTexto, texto);
}

std::int32_t MAVROR7_UsaRelatorioGerencialMFD(const std::string& texto) {
    return MAVROR7_EnviaComando(kLinhaTexto, texto);
}

std::int32_t MAVROR7_EfetuaFormaPagamento(const std::string& forma, const std::string& valor) {
    int codigo = 0;
    const std::optional<std::string> campo = CampoZerosMAVROR7(valor, 9);
    if (!TextoParaInteiro(forma, codigo) || !campo) return RecusaMAVROR7();
    // Only the last digit of the form is sent, 12 going as 2. The std::string around the zero is
    // needed, since a char plus a literal would be pointer arithmetic.
    return MAVROR7_EnviaComando('+', std::to_string(codigo).back() + std::string("0") + *campo);
}

std::int32_t MAVROR7_LeituraX() { return MAVROR7_EnviaComando('1', "OPERADOR"); }

std::int32_t MAVROR7_ReducaoZ(const std::string&, const std::string&) {
    return MAVROR7_EnviaComando('2', "OPERADOR");
}

std::int32_t MAVROR7_AbreComprovanteNaoFiscalVinculado(const std::string& forma, const std::string& valor,
                                                       const std::string& coo) {
    const std::optional<std::string> c = CampoZerosMAVROR7(coo, 6), f = CampoZerosMAVROR7(forma, 2),
                                     v = CampoZerosMAVROR7(valor, 9);
    if (!c || !f || !v) return RecusaMAVROR7();
    // The coo goes first although it is the last parameter; the data is 6, 2, 9 and 2 characters,
    // 19 in all.
    return MAVROR7_EnviaComando('$', *c + *f + *v + "00");
}

std::int32_t MAVROR7_AbreComprovanteNaoFiscalVinculadoMFD(const std::string& forma, const std::string& valor,
                                                          const std::string& coo, const std::string&,
                                                          const std::string&, const std::string&) {
    return MAVROR7_AbreComprovanteNaoFiscalVinculado(forma, valor, coo);
}

std::int32_t MAVROR7_AcionaGaveta() { return MAVROR7_EnviaComando('S', ""); }

std::int32_t MAVROR7_AbreRelatorioGerencial() { return MAVROR7_EnviaComando('8', "1"); }

std::int32_t MAVROR7_AbreRelatorioGerencialMFD(const std::string& indice) {
    return MAVROR7_EnviaComando('8', indice);
}

// The configuration is read at each call, so a changed spacing applies from the next feed.
std::int32_t MAVROR7_AvancaLinhasEntreCupons() {
    return MAVROR7_EnviaComando('R', DadosAvancoMAVROR7(Configuracao().EspacamentoDocumentos));
}

}  // namespace mavro
