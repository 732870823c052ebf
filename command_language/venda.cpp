#include "command_language/venda.h"

#include <vector>

#include "command_language/documento.h"
#include "command_language/transceptor.h"
#include "command_language/valor_sem_aspas.h"
#include "frame/estado.h"
#include "frame/formatos.h"
#include "platform/platform.h"

namespace mavro {

namespace {

// Name=‹value›, the host's quotes escaped.
std::string Aspas(const std::string& nome, const std::string& valor) {
    return nome + "=\"" + TextoKOV(valor) + "\"";
}

// "VendeItem", once more with "AliquotaICMS=false " when a percentage sale
// is refused as an unprogrammed rate.
std::int32_t EnviaVenda(bool percentual, const std::string& parametros) {
    if (!percentual) return ExecutaComandoKOV("VendeItem", parametros);
    std::int32_t r = ExecutaComandoKOV("VendeItem", "AliquotaICMS=true " + parametros);
    // CodigoErro belongs to the exchange just made, so it is read before another one overwrites
    // it. Any other failure goes back without a second attempt, and a second refusal is final.
    if (r != 1 && Estado().CodigoErro == 8005)
        r = ExecutaComandoKOV("VendeItem", "AliquotaICMS=false " + parametros);
    return r;
}

// The long description left for the next sale, read and deleted; its lines
// joined by line feeds.
bool ConsomeDescricaoLonga(std::string& descricao) {
    // Without the file, the caller's description stays as it came.
    if (!plat::ArquivoExiste("AUMENTA.TXT")) return false;
    std::string conteudo;
    plat::LeArquivo("AUMENTA.TXT", conteudo);
    // Deleted once read, so that the text serves one sale and not the ones after it.
    ApagaArquivoSeExiste("AUMENTA.TXT");
    descricao.clear();
    const std::vector<std::string> linhas = DivideLinhas(conteudo);
    for (std::size_t i = 0; i < linhas.size(); ++i) descricao += (i ? "\n" : "") + linhas[i];
    return true;
}

}  // namespace

std::string EscapaAspas(const std::string& texto) { return TextoKOV(texto); }

// An empty value counts as zero, since both sides then make the same call. The sale functions use
// this to decide whether a discount or surcharge command follows.
bool ValorZero(const std::string& valor) {
    return PreencheZerosEsquerda(valor, 12) == PreencheZerosEsquerda("", 12);
}

std::string Decimal3(const std::string& texto) {
    // A copy, because CompletaCasasDecimais edits its argument in place.
    std::string t = texto;
    CompletaCasasDecimais(3, t);
    return FormataValor3Casas(t);
}

std::string Decimal2(const std::string& texto) {
    std::string t = texto;
    CompletaCasasDecimais(2, t);
    return FormataValor2Casas(t);
}

// The six special codes match in either case, so "ff" gives CodAliquota=-2. Otherwise the length
// decides: up to two characters is a rate code sent as written ("05" gives CodAliquota=05), and
// anything longer is a percentage that gets formatted. The flag tells callers whether the code
// still needs checking and whether EnviaVenda must add AliquotaICMS.
std::string PecaAliquota(const std::string& aliquota, bool& percentual) {
    static const struct {
        const char* codigo;
        const char* peca;
    } especiais[] = {{"FF", "CodAliquota=-2"},  {"II", "CodAliquota=-3"},  {"NN", "CodAliquota=-4"},
                     {"FS", "CodAliquota=-11"}, {"NS", "CodAliquota=-13"}, {"IS", "CodAliquota=-12"}};
    percentual = false;
    const std::string u = Maiusculas(aliquota);
    for (const auto& e : especiais)
        if (u == e.codigo) return e.peca;
    if (aliquota.size() <= 2) return "CodAliquota=" + aliquota;
    percentual = true;
    return "PercentualAliquota=" + FormataValor2Casas(aliquota);
}

// Only the first letter chooses the word, and only in upper case: "KG" gives "Peso (KG)" and then
// the price heading with "R$/KG". Other units, or none, leave the word out.
std::string LinhaUnidade(const std::string& unidade) {
    std::string palavra;
    if (!unidade.empty()) {
        if (unidade[0] == 'K') palavra = "Peso ";
        if (unidade[0] == 'L') palavra = "Litro";
        if (unidade[0] == 'M') palavra = "Metro";
    }
    return palavra + "(" + unidade + ")    X    Preco(R$/" + unidade + ")            Valor";
}

std::string PecaMeioPagamento(const std::string& forma) {
    if (Maiusculas(SemBrancos(forma)) == "DINHEIRO") return "CodMeioPagamento=-2";
    // Codes go unquoted and everything else goes as a quoted, escaped name. "-2" has its own test,
    // so it passes whatever VerificaNumerico says of a sign.
    if (forma == "-2" || VerificaNumerico(forma)) return "CodMeioPagamento=" + forma;
    return Aspas("NomeMeioPagamento", forma);
}

std::string ParametrosAcrescimoItem(const std::string& item, const std::string& tipo, const std::string& modo,
                                    const std::string& valor) {
    // The character after "=" carries the sign: a blank for type "A", "-" for any other type. Item
    // 3 with type "D" and mode "%" starts as "Cancelar=false NumItem=3 ValorPercentual=-".
    return "Cancelar=false NumItem=" + item + (modo == "%" ? " ValorPercentual=" : " ValorAcrescimo=") +
           (tipo == "A" ? " " : "-") + FormataValor2Casas(valor);
}

std::int32_t MavroKOV_AbreCupom(const std::string& cpf) {
    std::int32_t r = ExecutaComandoKOV("AbreCupomFiscal", SemBrancos(cpf).empty() ? "" : Aspas("IdConsumidor", cpf));
    // The follow-up step runs only on an opened coupon, and its result then becomes the caller's.
    return r == 1 ? AtualizaCupomMania(false) : r;
}

std::int32_t MavroKOV_AbreCupomMFD(const std::string& cpf, const std::string& nome, const std::string& endereco) {
    std::string p;
    // Each blank field is left out altogether rather than sent as an empty quoted value.
    if (!SemBrancos(cpf).empty()) p += Aspas("IdConsumidor", cpf);
    if (!SemBrancos(nome).empty()) p += " " + Aspas("NomeConsumidor", nome);
    if (!SemBrancos(endereco).empty()) p += " " + Aspas("EnderecoConsumidor", endereco);
    return ExecutaComandoKOV("AbreCupomFiscal", p);
}

std::int32_t MavroKOV_IdentificaConsumidor(const std::string& id, const std::string& nome,
                                           const std::string& endereco) {
    // Nothing goes to the printer here. Each value has its own line, so an empty one still holds
    // its place.
    plat::GravaArquivo("ID.TXT", id + "\r\n" + nome + "\r\n" + endereco + "\r\n");
    return 1;
}

std::int32_t MavroKOV_AumentaDescricaoItem(const std::string& texto) {
    plat::GravaArquivo("AUMENTA.TXT", texto + "\r\n");
    return 1;
}

std::int32_t MavroKOV_VendeItem(const std::string& codigo, const std::string& descricao,
                                const std::string& aliquota, const std::string& tipoQuantidade,
                                const std::string& quantidade, std::int32_t casasDecimais,
                                const std::string& valorUnitario, const std::string& tipoDesconto,
                                const std::string& desconto) {
    std::string nome = descricao;
    // This comes before the checks, so a sale refused below has used up the long description too.
    ConsomeDescricaoLonga(nome);
    bool percentual = false;
    const std::string aliquotaPeca = PecaAliquota(aliquota, percentual);
    // Only a rate code reaches the packet as the host wrote it; a percentage has been through the
    // formatter. Refusing here comes before any command of the sale.
    if (!percentual && !ValorSemAspasAceito(aliquota)) return RecusaParametro();
    std::int32_t r = AtualizaCupomMania(false);
    if (r != 1) return r;
    const std::string preco = casasDecimais == 3 ? FormataValor3Casas(valorUnitario) : FormataValor2Casas(valorUnitario);
    const std::string tipo = Maiusculas(tipoQuantidade);
    std::string qtd;
    if (tipo == "F")
        qtd = FormataValor3Casas(quantidade);
    else
        qtd = Decimal3(tipo == "I" ? ExtraiDigitos(quantidade) : quantidade);
    // The quantity type doubles as the unit: "I", blanks and case ignored, is sold as "Un", while
    // "KG" goes out as "KG".
    const std::string unidade = Maiusculas(SemBrancos(tipoQuantidade)) == "I" ? "Un" : tipoQuantidade;
    const std::string parametros = aliquotaPeca + " " + Aspas("CodProduto", codigo) + " NomeProduto=\"" + EscapaAspas(nome) + "\"" +
                                   " PrecoUnitario=" + preco + " Quantidade=" + qtd + " " + Aspas("Unidade", unidade);
    r = EnviaVenda(percentual, parametros);
    if (r != 1) return r;
    // The item is already sold at this point, so a failure returned from here on concerns the
    // discount alone.
    if (ValorZero(desconto)) return 1;
    const std::string valor = Decimal2(desconto);
    return ExecutaComandoKOV("AcresceItemFiscal", tipoDesconto == "%" ? "Cancelar=false ValorPercentual=-" + valor
                                                                      : "Cancelar=false ValorAcrescimo=-" + valor);
}

std::int32_t MavroKOV_VendeItemDepartamento(const std::string& codigo, const std::string& descricao,
                                            const std::string& aliquota, const std::string& valorUnitario,
                                            const std::string& quantidade, const std::string& acrescimo,
                                            const std::string& desconto, const std::string& departamento,
                                            const std::string& unidade) {
    bool percentual = false;
    const std::string aliquotaPeca = PecaAliquota(aliquota, percentual);
    // Unlike in MavroKOV_VendeItem, the price is only completed to three decimals and not
    // formatted, so it is checked together with the department.
    if ((!percentual && !ValorSemAspasAceito(aliquota)) || !ValoresSemAspasAceitos(valorUnitario, departamento))
        return RecusaParametro();
    std::int32_t r = AtualizaCupomMania(false);
    if (r != 1) return r;
    std::string preco = valorUnitario;
    CompletaCasasDecimais(3, preco);
    // For units other than "UN" the name also carries the unit heading, placed after the
    // description is padded to 30 columns.
    const std::string nome =
        Maiusculas(unidade) == "UN" ? descricao : PreencheEspacosDireita(descricao, 30) + LinhaUnidade(unidade);
    const std::string parametros = aliquotaPeca + " " + Aspas("CodProduto", codigo) + " " + Aspas("NomeProduto", nome) +
                                   " PrecoUnitario=" + preco + " Quantidade=" + Decimal3(quantidade) + " " +
                                   Aspas("Unidade", unidade) + " CodDepartamento=" + departamento;
    r = EnviaVenda(percentual, parametros);
    if (r != 1) return r;
    // The discount comes first and returns, so when both values are given the surcharge is not
    // sent.
    if (!ValorZero(desconto))
        return ExecutaComandoKOV("AcresceItemFiscal", "Cancelar=false ValorAcrescimo=-" + Decimal2(desconto));
    if (!ValorZero(acrescimo))
        return ExecutaComandoKOV("AcresceItemFiscal", "Cancelar=false ValorAcrescimo=" + Decimal2(acrescimo));
    return 1;
}

std::int32_t MavroKOV_AcrescimoDescontoItemMFD(const std::string& item, const std::string& tipo,
                                               const std::string& modo, const std::string& valor) {
    // Only the item number goes out as the host wrote it: type and mode merely choose between
    // fixed pieces, and the amount is formatted.
    if (!ValorSemAspasAceito(item)) return RecusaParametro();
    return ExecutaComandoKOV("AcresceItemFiscal", ParametrosAcrescimoItem(item, tipo, modo, valor));
}

// The unnamed first argument has no effect; the item number alone selects what is cancelled.
std::int32_t MavroKOV_CancelaAcrescimoDescontoItemMFD(const std::string&, const std::string& item) {
    if (!ValorSemAspasAceito(item)) return RecusaParametro();
    return ExecutaComandoKOV("AcresceItemFiscal", "Cancelar=true NumItem=" + item);
}

// With no NumItem in the packet, the choice of item is left to the printer.
std::int32_t MavroKOV_CancelaItemAnterior() { return ExecutaComandoKOV("CancelaItemFiscal", ""); }

std::int32_t MavroKOV_CancelaItemGenerico(const std::string& item) {
    if (!ValorSemAspasAceito(item)) return RecusaParametro();
    return ExecutaComandoKOV("CancelaItemFiscal", "NumItem=" + item);
}

}  // namespace mavro
