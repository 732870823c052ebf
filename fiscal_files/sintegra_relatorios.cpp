#include "fiscal_files/sintegra_relatorios.h"

#include <exception>

#include "command_language/consultas.h"
#include "fiscal_files/intervalo_rfd.h"
#include "fiscal_files/ordena_linhas.h"
#include "fiscal_files/relatorios_reducao.h"
#include "fiscal_files/rfd/registros.h"
#include "fiscal_files/sintegra.h"
#include "frame/configuracao.h"
#include "frame/estado.h"
#include "frame/formatos.h"
#include "frame/proprias.h"
#include "platform/platform.h"

namespace mavro {

namespace {

using rfd::Rfd;

std::string Fixo(const std::string& texto, int largura) { return PreencheEspacosDireita(texto, largura); }
std::string N(const std::string& texto, int largura) { return PreencheZerosEsquerda(texto, largura); }

// A host's number; 0 when it is not one.
int NumeroHost(const std::string& texto) {
    int v = 0;
    return TextoParaInteiro(SemBrancos(texto), v) ? v : 0;
}

// A field of digits as a number; `padrao` when it is not one.
std::int64_t NumeroCampo(const std::string& texto, std::int64_t padrao) {
    // The digit check comes first, so signs and blanks lead to padrao as well as an empty field
    // does.
    std::int64_t v = 0;
    return !texto.empty() && VerificaNumerico(texto) && DigitosParaInteiro(texto, v) ? v : padrao;
}

// One export's Sintegra run: the common start, and SintegraAtivo cleared on
// every way out.
class ExecucaoSintegra {
public:
    ExecucaoSintegra(std::int32_t flags, const InformanteSintegra& informante)
        : ufLida_(IniciaSintegra(flags, informante)) {}
    ~ExecucaoSintegra() { Configuracao().SintegraAtivo = 0; }
    // No file is made with a UF that could not be read.
    bool UFLida() const { return ufLida_; }
    ExecucaoSintegra(const ExecucaoSintegra&) = delete;
    ExecucaoSintegra& operator=(const ExecucaoSintegra&) = delete;

private:
    bool ufLida_;
};

// The first COO of the reduction in RegistroE12: 1 for the first one, else
// the previous reduction's last COO plus 1 as the printer answers it; its
// own last COO when that read fails.
std::string PrimeiroCOO(const rfd::TRegistroE12& z) {
    // A counter that cannot be read counts as 1, so it is treated as the first reduction and
    // nothing is asked of the printer.
    const std::int64_t crz = NumeroCampo(z.CRZ, 1);
    if (crz < 2) return "1";
    std::string anterior;
    if (LeCOOReducao(std::to_string(crz - 1), anterior) != 1) return z.COO;
    // The number loses its leading zeros here, "001234" giving "1235"; the 60M layout gives the
    // field its 6 digits.
    return std::to_string(NumeroCampo(anterior, 1) + 1);
}

// The lines of one conversion, with the look-ups of the dates that the E13
// and E15 lines do not carry: into the working file and the run's assembly
// as they come.
class ConversorSintegra {
public:
    ConversorSintegra(rfd::MontagemSintegra& montagem, rfd::GravacaoEmPedacos& sint)
        : montagem_(montagem), sint_(sint) {}
    void Linha(const std::string& l) {
        const std::string t = rfd::Trecho(l, 1, 2);
        const int tipo = t.size() == 2 && VerificaNumerico(t) ? (t[0] - '0') * 10 + (t[1] - '0') : 0;
        switch (tipo) {
            case 1: rfd::CarregaRegistroE01(l); break;
            case 2: E02(l); break;
            case 12: E12(l); break;
            case 13: E13(l); break;
            case 14: E14(l); break;
            case 15: E15(l); break;
            default: break;
        }
    }
    bool AlgumaLinha() const { return algumaLinha_; }

private:
    void Anexa(const char* grupo, const std::string& data, const char* ordem, const std::string& registro) {
        const std::string linha = rfd::ChaveSintegra(grupo, data, ordem) + registro;
        sint_.Linha(linha);
        montagem_.Linha(linha);
        algumaLinha_ = true;
    }

    void E02(const std::string& l) {
        rfd::CarregaRegistroE02(l);
        rfd::TDadosInformanteSintegra& d = Rfd().DadosInformanteSintegra;
        // Built as soon as E02 supplies CNPJ and IE; the informant's fields must be set by then.
        // The assembly later takes these stored lines and fills in the period.
        d.Registro10 = rfd::MontaRegistro10();
        d.Registro11 = rfd::MontaRegistro11();
    }

    void E12(const std::string& l) {
        rfd::EstadoRfd& e = Rfd();
        rfd::CarregaRegistroE12(l);
        rfd::TRegistroE12& z = e.RegistroE12;
        // Kept for the E13 lines, which know their reduction only by its counter. The counter is
        // filled to 6 characters here and in the search, so that "12" cannot match "123".
        reducoes_.Adiciona(Fixo(z.CRZ, 6) + Fixo(z.DataMovimento, 8));
        e.DataChaveSintegra = N(z.DataMovimento, 8);
        // Must precede the 60M record, which copies COOInicial from this struct.
        z.COOInicial = PrimeiroCOO(z);
        Anexa("02", e.DataChaveSintegra, "02",
              rfd::LinhaRegistro60M(rfd::Registro60MDaReducao(z, e.RegistroE01, e.RegistroE02)));
    }

    void E13(const std::string& l) {
        rfd::EstadoRfd& e = Rfd();
        rfd::CarregaRegistroE13(l);
        const rfd::TRegistroE13& t = e.RegistroE13;
        // Without its reduction's line it keeps the date left by the line before.
        if (const std::string* r = reducoes_.PrimeiraComInicio(Fixo(t.CRZ, 6)))
            e.RegistroE12.DataMovimento = r->substr(6, 8);
        // Returning here leaves DataChaveSintegra as it was. "AT" passes this test and is turned
        // away by Registro60ADoTotalizador.
        if (t.Totalizador == "OPNF" || N(t.Valor, 13) == std::string(13, '0')) return;
        e.DataChaveSintegra = N(e.RegistroE12.DataMovimento, 8);
        rfd::TRegistro60A a;
        if (rfd::Registro60ADoTotalizador(t, e.RegistroE12, a))
            Anexa("02", e.DataChaveSintegra, "03", rfd::LinhaRegistro60A(a));
    }

    void E14(const std::string& l) {
        rfd::CarregaRegistroE14(l);
        const rfd::TRegistroE14& c = Rfd().RegistroE14;
        // One entry per coupon for its E15 lines to look up; the cancellation mark falls at offset
        // 6 + 8 = 14. Filling it to one character makes that position exist even when the field is
        // empty.
        cupons_.Adiciona(Fixo(c.COO, 6) + Fixo(c.DataEmissao, 8) + Fixo(c.Cancelado, 1));
    }

    void E15(const std::string& l) {
        rfd::EstadoRfd& e = Rfd();
        rfd::CarregaRegistroE15(l);
        rfd::TRegistroE15& item = e.RegistroE15;
        // The items of a cancelled coupon count as cancelled.
        if (const std::string* c = cupons_.PrimeiraComInicio(Fixo(item.COO, 6))) {
            e.RegistroE14.DataEmissao = c->substr(6, 8);
            // item refers to the shared record, so the mark set here reaches the code worked out
            // below.
            if ((*c)[14] == 'S') item.Cancelado = "S";
        }
        const std::string situacao = rfd::SituacaoTributaria60I(item.Totalizador, item.Cancelado == "S");
        const std::string data = e.RegistroE14.DataEmissao;
        e.DataChaveSintegra = N(data, 8);
        // An item without a code gives neither a 60I nor a 75 line, so a product sold only in such
        // items does not appear at all.
        if (situacao == "0000") return;
        Anexa("02", e.DataChaveSintegra, "06", rfd::LinhaRegistro60I(rfd::Registro60IDoItem(item, data, situacao)));
        // Every item adds its product record, repeats included; the assembly keeps one per code.
        Anexa("04", e.DataChaveSintegra, "07", rfd::LinhaRegistro75(rfd::Registro75DoItem(item, data, situacao)));
    }

    ListaOrdenada reducoes_;  // CRZ (6) + DataMovimento (8)
    ListaOrdenada cupons_;    // COO (6) + DataEmissao (8) + Cancelado (1)
    rfd::MontagemSintegra& montagem_;
    rfd::GravacaoEmPedacos& sint_;
    bool algumaLinha_ = false;
};

}  // namespace

bool IniciaSintegra(std::int32_t flags, const InformanteSintegra& i) {
    rfd::EstadoRfd& e = Rfd();
    if (flags & 0x04) e.GeraRegistro60D = 1;
    if (flags & 0x08) e.IncluiRegistro60I = 1;
    if (flags & 0x10) e.GeraRegistro60R = 1;
    Configuracao().SintegraAtivo = 1;
    rfd::TDadosInformanteSintegra& d = e.DadosInformanteSintegra;
    d.RazaoSocial = i.RazaoSocial;
    d.Logradouro = i.Logradouro;
    d.Numero = i.Numero;
    d.Complemento = i.Complemento;
    d.Bairro = i.Bairro;
    d.Municipio = i.Municipio;
    d.CEP = i.CEP;
    d.Telefone = i.Telefone;
    d.Fax = i.Fax;
    d.Contato = i.Contato;
    const ArquivoIni ini(LocalizaArquivoIni());
    d.UF = ini.Le(ChaveChamada::UF);
    return ini.Lido();
}

int UltimoDiaMes(int mes, int ano) {
    switch (mes) {
        case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
        case 4: case 6: case 9: case 11: return 30;
        case 2: return ano % 4 == 0 ? 29 : 28;
        // A month outside 1 to 12 gives 0, which the monthly export turns into day "00".
        default: return 0;
    }
}

std::int32_t EntregaArquivoSintegra(const std::string& destino) {
    const std::string sintegra = rfd::ArquivoSintegra();
    if (!plat::ArquivoExiste(sintegra)) return FalhaArquivoFiscal("Erro no Arquivo Origem");
    if (!plat::CopiaArquivoPlataforma(sintegra, destino)) return FalhaArquivoFiscal("Erro na gravacao de " + CaminhoParaMensagem(destino));
    return 1;
}

std::int32_t MavroKOV_RelatorioSintegraMFD(std::int32_t flags, const std::string& destino, const std::string& mes,
                                           const std::string& ano, const std::string& RazaoSocial,
                                           const std::string& Logradouro, const std::string& Numero,
                                           const std::string& Complemento, const std::string& Bairro,
                                           const std::string& Municipio, const std::string& CEP,
                                           const std::string& Telefone, const std::string& Fax,
                                           const std::string& Contato) {
    const ExecucaoSintegra execucao(flags, {RazaoSocial, Logradouro, Numero, Complemento, Bairro, Municipio, CEP,
                                            Telefone, Fax, Contato});
    if (!execucao.UFLida()) return ReportaErroLeituraIni();
    const int m = NumeroHost(mes), a = NumeroHost(ano);
    const std::string mesAno = "/" + N(std::to_string(m), 2) + "/" + N(std::to_string(a), 4);
    std::int32_t r = RFD_ConvertedaMFDData("01" + mesAno, N(std::to_string(UltimoDiaMes(m, a)), 2) + mesAno);
    if (r == 1) r = EntregaArquivoSintegra(destino);
    return r;
}

bool ConverteMFDParaSintegra(const std::string& origem) {
    rfd::ApagaArquivosSintegra();
    if (!plat::ArquivoExiste(origem)) return false;
    rfd::GarantePastaRFDTemp();
    // One pass over the file: its lines go to the working file and to the
    // assembly as they are read, and the summaries after them.
    const rfd::EstadoRfd& e = Rfd();
    rfd::MontagemSintegra montagem(e.GeraRegistro60D != 0, e.GeraRegistro60R != 0, true);
    rfd::GravacaoEmPedacos sint(rfd::ArquivoSint(), true);
    ConversorSintegra conversor(montagem, sint);
    const bool lido = rfd::LeLinhasDeTrabalho(origem, [&conversor](std::string_view l) {
        if (!l.empty() && l[0] == 'E') conversor.Linha(std::string(l));
    });
    if (!lido || !conversor.AlgumaLinha()) {
        sint.Fecha();
        return false;
    }
    montagem.Resumos(sint);
    sint.Fecha();
    if (Configuracao().SintegraAtivo) montagem.GravaArquivo();
    return true;
}

namespace proprio {

std::int32_t Mavro_RelatorioSintegraMFDBinario(std::int32_t flags, const std::string& origem,
                                               const std::string& destino, const std::string& RazaoSocial,
                                               const std::string& Logradouro, const std::string& Numero,
                                               const std::string& Complemento, const std::string& Bairro,
                                               const std::string& Municipio, const std::string& CEP,
                                               const std::string& Telefone, const std::string& Fax,
                                               const std::string& Contato) {
    const ExecucaoSintegra execucao(flags, {RazaoSocial, Logradouro, Numero, Complemento, Bairro, Municipio, CEP,
                                            Telefone, Fax, Contato});
    if (!execucao.UFLida()) return ReportaErroLeituraIni();
    // An Ato COTEPE file that is missing or holds no record builds nothing,
    // and the host's file stays as it was.
    try {
        if (!ConverteMFDParaSintegra(origem)) return FalhaArquivoFiscal("Erro no Arquivo Origem");
    } catch (const std::exception& e) {
        return FalhaArquivoFiscal(e.what());
    }
    return EntregaArquivoSintegra(destino);
}

}  // namespace proprio

}  // namespace mavro
