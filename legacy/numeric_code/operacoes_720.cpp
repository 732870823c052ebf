#include "legacy/numeric_code/operacoes_720.h"

#include "frame/configuracao.h"
#include "frame/estado.h"
#include "frame/formatos.h"
#include "legacy/numeric_code/transceptor_720.h"

namespace mavro {

namespace {

// Any configured value other than 1 selects the wider 48-column layout and the longer sale and
// coupon fields.
bool Modelo610() { return Configuracao().ModeloImpressora == 1; }

// Columns of a text line of a report or a linked voucher.
int ColunasLinha() { return Modelo610() ? 40 : 48; }

// The -1 for a character that is not hexadecimal has to be tested before two digits are combined,
// since it would otherwise distort the byte.
int ValorHex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A reply whose data cannot be what the printer sends.
std::int32_t RespostaInvalida() {
    // Only the message is set here; CodigoErro keeps what the exchange left, so the 0 result is
    // what signals the failure.
    Estado().MensagemErro = "Resposta invalida do ECF";
    return 0;
}

// A percentage cannot travel: the printers' fields hold amounts only.
bool PercentualNaoZero(const std::string& modo, const std::string& valor) {
    // A zero percentage is let through: "%" with "0,00" leaves no digits once the leading zeros
    // are gone, and a zero amount means the same.
    return modo == "%" && !RemoveZerosEsquerda(ExtraiDigitos(valor)).empty();
}

std::int32_t Envia(const std::string& comando) { return MAVRO720_EnviaComando(comando); }

// One register read into Retorno.
std::int32_t Registrador(int registro) { return MAVRO720_LeRegistrador(registro, Estado().Retorno); }

// "33": the printer's clock as digits, date then time.
std::int32_t LeRelogio(std::string& data, std::string* hora) {
    EstadoUltimoComando& e = Estado();
    const std::int32_t r = Envia("33");
    if (r != 1) {
        data.clear();
        if (hora) hora->clear();
        return r;
    }
    // Separators are dropped first because the cuts below go by position: "10/03/24 14:25:09"
    // would become "100324142509", giving "100324" and "142509".
    e.Resposta = ExtraiDigitos(e.Resposta);
    data = e.Resposta.substr(0, 6);
    // substr throws when its start lies beyond the end, so the size test is what lets a short
    // reply yield an empty hour.
    if (hora) *hora = e.Resposta.size() > 6 ? e.Resposta.substr(6, 6) : std::string();
    return r;
}

// "32": the status data; a failed query leaves the data empty.
std::int32_t LeStatus(std::string& dados) {
    const std::int32_t r = Envia("32");
    dados = r == 1 ? Estado().Resposta : std::string();
    return r;
}

// The two fiscal-memory readings: two numbers of the same width.
std::int32_t LeituraMF(const char* numero, int largura, const std::string& inicial, const std::string& final_) {
    std::string a, b;
    // Both bounds are checked before sending, so one bad bound sends nothing. With width 6,
    // "010324" and "310324" travel as one run of twelve digits after the command number.
    if (!CampoZeros(inicial, largura, a) || !CampoZeros(final_, largura, b)) return RecusaParametro();
    return Envia(numero + a + b);
}

// Cash in and out: the document is closed whatever happened, and the first
// failure is what the host is told.
std::int32_t MovimentoCaixa(const std::string& valor, const std::string& forma) {
    std::string campoForma, campoValor;
    // Refusal has to come before "22": past that point a document may be open and "21" must
    // follow.
    if (!CampoZeros(forma, 2, campoForma) || !CampoZeros(valor, 15, campoValor)) return RecusaParametro();
    EstadoUltimoComando& e = Estado();
    std::int32_t r = Envia("22");
    if (r == 1) r = Envia("23" + campoForma + campoValor + "%0000");
    if (r == 1) return Envia("21");
    // The closing "21" goes through the same shared state and could replace the first error, so
    // code and message are saved before it and restored after it.
    const std::int32_t codigo = e.CodigoErro;
    const std::string mensagem = e.MensagemErro;
    Envia("21");
    e.CodigoErro = codigo;
    e.MensagemErro = mensagem;
    return r;
}

}  // namespace

// ---------------------------------------------------------------- pure rules

bool CampoZeros(const std::string& valor, int largura, std::string& campo) {
    // With width 2, "007" fits because only "7" counts, while "100" is refused. On refusal campo
    // is left untouched.
    if (RemoveZerosEsquerda(ExtraiDigitos(valor)).size() > static_cast<std::size_t>(largura)) return false;
    campo = PreencheZerosEsquerda(valor, largura);
    return true;
}

// The three letter pairs are matched exactly, in upper case; anything else must be a number from 0
// to 99. "7" gives "T07", while 16 has its own case and gives "T00".
bool CampoAliquotaMAVRO720(const std::string& aliquota, std::string& campo) {
    if (aliquota == "FF") campo = "F00";
    else if (aliquota == "II") campo = "I00";
    else if (aliquota == "NN") campo = "N00";
    else {
        int n = 0;
        if (!TextoParaInteiro(aliquota, n) || n < 0 || n > 99) return false;
        campo = n == 16 ? "T00" : "T" + PreencheZerosEsquerda(std::to_string(n), 2);
    }
    return true;
}

// Only an upper-case first letter selects a prefix, so "kg" gets none. "KG" gives a legend of
// exactly 38 characters, the width the sale command pads it to; changing the blanks before "Valor"
// shifts that column.
std::string LegendaUnidadeMAVRO720(const std::string& unidade) {
    std::string prefixo;
    if (!unidade.empty()) {
        if (unidade[0] == 'K') prefixo = "Peso ";
        else if (unidade[0] == 'L') prefixo = "Litro";
        else if (unidade[0] == 'M') prefixo = "Metro";
    }
    return prefixo + "(" + unidade + ") X Preco(R$/" + unidade + ")         Valor";
}

std::int32_t ComandoVendaMAVRO720(bool modelo610, const std::string& codigo, const std::string& descricao,
                                  const std::string& aliquota, const std::string& unidade,
                                  const std::string& quantidade, std::int32_t casasDecimais,
                                  const std::string& valorUnitario, const std::string& desconto,
                                  std::string& comando) {
    // These two texts are copied into the command, so a byte reserved for framing is refused
    // before anything is built.
    if (TemByteDeQuadro(descricao) || TemByteDeQuadro(unidade)) return RecusaParametro();
    std::string campoAliquota, campoPreco, campoDesconto, campoCodigo;
    if (!CampoAliquotaMAVRO720(aliquota, campoAliquota)) return RecusaParametro();
    const int largura = modelo610 ? 6 : 7;
    // Leading zeros count here, unlike in CampoZeros: "0001000" has seven digits and is refused
    // where the width is 6. This case sets its own code and message instead of using
    // RecusaParametro.
    if (ExtraiDigitos(quantidade).size() > static_cast<std::size_t>(largura)) {
        Estado().CodigoErro = -6;
        Estado().MensagemErro = "Quantidade inv\xE1lida";
        return 0;
    }
    if (!CampoZeros(valorUnitario, 11, campoPreco) || !CampoZeros(desconto, 15, campoDesconto) ||
        !CampoZeros(codigo, 13, campoCodigo))
        return RecusaParametro();
    // The decimal count matters only outside the 610 model: 3 gives 'H', and any other value gives
    // 'G'.
    const char letra = modelo610 ? '-' : (casasDecimais == 3 ? 'H' : 'G');
    // No separators divide the fields, so the printer can tell them apart only by position and
    // each width must hold. For the 720 with two decimals, quantity "1000", price "250" and tax
    // "7" start the text as "11G" "0001000" "00000000250" "T07".
    comando = std::string("11") + letra + PreencheZerosEsquerda(quantidade, largura) + campoPreco + campoAliquota +
              "&" + campoDesconto + PreencheEspacosDireita(unidade, 2) + campoCodigo;
    // The comparison ignores case, so "un" also takes the short form with one 20-column
    // description. Other units take "2" and two 38-column lines, the second being the legend.
    if (Maiusculas(unidade) == "UN")
        comando += "0" + PreencheEspacosDireita(descricao, 20);
    else
        comando += "2" + PreencheEspacosDireita(descricao, 38) +
                   PreencheEspacosDireita(LegendaUnidadeMAVRO720(unidade), 38);
    return 1;
}

// For example, 0xC0 and 0x01 give "SSTTTTTTTTTTTTTS".
std::string BitsParaST(std::uint8_t primeiro, std::uint8_t segundo) {
    std::string r;
    for (std::uint8_t b : {primeiro, segundo})
        for (int bit = 7; bit >= 0; --bit) r += (b >> bit) & 1 ? 'S' : 'T';
    return r;
}

// Groups "1800", "0700" and "0000" with mask "4000" give "T1800S0700-0000": the mask's second bit
// marks the second group.
std::string ListaAliquotasMAVRO720(const std::string& grupos, const std::string& mascara) {
    std::string letras(16, 'T');
    const int a = ValorHex(mascara.size() > 0 ? mascara[0] : 'x');
    const int b = ValorHex(mascara.size() > 1 ? mascara[1] : 'x');
    const int c = ValorHex(mascara.size() > 2 ? mascara[2] : 'x');
    const int d = ValorHex(mascara.size() > 3 ? mascara[3] : 'x');
    if (a >= 0 && b >= 0 && c >= 0 && d >= 0)
        letras = BitsParaST(static_cast<std::uint8_t>(a * 16 + b), static_cast<std::uint8_t>(c * 16 + d));
    std::string r;
    // One group per mask letter; what a longer answer holds past them is dropped.
    for (std::size_t i = 0; i < letras.size() && (i + 1) * 4 <= grupos.size(); ++i) {
        // An empty rate keeps its place with '-' instead of being skipped, so the position in the
        // list still matches the mask bit.
        const std::string grupo = grupos.substr(i * 4, 4);
        r += (grupo == "0000" ? '-' : letras[i]) + grupo;
    }
    return r;
}

// "100000", "2500" and "500" give "97000". The output is written only after all three values pass,
// so a false result leaves it unchanged.
bool VendaLiquidaMAVRO720(const std::string& bruta, const std::string& cancelamentos,
                          const std::string& descontos, std::string& liquida) {
    long long v[3];
    const std::string* textos[3] = {&bruta, &cancelamentos, &descontos};
    for (int i = 0; i < 3; ++i) {
        const std::string& t = *textos[i];
        // Up to 18 digits: the difference stays within 64 bits.
        if (t.empty() || t.size() > 18 || !VerificaNumerico(t)) return false;
        v[i] = std::stoll(t);
    }
    liquida = std::to_string(v[0] - v[1] - v[2]);
    return true;
}

bool ByteStatusMAVRO720(const std::string& dados, int n, std::uint8_t& valor) {
    const std::size_t i = static_cast<std::size_t>(2 * n - 2);
    // The n < 1 test must come first: for n = 0 the index has already wrapped to a huge unsigned
    // value. For n = 3 the characters used are those at indexes 4 and 5.
    if (n < 1 || i + 1 >= dados.size()) return false;
    const int alto = ValorHex(dados[i]), baixo = ValorHex(dados[i + 1]);
    if (alto < 0 || baixo < 0) return false;
    valor = static_cast<std::uint8_t>(alto * 16 + baixo);
    return true;
}

// ---------------------------------------------------------------- members

std::int32_t MAVRO720_LeRegistrador(int registro, std::string& saida) {
    // The register number takes two places, so 41 is requested as "34M41". A failed read empties
    // the output rather than leaving an older value in it.
    const std::int32_t r = Envia("34M" + PreencheZerosEsquerda(std::to_string(registro), 2));
    saida = r == 1 ? Estado().Resposta : std::string();
    return r;
}

std::int32_t MAVRO720_LeituraX() { return Envia("150"); }
// The date and time parameters are accepted but not sent.
std::int32_t MAVRO720_ReducaoZ(const std::string&, const std::string&) { return Envia("160"); }
std::int32_t MAVRO720_AbreRelatorioGerencial() { return Envia("151"); }
std::int32_t MAVRO720_AbreRelatorioGerencialMFD(const std::string&) { return MAVRO720_AbreRelatorioGerencial(); }

std::int32_t MAVRO720_UsaComprovanteNaoFiscalVinculado(const std::string& texto) {
    if (TemByteDeQuadro(texto)) return RecusaParametro();
    // Report lines and linked-voucher lines share this command, each padded to the configured
    // model's line width.
    return Envia("260" + PreencheEspacosDireita(texto, ColunasLinha()));
}
std::int32_t MAVRO720_RelatorioGerencial(const std::string& texto) {
    return MAVRO720_UsaComprovanteNaoFiscalVinculado(texto);
}
std::int32_t MAVRO720_UsaRelatorioGerencialMFD(const std::string& texto) {
    return MAVRO720_UsaComprovanteNaoFiscalVinculado(texto);
}
std::int32_t MAVRO720_FechaRelatorioGerencial() { return Envia("21"); }
std::int32_t MAVRO720_FechaComprovanteNaoFiscalVinculado() { return Envia("21"); }
// None of the three arguments travels; the command is the same for any payment form, value or
// document number.
std::int32_t MAVRO720_AbreComprovanteNaoFiscalVinculado(const std::string&, const std::string&,
                                                        const std::string&) {
    return Envia("20");
}

std::int32_t MAVRO720_EmiteLeituraMFData(const std::string& inicial, const std::string& final_) {
    return LeituraMF("17", 6, inicial, final_);
}
std::int32_t MAVRO720_LeituraMemoriaFiscalData(const std::string& inicial, const std::string& final_,
                                               const std::string&) {
    return MAVRO720_EmiteLeituraMFData(inicial, final_);
}
std::int32_t MAVRO720_EmiteLeituraMFReducao(const std::string& inicial, const std::string& final_) {
    return LeituraMF("18", 4, inicial, final_);
}
std::int32_t MAVRO720_LeituraMemoriaFiscalReducao(const std::string& inicial, const std::string& final_,
                                                  const std::string&) {
    return MAVRO720_EmiteLeituraMFReducao(inicial, final_);
}

std::int32_t MAVRO720_Suprimento(const std::string& valor, const std::string& forma) {
    return MovimentoCaixa(valor, forma);
}
// Sends the same sequence as MAVRO720_Suprimento, so the forma code given by the host is the only
// thing that can tell the two movements apart.
std::int32_t MAVRO720_Sangria(const std::string& valor, const std::string& forma) {
    return MovimentoCaixa(valor, forma);
}

// The hexadecimal escape ends at 'P', which is no hexadecimal digit, so five characters are sent.
// A digit or a letter from A to F in that place would be absorbed into the escape.
std::int32_t MAVRO720_AcionaGaveta() { return Envia("240\x14P"); }

std::int32_t MAVRO720_Autenticacao() {
    std::int32_t r = Envia("01000");
    // Code 44: the printer is still in its cheque state; the print goes on.
    if (r == 1 || Estado().CodigoErro == 44) r = Envia("03     ");
    return r;
}

std::int32_t MAVRO720_AbreCupom(const std::string& cpf) {
    // The 610 form carries no customer field, so cpf is ignored there without being checked.
    if (Modelo610()) return Envia("10");
    if (TemByteDeQuadro(cpf)) return RecusaParametro();
    return Envia("10" + PreencheEspacosDireita(cpf, 28));
}

std::int32_t MAVRO720_VendeItem(const std::string& codigo, const std::string& descricao,
                                const std::string& aliquota, const std::string& unidade,
                                const std::string& quantidade, std::int32_t casasDecimais,
                                const std::string& valorUnitario, const std::string& tipoDesconto,
                                const std::string& desconto) {
    // Without this test "%" with "10" would be sent as an amount of 10, since the sale text has no
    // place for the kind of discount.
    if (PercentualNaoZero(tipoDesconto, desconto)) return RecusaParametro();
    std::string comando;
    const std::int32_t r = ComandoVendaMAVRO720(Modelo610(), codigo, descricao, aliquota, unidade, quantidade,
                                                casasDecimais, valorUnitario, desconto, comando);
    return r == 1 ? Envia(comando) : r;
}

std::int32_t MAVRO720_CancelaItemGenerico(const std::string& item) {
    std::string campo;
    if (!CampoZeros(item, 3, campo)) return RecusaParametro();
    return Envia("12" + campo);
}

std::int32_t MAVRO720_CancelaCupom() { return Envia("14"); }

std::int32_t MAVRO720_IniciaFechamentoCupom(const std::string& tipo, const std::string& modo,
                                            const std::string& valor) {
    std::string campo;
    if (PercentualNaoZero(modo, valor) || !CampoZeros(valor, 15, campo)) return RecusaParametro();
    // Only an exact "A" adds "@" before the "&"; an empty or lower-case tipo takes the other form.
    return Envia((tipo == "A" ? "06@&" : "06&") + campo);
}

std::int32_t MAVRO720_EfetuaFormaPagamento(const std::string& forma, const std::string& valor) {
    // The host counts forms from 1, starting at the configured DINHEIRO: with DINHEIRO = 5, "3"
    // becomes 7. Text that is no number means DINHEIRO itself. The sum is done in 64 bits so it
    // cannot overflow before the range test.
    const std::int64_t dinheiro = Configuracao().DINHEIRO;
    int n = 0;
    std::int64_t numero = TextoParaInteiro(forma, n) ? n + dinheiro - 1 : dinheiro;
    if (numero < INT32_MIN || numero > INT32_MAX) numero = dinheiro;
    std::string campoForma, campoValor;
    // The sign has to be tested here because CampoZeros looks at digits only and would accept "-3"
    // as 3.
    if (numero < 0 || !CampoZeros(std::to_string(numero), 2, campoForma) || !CampoZeros(valor, 15, campoValor))
        return RecusaParametro();
    return Envia("07" + campoForma + campoValor + "1");
}

std::int32_t MAVRO720_FechaCupom(const std::string& forma, const std::string&, const std::string&,
                                 const std::string&, const std::string&, const std::string& mensagem) {
    std::string campoForma;
    // The length field has three digits: a longer message could not be announced.
    if (mensagem.size() > 999 || TemByteDeQuadro(mensagem) || !CampoZeros(forma, 2, campoForma))
        return RecusaParametro();
    // A zero payment in the given form precedes the close. Its result is not examined; "08" is
    // sent either way and decides what the host is told.
    Envia("07" + campoForma + std::string(15, '0') + "0");
    // The announced length counts bytes, so a 12-byte message starts with "08S012".
    return Envia("08S" + PreencheZerosEsquerda(std::to_string(mensagem.size()), 3) + mensagem);
}

// These readers differ only in the register number; each leaves its text in Retorno, or empties it
// on failure.
std::int32_t MAVRO720_SubTotal() { return Registrador(96); }
std::int32_t MAVRO720_NumeroCupom() { return Registrador(41); }
std::int32_t MAVRO720_VersaoFirmware() { return Registrador(47); }
std::int32_t MAVRO720_Acrescimos() { return Registrador(37); }
std::int32_t MAVRO720_NumeroCaixa() { return Registrador(48); }
std::int32_t MAVRO720_NumeroSerie() { return Registrador(49); }
std::int32_t MAVRO720_GrandeTotal() { return Registrador(39); }
std::int32_t MAVRO720_VendaBruta() { return Registrador(40); }
std::int32_t MAVRO720_Descontos() { return Registrador(36); }
std::int32_t MAVRO720_Cancelamentos() { return Registrador(38); }
std::int32_t MAVRO720_NumeroIntervencoes() { return Registrador(43); }
std::int32_t MAVRO720_NumeroReducoes() { return Registrador(42); }

std::int32_t MAVRO720_DataHoraReducao() {
    // The register's whole text goes to Retorno, so Retorno2 is cleared to keep an hour from an
    // earlier clock query from being taken as part of this answer.
    Estado().Retorno2.clear();
    return Registrador(83);
}

std::int32_t MAVRO720_VendaLiquida() {
    std::string v[3];
    // Gross, cancellations, discounts: the order must match the parameters of
    // VendaLiquidaMAVRO720, which subtracts the last two from the first.
    const int registros[3] = {40, 38, 36};
    EstadoUltimoComando& e = Estado();
    for (int i = 0; i < 3; ++i) {
        const std::int32_t r = MAVRO720_LeRegistrador(registros[i], v[i]);
        if (r != 1) {
            e.Retorno = "000";
            return r;
        }
    }
    if (!VendaLiquidaMAVRO720(v[0], v[1], v[2], e.Retorno)) {
        e.Retorno = "000";
        return RespostaInvalida();
    }
    return 1;
}

std::int32_t MAVRO720_VerificaFormasPagamento() {
    std::string nomes, valor;
    std::int32_t r = 1;
    // Sixteen registers are read and the loop stops at the first failure, with the names gathered
    // so far still returned in Retorno. Names are cut to 16 characters but not padded.
    for (int registro = 50; registro <= 65 && r == 1; ++registro) {
        r = MAVRO720_LeRegistrador(registro, valor);
        if (r == 1) nomes += valor.substr(0, 16);
    }
    Estado().Retorno = nomes;
    return r;
}

std::int32_t MAVRO720_RetornoAliquotas() {
    EstadoUltimoComando& e = Estado();
    if (Envia("30") != 1) {
        e.Retorno.clear();
        return 0;
    }
    // Copied now because reading register 86 replaces Resposta.
    const std::string grupos = e.Resposta;
    std::string mascara;
    const std::int32_t r = MAVRO720_LeRegistrador(86, mascara);
    // If the mask read failed, mascara is empty and the rates are still listed, all with 'T'; the
    // result r carries the failure.
    e.Retorno = ListaAliquotasMAVRO720(grupos, mascara);
    return r;
}

std::int32_t MAVRO720_DataHoraImpressora() { return LeRelogio(Estado().Retorno, &Estado().Retorno2); }
// The same clock query without an hour output: Retorno2 is left as it was.
std::int32_t MAVRO720_DataMovimento() { return LeRelogio(Estado().Retorno, nullptr); }

std::int32_t MAVRO720_VerificaModoOperacao() {
    std::string dados;
    std::uint8_t b1 = 0;
    const std::int32_t r = LeStatus(dados);
    Estado().Retorno.clear();
    if (r != 1) return r;
    if (!ByteStatusMAVRO720(dados, 1, b1)) return RespostaInvalida();
    // The sense is inverted: a first byte of "08" gives "0", and "00" gives "1".
    Estado().Retorno = (b1 & 0x08) ? "0" : "1";
    return 1;
}

// Status bits are moved to other weights: 0x01 becomes 1, 0x40 becomes 4, 0x04 becomes 8 and 0x80
// becomes 32. A byte of 0x45 therefore gives 1 + 4 + 8 = 13. On failure flags is not written.
std::int32_t MAVRO720_FlagsFiscais(std::int32_t* flags) {
    std::string dados;
    std::uint8_t b1 = 0;
    const std::int32_t r = LeStatus(dados);
    if (r != 1) return r;
    if (!ByteStatusMAVRO720(dados, 1, b1)) return RespostaInvalida();
    *flags = (b1 & 0x01 ? 1 : 0) + (b1 & 0x40 ? 4 : 0) + (b1 & 0x04 ? 8 : 0) + (b1 & 0x80 ? 32 : 0);
    return 1;
}

std::int32_t MAVRO720_VerificaEstadoGaveta(std::int32_t* estado) {
    std::string dados;
    std::uint8_t b3 = 0;
    const std::int32_t r = LeStatus(dados);
    if (r != 1) return r;
    // The drawer state is in the third status byte; estado is written only once that byte has been
    // decoded.
    if (!ByteStatusMAVRO720(dados, 3, b3)) return RespostaInvalida();
    *estado = (b3 & 0x02) ? 1 : 0;
    return 1;
}

std::int32_t MAVRO720_VerificaSensorPoucoPapelMFD() {
    std::string dados;
    const std::int32_t r = LeStatus(dados);
    Estado().Retorno.clear();
    if (r != 1) return r;
    // Characters that are not hexadecimal (or missing) count as 0 here.
    const int alto = ValorHex(dados.size() > 4 ? dados[4] : '0');
    const int baixo = ValorHex(dados.size() > 5 ? dados[5] : '0');
    const int b3 = (alto < 0 ? 0 : alto) * 16 + (baixo < 0 ? 0 : baixo);
    Estado().Retorno = (b3 & 0x40) ? "1" : "0";
    return 1;
}

std::int32_t MAVRO720_DadosUltimaReducao() {
    ReportaNaoImplementado("Dados Ultima Reducao");
    Estado().Retorno = std::string(8, ' ');
    return 0;
}

}  // namespace mavro
