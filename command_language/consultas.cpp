#include "command_language/consultas.h"

#include "command_language/exportacoes_kov.h"
#include "command_language/registradores.h"
#include "command_language/transceptor.h"
#include "command_language/valor_sem_aspas.h"
#include "command_language/venda.h"
#include "frame/configuracao.h"
#include "frame/estado.h"
#include "frame/formatos.h"

namespace mavro {

namespace {

// Register indices of the table used by the rules below.
constexpr int kMarca = 101, kModelo = 102, kTipoECF = 103, kCNPJ = 106, kIE = 107;
constexpr int kMFDLivre = 111, kPercentualMFDUtilizada = 112, kArredondamento = 114;

// An empty text matches no character, so callers that test for '0' take an empty answer as "not
// 0".
bool PrimeiroEh(const std::string& texto, char c) { return !texto.empty() && texto[0] == c; }

// The read of "Indicadores" as a whole number, 0 when it is not one.
std::int32_t LeIndicadoresKOV(std::int32_t& valor) {
    // Set first, so a failed read leaves 0. An answer that is not a number also gives 0 while the
    // result stays 1, and callers cannot tell it from a real 0.
    valor = 0;
    std::string v;
    std::int32_t r = LeituraKOV("LeInteiro", "NomeInteiro=\"Indicadores\"", v);
    int n = 0;
    if (r == 1 && TextoParaInteiro(v, n)) valor = n;
    return r;
}

// Whether a fiscal coupon is being issued. The read's result is not the
// member's: a failed read counts as no coupon, not as the answer before it.
bool CupomEmEmissao() {
    std::string tipo;
    return LeituraKOV("LeInteiro", "NomeInteiro=\"TipoDocEmEmissao\"", tipo) == 1 && tipo == "3";
}

}  // namespace

// Only the value passes through TextoKOV; the name is copied as it is, so it must be a fixed text
// or one already in the printer's form.
std::string ParametroAspas(const std::string& nome, const std::string& valor) {
    return nome + "=\"" + TextoKOV(valor) + "\"";
}

// The output is emptied before the command is built, so a failure never leaves an earlier answer
// in it. For the same reason saida must not be the string passed as parametros.
std::int32_t LeituraKOV(const std::string& comando, const std::string& parametros, std::string& saida) {
    saida.clear();
    std::int32_t r = ExecutaComandoKOV(comando, parametros);
    if (r == 1) saida = Estado().Resposta;
    return r;
}

// Each row of the two tables becomes one function MavroKOV_nome: the first table reads a register
// by its index, the second sends a command with fixed parameters. A new plain read needs only a
// row in its table.
#define MAVRO_DEFINE_REGISTRADOR_KOV(nome, indice) \
    std::int32_t MavroKOV_##nome(std::string& saida) { return LeRegistrador(saida, indice); }
MAVRO_REGISTRADORES_KOV(MAVRO_DEFINE_REGISTRADOR_KOV)
#undef MAVRO_DEFINE_REGISTRADOR_KOV

#define MAVRO_DEFINE_LEITURA_KOV(nome, comando, parametros) \
    std::int32_t MavroKOV_##nome(std::string& saida) { return LeituraKOV(comando, parametros, saida); }
MAVRO_LEITURAS_DIRETAS_KOV(MAVRO_DEFINE_LEITURA_KOV)
#undef MAVRO_DEFINE_LEITURA_KOV

// ---------------------------------------------------------------- pure rules

std::string DataCurta(const std::string& d) { return Trecho(d, 1, 4) + Trecho(d, 7, 8); }

// Positions count from 1 and both ends are included: Trecho("abcdef", 2, 4) is "bcd". An end past
// the text is cut by substr, and a start past it gives an empty text instead of an exception.
// DataCurta relies on this to turn "25122023" into "251223" and an empty date into an empty one.
std::string Trecho(const std::string& texto, int de, int ate) {
    if (de < 1) de = 1;
    if (ate < de || static_cast<std::size_t>(de) > texto.size()) return std::string();
    return texto.substr(static_cast<std::size_t>(de) - 1, static_cast<std::size_t>(ate - de) + 1);
}

// Eighteen digits always fit in 64 bits, so the loop cannot overflow. The emptiness test looks at
// the digits before the leading zeros go, which lets "000" pass as 0 while a text without digits
// is refused. "87,65%" gives 8765.
bool DigitosParaInteiro(const std::string& texto, std::int64_t& valor) {
    const std::string d = RemoveZerosEsquerda(ExtraiDigitos(texto));
    valor = 0;
    if (ExtraiDigitos(texto).empty() || d.size() > 18) return false;
    for (char c : d) valor = valor * 10 + (c - '0');
    return true;
}

// Each condition has its own bit and 16 is never set: an open coupon that can be cancelled gives 1
// + 32 = 33.
int ComporFlagsFiscais(bool cupom, bool totalizando, bool verao, bool diaFechado, bool cancelavel) {
    return (cupom ? 1 : 0) + (totalizando ? 2 : 0) + (verao ? 4 : 0) + (diaFechado ? 8 : 0) + (cancelavel ? 32 : 0);
}

void ComporEstadoImpressora(bool cupom, bool semPapel, bool poucoPapel, std::int32_t& st1, std::int32_t& st2) {
    // Sets or clears one bit and leaves the others, so what the last command left in the status
    // bytes survives except for the bits decided here. A previous st1 of 64 with a coupon open and
    // enough paper becomes 2.
    auto bit = [](std::int32_t& v, std::int32_t mascara, bool ligado) { v = ligado ? (v | mascara) : (v & ~mascara); };
    st1 &= 0xFF;
    st2 &= 0xFF;
    bit(st1, 2, cupom);
    bit(st1, 128, semPapel);
    bit(st1, 64, poucoPapel);
    bit(st2, 4, false);
}

// A used share beyond 99,99% shows as a full memory, not as its last four
// digits.
std::string PercentualLivre(const std::string& utilizada) {
    // The share is in hundredths of a percent: "1234" used leaves 9999 - 1234 = 8765, shown as
    // "87,65%". A text without digits counts as nothing used and gives "99,99%"; one too long to
    // convert counts as full and gives "00,00%".
    std::int64_t u = 0;
    if (!DigitosParaInteiro(utilizada, u) || u > 9999) u = ExtraiDigitos(utilizada).empty() ? 0 : 9999;
    const std::string f = PreencheZerosEsquerda(std::to_string(9999 - u), 4);
    return f.substr(0, 2) + "," + f.substr(2, 2) + "%";
}

// The free share is at most 99,99%, so the size worked out from it is a
// little above the nominal one: each step has the slack of one unit.
std::string TamanhoNominalMFD(const std::string& livre, const std::string& percentual) {
    std::int64_t bytes = 0, pct = 0;
    // A zero percentage is refused here because it is the divisor below.
    if (!DigitosParaInteiro(livre, bytes) || !DigitosParaInteiro(percentual, pct) || pct == 0) return "0";
    // pct is in hundredths of a percent, so the whole is bytes * 10000 / pct; dividing that by
    // 1048576 gives MiB, and the constants fold into 104.8576. With 8388608 bytes free at 99,99%,
    // c is about 8.0008, which falls under 9 and gives the 8 MiB size.
    const double c = static_cast<double>(bytes) / static_cast<double>(pct) / 104.8576;
    if (c == 0) return "0";
    if (c < 9) return "8388608";
    if (c < 17) return "16777216";
    if (c < 33) return "33554432";
    if (c < 65) return "67108864";
    if (c < 129) return "134217728";
    // Everything from 129 up is reported as 256 MiB.
    return "268435456";
}

// ---------------------------------------------------------------- own rules

std::int32_t MavroKOV_NumeroSerie(std::string& saida) { return LeRegistrador(saida, 0); }

std::int32_t MavroKOV_SubTotalComprovanteNaoFiscalMFD() { return MavroKOV_SubTotal(); }

std::int32_t MavroKOV_DataMovimentoUltimaReducaoMFD(std::string& data) {
    // The date is six characters at a fixed place in a long reply. A failed read or a shorter
    // reply gives an empty date.
    std::string d;
    std::int32_t r = LeituraKOV("LeTexto", "NomeTexto=\"DadosUltimaReducaoZ\"", d);
    data = Trecho(d, 583, 588);
    return r;
}

std::int32_t MavroKOV_LeIndicadores(std::int32_t* valor) { return LeIndicadoresKOV(*valor); }

std::int32_t MavroKOV_VerificaZPendente(std::int32_t* pendente) {
    // Starts at 0, so a failed read reports nothing pending and only the result tells the
    // difference. Indicators of 192 (128 + 64) give 1, and 64 gives 0.
    std::int32_t indicadores = 0;
    std::int32_t r = LeIndicadoresKOV(indicadores);
    *pendente = (indicadores & 0x80) ? 1 : 0;
    return r;
}

std::int32_t MavroKOV_LeNomeRelatorioGerencial(const std::string& indice, std::string& nome) {
    nome.clear();
    // The index travels without quotes, so it is checked before it joins the command.
    if (!ValorSemAspasAceito(indice)) return RecusaParametro();
    return LeituraKOV("LeGerencial", "CodGerencial=" + indice, nome);
}

std::int32_t MavroKOV_ValorFormaPagamento(const std::string& forma, std::string& valor) {
    valor.clear();
    std::string codigo;
    ResolveCodigoMeioPagamento(forma, codigo);
    if (codigo.empty()) {
        // No method was named, or the printer's answer held no slot: nothing
        // to read, and a clear status for the host. A refused look-up keeps
        // the printer's own status.
        if (VerificaNumerico(forma) || Estado().CodigoErro == 0) return RecusaParametro();
        return 0;
    }
    // The code "-2" reads the day's cash total; any other, such as 5, asks for
    // TotalDiaMeioPagamento[5].
    return LeituraKOV("LeMoeda",
                      codigo == "-2" ? std::string("NomeDadoMonetario=\"TotalDiaDinheiro\"")
                                     : ParametroAspas("NomeDadoMonetario", "TotalDiaMeioPagamento[" + codigo + "]"),
                      valor);
}

std::int32_t MavroKOV_CNPJ_IE(std::string& cnpj, std::string& ie) {
    // Cleared before the first read, because a failure there returns without reaching the second.
    ie.clear();
    std::int32_t r = LeRegistrador(cnpj, kCNPJ);
    if (r != 1) return r;
    return LeRegistrador(ie, kIE);
}

std::int32_t MavroKOV_MarcaModeloTipoImpressoraMFD(std::string& marca, std::string& modelo, std::string& tipo) {
    struct Campo {
        std::string& saida;
        int registrador, largura;
    } campos[] = {{marca, kMarca, 15}, {modelo, kModelo, 20}, {tipo, kTipoECF, 7}};
    for (Campo& c : campos) c.saida.clear();
    for (Campo& c : campos) {
        std::int32_t r = LeRegistrador(c.saida, c.registrador);
        if (r != 1) return r;
    }
    // Cut and filled to their widths only with all three read.
    for (Campo& c : campos) c.saida = PreencheEspacosDireita(c.saida, c.largura);
    return 1;
}

std::int32_t MavroKOV_DataHoraImpressora(std::string& data, std::string& hora) {
    hora.clear();
    std::int32_t r = LeituraKOV("LeData", "NomeData=\"Data\"", data);
    // Runs before the result is checked because a failed read leaves data empty, and DataCurta
    // keeps it empty.
    data = DataCurta(data);
    if (r != 1) return r;
    return LeituraKOV("LeHora", "NomeHora=\"Hora\"", hora);
}

std::int32_t MavroKOV_DataHoraUltimoDocumentoMFD(std::string& dataHora) {
    dataHora.clear();
    // Both parts go to local strings first, so the host gets date and time together or nothing.
    std::string data, hora;
    std::int32_t r = LeituraKOV("LeData", "NomeData=\"DataUltimoDoc\"", data);
    if (r != 1) return r;
    r = LeituraKOV("LeHora", "NomeHora=\"HoraUltimoDoc\"", hora);
    if (r == 1) dataHora = DataCurta(data) + hora;
    return r;
}

std::int32_t MavroKOV_DataMovimento(std::string& data) {
    data.clear();
    std::int32_t indicadores = 0;
    std::int32_t r = LeIndicadoresKOV(indicadores);
    if (r != 1) return r;
    // With bit 0x40 clear, the answer is six zeros and a success, without asking for DataAbertura.
    if (!(indicadores & 0x40)) {
        data = "000000";
        return 1;
    }
    r = LeituraKOV("LeData", "NomeData=\"DataAbertura\"", data);
    data = DataCurta(data);
    return r;
}

std::int32_t MavroKOV_GrandeTotalUltimaReducaoMFD(std::string& valor) {
    valor.clear();
    std::string crz;
    // The counter is part of the name of the value to read, so it has to come first: a counter of
    // 123 asks for VendaBrutaReducao[123].
    std::int32_t r = MavroKOV_NumeroReducoes(crz);
    if (r != 1) return r;
    return LeituraKOV("LeMoeda", ParametroAspas("NomeDadoMonetario", "VendaBrutaReducao[" + crz + "]"), valor);
}

std::int32_t MavroKOV_TotalIcmsCupom(std::string& valor) {
    // Answered from the configuration: no command is sent and the result is always 1.
    valor = Configuracao().CupomManiaTotalImp;
    return 1;
}

std::int32_t MavroKOV_VerificaModoOperacao(std::string& modo) {
    std::string v;
    std::int32_t r = LeituraKOV("LeIndicador", "NomeIndicador=\"IntervencaoTecnica\"", v);
    // The sense is inverted: an answer starting with '0' gives "1", any other gives "0", and a
    // failed read gives an empty text.
    modo = r == 1 ? (PrimeiroEh(v, '0') ? "1" : "0") : "";
    return r;
}

std::int32_t MavroKOV_VerificaTruncamento(std::string& valor) {
    std::int32_t r = LeRegistrador(valor, kArredondamento);
    if (r == 1) valor = valor == "1" ? "1" : "0";
    return r;
}

std::int32_t MavroKOV_VerificaSensorPoucoPapelMFD(std::string& estado) {
    std::string v;
    std::int32_t r = LeituraKOV("LeIndicador", "NomeIndicador=\"SensorPoucoPapel\"", v);
    // Only the first character of the answer is passed on. A failed read also gives "0", so the
    // result must be checked.
    estado = r == 1 ? v.substr(0, 1) : "0";
    return r;
}

std::int32_t MavroKOV_FlagsFiscais(std::int32_t* flags) {
    *flags = 0;
    // The flags stay at 0 until every read below has succeeded, so a failure never delivers a
    // partial set. A coupon in payment, on a day not closed and without summer time, gives 1 + 2 +
    // 32 = 35.
    const bool cupom = CupomEmEmissao();
    std::string v;
    std::int32_t r = LeituraKOV("LeIndicador", "NomeIndicador=\"DiaFechado\"", v);
    if (r != 1) return r;
    const bool diaFechado = v != "00";
    r = LeituraKOV("LeTexto", "NomeTexto=\"NomeEstadoFiscal\"", v);
    if (r != 1) return r;
    v = SemBrancos(v);
    Estado().Resposta = v;
    const bool totalizando = v == "ESTADO_TOTALIZANDO" || v == "ESTADO_PAGAMENTO";
    // An open coupon counts as cancellable without asking the printer; otherwise the last document
    // issued must have been of type "3".
    bool cancelavel = true;
    if (!cupom) {
        r = LeituraKOV("LeInteiro", "NomeInteiro=\"TipoUltimoDocEmitido\"", v);
        if (r != 1) return r;
        cancelavel = v == "3";
    }
    r = LeituraKOV("LeIndicador", "NomeIndicador=\"HorarioVerao\"", v);
    if (r != 1) return r;
    *flags = ComporFlagsFiscais(cupom, totalizando, v == "11", diaFechado, cancelavel);
    return 1;
}

std::int32_t MavroKOV_FlagsFiscaisStr(std::string& texto) {
    texto.clear();
    std::int32_t flags = 0;
    std::int32_t r = MavroKOV_FlagsFiscais(&flags);
    // Three digits hold every combination: 35 becomes "035", and the highest sum is 47.
    if (r == 1) texto = PreencheZerosEsquerda(std::to_string(flags), 3);
    return r;
}

std::int32_t MavroKOV_VerificaEstadoImpressora(std::int32_t* ack, std::int32_t* st1, std::int32_t* st2) {
    EstadoUltimoComando& e = Estado();
    // What the last operation left, before the reads reset it.
    std::int32_t s1 = e.ST1, s2 = e.ST2;
    const bool cupom = CupomEmEmissao();
    std::string v;
    std::int32_t r = LeituraKOV("LeIndicador", "NomeIndicador=\"SemPapel\"", v);
    if (r != 1) return r;
    const bool semPapel = !PrimeiroEh(v, '0');
    bool poucoPapel = false;
    // Without paper the low-paper sensor is not asked, so bits 128 and 64 are never set together.
    if (!semPapel) {
        r = LeituraKOV("LeIndicador", "NomeIndicador=\"SensorPoucoPapel\"", v);
        if (r != 1) return r;
        poucoPapel = !PrimeiroEh(v, '0');
    }
    // Reached only when the reads above have succeeded. An earlier return leaves the three outputs
    // unwritten and the shared state as the failed command left it.
    ComporEstadoImpressora(cupom, semPapel, poucoPapel, s1, s2);
    e.ACK = 6;
    e.ST1 = s1;
    e.ST2 = s2;
    *ack = e.ACK;
    *st1 = e.ST1;
    *st2 = e.ST2;
    return 1;
}

std::int32_t MavroKOV_VerificaEstadoGaveta(std::int32_t* estado) {
    *estado = 0;
    std::string v;
    std::int32_t r = LeituraKOV("LeIndicador", "NomeIndicador=\"SensorGaveta\"", v);
    // Only a leading digit is accepted; any other answer keeps the 0 set above.
    if (r == 1 && !v.empty() && v[0] >= '0' && v[0] <= '9') *estado = v[0] - '0';
    // This mode swaps the meaning of the sensor: 0 becomes 1 and anything else becomes 0. It is
    // applied after a failed read too, which then delivers 1 along with the failure result.
    if (Configuracao().ModoGaveta == "1") *estado = *estado == 0 ? 1 : 0;
    return r;
}

std::int32_t MavroKOV_VerificaEstadoGavetaStr(std::string& texto) {
    texto.clear();
    std::int32_t estado = 0;
    std::int32_t r = MavroKOV_VerificaEstadoGaveta(&estado);
    if (r == 1) texto = std::to_string(estado);
    return r;
}

std::int32_t MavroKOV_VerificaImpressoraLigada() {
    std::int32_t estado = 0;
    // The drawer read serves only to see whether the printer answers: its state is discarded, and
    // every failure becomes -6.
    return MavroKOV_VerificaEstadoGaveta(&estado) == 1 ? 1 : -6;
}

std::int32_t MavroKOV_VerificaTipoImpressora(std::int32_t* tipo) {
    *tipo = 0;
    // The register's text is not examined; the read only confirms that the printer answers before
    // the fixed type is given.
    std::string v;
    std::int32_t r = LeRegistrador(v, kTipoECF);
    // The printers of this family are all of the first kind.
    if (r == 1) *tipo = 1;
    return r;
}

std::int32_t MavroKOV_VerificaTipoImpressoraStr(std::string& texto) {
    texto.clear();
    std::int32_t tipo = 0;
    std::int32_t r = MavroKOV_VerificaTipoImpressora(&tipo);
    // The literal is split after \xE7 because a hexadecimal escape takes every hex digit that
    // follows, and the next letter, a, is one.
    if (r == 1) texto = "Impressora fiscal, gaveta, autentica\xE7" "ao.";
    return r;
}

std::int32_t MavroKOV_PercentualLivreMFD(std::string& texto) {
    std::string v;
    std::int32_t r = LeRegistrador(v, kPercentualMFDUtilizada);
    texto = r == 1 ? PercentualLivre(v) : std::string();
    return r;
}

std::int32_t MavroKOV_TamanhoTotalMFD(std::string& texto) {
    texto.clear();
    // The percentage arrives as shown text, such as "87,65%", and TamanhoNominalMFD takes its
    // digits back out.
    std::string livre, percentual;
    std::int32_t r = LeRegistrador(livre, kMFDLivre);
    if (r != 1) return r;
    r = MavroKOV_PercentualLivreMFD(percentual);
    if (r == 1) texto = TamanhoNominalMFD(livre, percentual);
    return r;
}

std::int32_t MavroKOV_HabilitaDesabilitaRetornoEstendidoMFD(const std::string&) {
    // The argument is ignored: the call reads the serial number into the shared Retorno and
    // returns that read's result.
    return MavroKOV_NumeroSerie(Estado().Retorno);
}

}  // namespace mavro
