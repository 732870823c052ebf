// The pure rules of the command language: packets, answers, decoding.
#include "command_language/transceptor.h"

#include <gtest/gtest.h>

#include "command_language/documento.h"
#include "command_language/registradores.h"
#include "frame/configuracao.h"
#include "platform/ganchos_teste.h"

namespace mavro {
namespace {

// The length that closes a packet counts the characters after the opening brace up to and
// including the semicolon before it. For packet 7, "7;LeData;;" has 10 characters, so the packet
// ends in 10. Empty parameters still keep their semicolon.
TEST(PacoteKOV, CorpoEComprimento) {
    EXPECT_EQ(MontaPacoteKOV(12, "LeInteiro", "NomeInteiro=\"COO\""), "{12;LeInteiro;NomeInteiro=\"COO\";31}");
    EXPECT_EQ(MontaPacoteKOV(7, "LeData", ""), "{7;LeData;;10}");
    // A long body is neither cut nor split: "255;X;" is 6 characters, the parameters are 300 and
    // the last semicolon is 1, which gives 307.
    EXPECT_EQ(MontaPacoteKOV(255, "X", std::string(300, 'a')), "{255;X;" + std::string(300, 'a') + ";307}");
}

// The stored number is text, and the next one must stay between 1 and 255. So 254 gives 255, and
// 255 or anything above it goes back to 1. Text that is no number behaves like a stored 1 and
// gives 2, while "0" and "-5" give 1.
TEST(PacoteKOV, NumeroDoProximoPacote) {
    struct Caso {
        const char* guardado;
        int proximo;
    } casos[] = {{"1", 2}, {"254", 255}, {"255", 1}, {"300", 1}, {"abc", 2}, {"", 2}, {"0", 1}, {"-5", 1}};
    for (const Caso& c : casos) EXPECT_EQ(ProximoNumPkt(c.guardado), c.proximo) << c.guardado;
}

TEST(RespostaKOV, CamposStatusEDados) {
    struct Caso {
        std::string resposta, status, dados;
    } casos[] = {
        {"{7;0;;5}", "0", ""},
        {"{7;0;5}", "0", ""},
        {"{7;0;ValorInteiro=12;19}", "0", "ValorInteiro=12"},
        {"{7;0;ValorTexto=\"a;b\";20}", "0", "ValorTexto=\"a;b\""},
        {"{7;8005;NomeErro=\"E\" Circunstancia=\"C\";33}", "8005", "NomeErro=\"E\" Circunstancia=\"C\""},
        {"}", "", ""},
        {"{7}", "", ""},
        {"{7;0}", "", ""},
        {"{;;}", "", ""},
        {"", "", ""},
    };
    for (const Caso& c : casos) {
        std::string s = "x", d = "x";
        SeparaCamposResposta(c.resposta, s, d);
        EXPECT_EQ(s, c.status) << c.resposta;
        EXPECT_EQ(d, c.dados) << c.resposta;
    }
    EXPECT_EQ(CodigoErroDispositivo("8005"), 8005);
    EXPECT_EQ(CodigoErroDispositivo(""), 9999);
    EXPECT_EQ(CodigoErroDispositivo("E12"), 9999);
    EXPECT_EQ(MensagemErroDispositivo("{7;8005;NomeErro=\"ErroCMD\" Circunstancia=\"Aliquota nao programada\";60}"),
              "ErroCMD - Aliquota nao programada");
    EXPECT_EQ(MensagemErroDispositivo("{7;12;sem aspas;12}"), " - ");
    EXPECT_EQ(MensagemErroDispositivo("{7;12}"), " - ");
}

// Fields are counted from 1, and a position past the last field gives an empty text.
TEST(RespostaKOV, CamposPorSeparadorGuardamVinteSeparadores) {
    EXPECT_EQ(ExtraiCampoPorSeparador("a;b;c", 1, ';'), "a");
    EXPECT_EQ(ExtraiCampoPorSeparador("a;b;c", 3, ';'), "c");
    EXPECT_EQ(ExtraiCampoPorSeparador("a;b;c", 4, ';'), "");
    EXPECT_EQ(ExtraiCampoPorSeparador("", 1, ';'), "");
    std::string muitos;
    for (int i = 1; i <= 30; ++i) muitos += std::to_string(i) + ";";
    // Only the first 20 separators are used. With 30 numbered fields, field 20 is still cut
    // normally, field 21 holds all the rest from "21;" on, and field 22 is empty.
    EXPECT_EQ(ExtraiCampoPorSeparador(muitos, 20, ';'), "20");
    EXPECT_EQ(ExtraiCampoPorSeparador(muitos, 21, ';').substr(0, 3), "21;");
    EXPECT_EQ(ExtraiCampoPorSeparador(muitos, 22, ';'), "");
    EXPECT_EQ(CopiaAteAspas("abc\"d"), "abc");
    // Without the closing mark the result is empty, not the whole text. The copy up to a space
    // follows the same rule, so "3" alone yields nothing.
    EXPECT_EQ(CopiaAteAspas("abc"), "");
    EXPECT_EQ(CopiaAteEspaco("3 x"), "3");
    EXPECT_EQ(CopiaAteEspaco("3"), "");
}

// The two configured limits are given different values, so each result shows which of them was
// chosen.
TEST(RespostaKOV, TempoLimitePorComando) {
    Configuracao().TimeOutComandos = 10;
    Configuracao().TimeOutRedZ = 40;
    // The command name is compared with its exact case, so "emitereducaoz" falls back to the 10
    // seconds of ordinary commands. The parameters of LeTexto must match exactly too: one trailing
    // space is enough to lose the 40 seconds.
    struct Caso {
        const char* comando;
        const char* parametros;
        int segundos;
    } casos[] = {
        {"EmiteReducaoZ", "", 40},   {"EmiteLeituraMF", "x", 40},
        {"LeTexto", "NomeTexto=\"CMC7Documento\"", 40},
        {"LeTexto", "NomeTexto=\"CMC7Documento\" ", 10},
        {"EmiteLeituraFitaDetalhe", "", 60}, {"LeImpressao", "", 40},
        {"emitereducaoz", "", 10},   {"LeData", "", 10},
    };
    for (const Caso& c : casos) EXPECT_EQ(TempoLimiteComando(c.comando, c.parametros), c.segundos) << c.comando;
    // A command counts as a reading by its first two letters, "le" in either case. Two letters
    // suffice, one does not, and "Leitura" further inside the name has no effect.
    EXPECT_TRUE(EhLeitura("LeData"));
    EXPECT_TRUE(EhLeitura("leData"));
    EXPECT_TRUE(EhLeitura("LE"));
    EXPECT_FALSE(EhLeitura("L"));
    EXPECT_FALSE(EhLeitura("EmiteLeituraX"));
}

// The key at the start of the data selects how the value is cleaned. Dates and times lose their
// marks and separators. Money loses its comma and then its last two digits: "1234,5600" becomes
// "12345600" and then "123456", while a lone "5" leaves nothing. For tax rates, the mode decides
// whether a Y or an N entry is reported or left empty.
TEST(RespostaKOV, DecodificacaoDeCadaLeitura) {
    struct Caso {
        std::string dados;
        int modo;
        std::string resposta;
        // A dash means that the optional field must not be set at all. That differs from the empty
        // text, which means set but without content.
        std::string segundo = "-", permite = "-";
    } casos[] = {
        {"ValorInteiro=1234", 0, "1234"},
        {"ValorData=#15/01/2010#", 0, "15012010"},
        {"ValorHora=#10:02:30#", 0, "100230"},
        {"ValorNumericoIndicador=11", 0, "11"},
        {"ValorMoeda=1234,5600", 0, "123456"},
        {"ValorMoeda=123456", 0, "1234"},
        {"ValorMoeda=5", 0, ""},
        {"ValorTexto=\"texto livre\"", 0, "texto livre"},
        {"VALORTEXTO=\"x\"", 0, "x"},
        {"ValorTexto=", 0, ""},
        {"AliquotaICMS=Y CodAliquotaProgramavel=0 PercentualAliquota=18,00", 0, "18,00"},
        {"AliquotaICMS=Y CodAliquotaProgramavel=0 PercentualAliquota=18,00", 1, ""},
        {"AliquotaICMS=N CodAliquotaProgramavel=0 PercentualAliquota=05,00", 2, "05,00"},
        {"AliquotaICMS=Y CodAliquotaProgramavel=0 PercentualAliquota=18,00", 3, "18,00"},
        {"AliquotaICMS=N CodAliquotaProgramavel=0 PercentualAliquota=05,00", 4, ""},
        {"CodMeioPagamento=3 CodMeioPagamentoProgram=3 NomeMeioPagamento=\"CARTAO\" PermiteVinculado=S", 0,
         "CARTAO", "3", "S"},
        {"CodNaoFiscal=3 NomeNaoFiscal=\"SUPRIMENTO\"", 0, "SUPRIMENTO", "3"},
        {"CodGerencial=0 NomeGerencial=\"RELATORIO\"", 0, "RELATORIO"},
        {"CodDepartamento=0 NomeDepartamento=\"BEBIDAS\"", 0, "BEBIDAS"},
        {"TextoImpressao=\"linha 1\\nlinha 2\"", 0, "linha 1\\nlinha 2"},
        {"", 0, ""},
        // Keys missing from the data: offsets count from its start and
        // nothing is read outside it.
        {"CodGerencial", 0, ""},
        {"CodMeioPagamento", 0, "", "", ""},
        {"CodNaoFiscal=", 0, "", ""},
        {"AliquotaICMS", 1, ""},
        {"TextoImpressao", 0, ""},
    };
    for (const Caso& c : casos) {
        Leitura l = DecodificaLeitura(c.dados, c.modo);
        EXPECT_EQ(l.Resposta, c.resposta) << c.dados << " modo " << c.modo;
        // value_or keeps unset and empty apart: "CodMeioPagamento" alone must set both extra
        // fields to empty texts, while "CodGerencial" must leave them unset.
        EXPECT_EQ(l.SegundoCampoResposta.value_or("-"), c.segundo) << c.dados;
        EXPECT_EQ(l.PermiteVinculado.value_or("-"), c.permite) << c.dados;
    }
}

// The reader drops what comes before "{", its own packet number and ";", then gathers everything
// after that. The number is compared as a whole value, so 77 and 17 are not 7, but 007 is. In
// these cases the answer is complete when a piece ends with a closing brace. Bytes after the brace
// in the same piece leave it incomplete until a later piece ends with one.
TEST(RespostaKOV, SoContaAPartirDoNumeroDoPacote) {
    using E = LeitorRespostaKOV::Estado;
    struct Caso {
        const char* descricao;
        std::vector<std::string> pedacos;
        E estado;
        std::string resposta;
    } casos[] = {
        {"inteira", {"{7;0;;5}"}, E::Completa, "{7;0;;5}"},
        {"em pedacos, o numero partido", {"{", "7", ";0;;", "5}"}, E::Completa, "{7;0;;5}"},
        {"resto de uma resposta atrasada antes", {"Inteiro=111;23}", "{7;0;;5}"}, E::Completa, "{7;0;;5}"},
        {"resto e resposta na mesma leitura", {"Inteiro=111;23}{7;0;;5}"}, E::Completa, "{7;0;;5}"},
        {"so o resto de outra", {"0;;5}"}, E::Incompleta, ""},
        {"resposta de outro pacote", {"{6;0;;5}"}, E::Incompleta, ""},
        {"outro pacote e depois o nosso", {"{6;0;;5}{7;0", ";;5}"}, E::Completa, "{7;0;;5}"},
        {"numero que comeca igual", {"{77;0;;6}", "{17;0;;6}"}, E::Incompleta, ""},
        {"zeros a esquerda no numero", {"{007;0;;7}"}, E::Completa, "{007;0;;7}"},
        {"chave dentro de um texto", {"{7;0;ValorTexto=\"}\";19}"}, E::Completa, "{7;0;ValorTexto=\"}\";19}"},
        {"bytes depois da chave na mesma leitura", {"{7;0;;5}xx"}, E::Incompleta, "{7;0;;5}xx"},
        {"completa numa leitura seguinte", {"{7;0;;5}xx", "}"}, E::Completa, "{7;0;;5}xx}"},
        {"lixo e chave aberta antes", {"\x01{{x{7", ";0;;5}"}, E::Completa, "{7;0;;5}"},
        {"numero sem fim", {"{" + std::string(40, '7') + ";0;;5}"}, E::Incompleta, ""},
    };
    for (const Caso& c : casos) {
        LeitorRespostaKOV leitor(7);
        E e = E::Incompleta;
        // Only the state returned for the last piece is compared. Earlier pieces may pass through
        // other states.
        for (const std::string& p : c.pedacos) e = leitor.Acrescenta(p);
        EXPECT_EQ(e, c.estado) << c.descricao;
        // While the packet's own number has not been found, the gathered answer stays empty, even
        // if complete answers to other packets went by.
        EXPECT_EQ(leitor.Resposta(), c.resposta) << c.descricao;
    }
}

// Quotes and braces in a host's text are sent as \x22, \x7B and \x7D, so the text can neither
// close its own quotes nor end the packet and start another command. Backslash sequences the host
// already wrote pass unchanged, so nothing is escaped twice.
TEST(TextoKOV, AspasEChavesViajamComoEscapes) {
    struct Caso {
        const char* host;
        const char* enviado;
    } casos[] = {
        {"a\"b\"\\n", "a\\x22b\\x22\\n"},
        {"X}{99;CancelaCupom;;17}", "X\\x7D\\x7B99;CancelaCupom;;17\\x7D"},
        {"\\x7D fica", "\\x7D fica"},
        {"", ""},
    };
    for (const Caso& c : casos) EXPECT_EQ(TextoKOV(c.host), c.enviado) << c.host;
}

// Only real CR and LF characters are replaced here. The quotes stay, because the input is a whole
// parameter list and not a single value, and a written \n keeps its two characters.
TEST(TextoKOV, QuebrasDeLinhaNaTrocaDeArquivos) {
    EXPECT_EQ(LinhaUnicaKOV("TextoLivre=\"A\r\nB\nC\rD\\n\""), "TextoLivre=\"A\\x0D\\x0AB\\x0AC\\x0DD\\n\"");
    EXPECT_EQ(LinhaUnicaKOV(""), "");
}

TEST(RespostaKOV, RespostaAlemDoLimiteEncerraAEspera) {
    using E = LeitorRespostaKOV::Estado;
    const std::size_t limite = kLimiteRespostaKOV;
    // An answer holding many "}", in pieces that end elsewhere.
    std::string corpo;
    while (corpo.size() < limite + 100) corpo += "ab}cd";
    // The body alone is longer than the limit, so cutting this text at limite - 1 or limite and
    // adding a brace gives answers of exactly the limit and of one byte more.
    const std::string inteira = "{7;0;ValorTexto=\"" + corpo + "\";9}";
    struct Caso {
        const char* descricao;
        std::string bytes;
        std::size_t pedaco;
        E estado;
        // The number of bytes the reader must hold at the end. For an answer that is too long this
        // is the limit itself, so the excess is not stored. Noise before the answer is not
        // counted: 2 * limite braces followed by "{7;0;;5}" leave 8 bytes.
        std::size_t guardados;
    } casos[] = {
        {"no limite", inteira.substr(0, limite - 1) + "}", 1000, E::Completa, limite},
        {"um byte alem", inteira.substr(0, limite) + "}", 1000, E::Longa, limite},
        {"muito alem, de uma vez", inteira, inteira.size(), E::Longa, limite},
        {"ruido antes nao conta", std::string(2 * limite, '}') + "{7;0;;5}", 4096, E::Completa, 8},
    };
    for (const Caso& c : casos) {
        LeitorRespostaKOV leitor(7);
        E e = E::Incompleta;
        // Feeding stops early only at Longa. A Completa reached on an earlier piece is replaced by
        // the state after the next one.
        for (std::size_t i = 0; i < c.bytes.size() && e != E::Longa; i += c.pedaco)
            e = leitor.Acrescenta(c.bytes.substr(i, c.pedaco));
        EXPECT_EQ(e, c.estado) << c.descricao;
        EXPECT_EQ(leitor.Resposta().size(), c.guardados) << c.descricao;
    }
}

TEST(RespostaKOV, CadaPassagemSemNadaCedeOProcessador) {
    plat::DataHora inicio;
    plat::teste::InstalaRelogioFalso(inicio, 5);
    // A read that fails after two milliseconds of work of its own, every time.
    int leituras = 0;
    LeitorRespostaKOV leitor(7);
    EXPECT_EQ(AguardaRespostaKOV(leitor, 3000,
                                 [&] {
                                     ++leituras;
                                     plat::teste::AvancaRelogio(2);
                                     return std::string();
                                 }),
              LeitorRespostaKOV::Estado::Incompleta);
    EXPECT_LE(leituras, 1000) << "each empty pass pauses a millisecond after its read";

    // A read that keeps the processor busy for the 5 ms it lasts before it
    // comes back empty (a hung-up port under Wine): the pause grows with it.
    plat::teste::InstalaRelogioFalso(inicio, 5);
    leituras = 0;
    EXPECT_EQ(AguardaRespostaKOV(leitor, 500,
                                 [&] {
                                     ++leituras;
                                     const std::int64_t fim = plat::ProcessadorDaThreadUs() + 5000;
                                     while (plat::ProcessadorDaThreadUs() < fim) {
                                     }
                                     plat::teste::AvancaRelogio(5);
                                     return std::string();
                                 }),
              LeitorRespostaKOV::Estado::Incompleta);
    plat::teste::RemoveRelogioFalso();
    EXPECT_LE(leituras, 12) << "a wait of 500 ms is not spent busy";
}

// The date is day, month and year without separators, and January goes back to December of the
// year before. The damaged dates agree with one rule: a month that can't be used counts as January
// and a missing year as 2010. So "123" has month 3 and gives "02/2010".
TEST(Documento, MesAnteriorDaLeituraMensal) {
    struct Caso {
        const char* data;
        const char* mes;
    } casos[] = {{"15012010", "12/2009"}, {"15062026", "05/2026"}, {"15xx2010", "12/2009"},
                 {"1513abcd", "12/2009"}, {"", "12/2009"},         {"01122026", "11/2026"},
                 {"123", "02/2010"}};
    for (const Caso& c : casos) EXPECT_EQ(MesAnteriorLMF(c.data), c.mes) << c.data;
}

TEST(Documento, TextoDoFechamento) {
    // The breaks in this block are the two characters backslash and n, not real line ends.
    const std::string bloco = "VALOR TOTAL DE ICMS" + std::string(25, ' ') + "5,00\\n" +
                              "         VALIDO PARA O CUPOM MANIA\\n";
    struct Caso {
        std::string texto;
        bool bloco;
        std::string id, esperado;
    } casos[] = {
        {"OBRIGADO", false, "", "OBRIGADO"},
        {"OBRIGADO", true, "PDV", "OBRIGADO\\n" + bloco + "\\nAplicativo:PDV"},
        {"", true, "PDV", bloco + "Aplicativo:PDV"},
        {"", false, "PDV", "Aplicativo:PDV"},
        {"\\nVOLTE", true, "", "\\nVOLTE" + bloco},
        {"VOLTE\n", false, "PDV", "VOLTE\nAplicativo:PDV"},
        {"", false, "", ""},
    };
    // The pieces are joined in the order text, tax block, application line. An empty text brings
    // no break of its own, and an empty identifier leaves the application line out.
    for (const Caso& c : casos)
        EXPECT_EQ(TextoFechamento(c.texto, c.bloco, "5,00", c.id), c.esperado) << c.texto;
    EXPECT_EQ(FormataCentesimos(500, ','), "5,00");
    EXPECT_EQ(FormataCentesimos(0, ','), "0,00");
    // Cents are padded to two digits with at least one digit before the mark, so 7 becomes 0.07.
    // Thousands are not grouped.
    EXPECT_EQ(FormataCentesimos(7, '.'), "0.07");
    EXPECT_EQ(FormataCentesimos(123456, ','), "1234,56");
}

// The first three lines become identifier, name and address, by position. A blank line drops its
// parameter without moving the later ones up, and the space before the name remains even when
// nothing precedes it. Values are not trimmed, quotes become \x22, and a fourth line is ignored.
TEST(Documento, ParametrosDoConsumidor) {
    struct Caso {
        std::string conteudo, esperado;
    } casos[] = {
        {"123\r\nJOAO\r\nRUA A\r\n", "IdConsumidor=\"123\" NomeConsumidor=\"JOAO\" EnderecoConsumidor=\"RUA A\""},
        {"\r\nJOAO\r\n", " NomeConsumidor=\"JOAO\""},
        {"  \t\r\n\r\n", ""},
        {"", ""},
        {"1\nJO\"AO\nX\nextra\n", "IdConsumidor=\"1\" NomeConsumidor=\"JO\\x22AO\" EnderecoConsumidor=\"X\""},
        {" 123 ", "IdConsumidor=\" 123 \""},
    };
    for (const Caso& c : casos) EXPECT_EQ(ParametrosConsumidor(c.conteudo), c.esperado) << c.conteudo;
}

TEST(Registradores, TabelaECodigoNacional) {
    const Registrador* r = BuscaRegistrador(6);
    // ASSERT stops the test here, because the next line dereferences the pointer.
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(ParametroRegistrador(*r), "NomeInteiro=\"COO\"");
    EXPECT_EQ(ParametroRegistrador(*BuscaRegistrador(3)), "NomeDadoMonetario=\"GT\"");
    EXPECT_EQ(ParametroRegistrador(*BuscaRegistrador(116)), "NomeIndicador=\"HorarioVerao\"");
    EXPECT_EQ(ParametroRegistrador(*BuscaRegistrador(0)), "NomeTexto=\"NumeroSerieECF\"");
    // The table has gaps, so a number between valid ones can be unknown too. The answer is then a
    // null pointer.
    for (int i : {2, 11, 200, -1}) EXPECT_EQ(BuscaRegistrador(i), nullptr) << i;
    // The old content shows that an unknown register clears the output as well as returning 0.
    std::string saida = "velho";
    EXPECT_EQ(LeRegistrador(saida, 200), 0);
    EXPECT_EQ(saida, "");
    EXPECT_EQ(CodigoNacionalECF("mavro kov", "01.00.08"), "900101");
    // Model and version are looked up as a pair: this version has a code under "mavro kov" but
    // none under "R7".
    EXPECT_EQ(CodigoNacionalECF("R7", "01.00.08"), "");
    EXPECT_EQ(CodigoNacionalECF("R7", "01.00.07 "), "");
    EXPECT_EQ(CodigoNacionalECF("HKD/2QLT Logger", "03.03.04"), "900106");
}

}  // namespace
}  // namespace mavro
