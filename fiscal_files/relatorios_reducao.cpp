#include "fiscal_files/relatorios_reducao.h"

#include <utility>
#include <vector>

#include "command_language/consultas.h"
#include "command_language/exportacoes_kov.h"
#include "command_language/impressao.h"
#include "command_language/leituras.h"
#include "command_language/listas.h"
#include "fiscal_files/intervalo_rfd.h"
#include "fiscal_files/sintegra.h"
#include "frame/configuracao.h"
#include "frame/estado.h"
#include "frame/formatos.h"
#include "frame/proprias.h"
#include "platform/platform.h"

namespace mavro {

namespace {

constexpr int kLarguraLinha = 48;

// A report file of the Path folder, written whole when it goes out of
// scope, on every way out: what was built up to a failure stays. A report
// that is done is written with Grava, whose failure is the report's.
class ArquivoRelatorio {
public:
    explicit ArquivoRelatorio(const char* nome) : caminho_(Configuracao().Path + nome) {}
    ~ArquivoRelatorio() {
        if (!gravado_) plat::GravaArquivo(caminho_, texto_);  // the failure before is the result
    }
    // 1 once the file holds the report; 0 with -8 when it cannot be written.
    std::int32_t Grava() {
        gravado_ = true;
        return plat::GravaArquivo(caminho_, texto_) ? 1 : FalhaArquivoFiscal("Erro na gravacao de " + CaminhoParaMensagem(caminho_));
    }
    ArquivoRelatorio(const ArquivoRelatorio&) = delete;
    ArquivoRelatorio& operator=(const ArquivoRelatorio&) = delete;

    void Linha(const std::string& linha) {
        texto_ += linha;
        texto_ += "\r\n";
    }
    void Linha(const std::string& rotulo, const std::string& valor) {
        Linha(AlinhaEsquerdaDireita(rotulo, valor, kLarguraLinha));
    }

private:
    std::string caminho_;
    std::string texto_;
    bool gravado_ = false;
};

// Both forms take an amount in cents: the first as the printer's digits, the second as a sum made
// here.
std::string Valor(const std::string& centavos) { return FormataValor2Casas(centavos); }
std::string Valor(std::int64_t centavos) { return FormataValor2Casas(std::to_string(centavos)); }

// The digits of a device answer as a number; 0 when it has none.
std::int64_t Numero(const std::string& texto) {
    std::int64_t v = 0;
    return DigitosParaInteiro(texto, v) ? v : 0;
}

// A counter the report needs as a number that came without one.
std::int32_t RespostaInvalida(const std::string& nome) { return FalhaFiscal(-1, "Resposta invalida: " + nome); }

// Register names carry the slot in two digits: 7 gives "07", as in TotalAliquota07.
std::string Slot(int nn) { return PreencheZerosEsquerda(std::to_string(nn), 2); }

// Reads of the registers of one reduction, named with the CRZ text as the
// printer gave it.
class LeitorReducao {
public:
    explicit LeitorReducao(std::string crz) : crz_(std::move(crz)) {}
    std::int32_t Moeda(const std::string& nome, std::string& v) const {
        // With nome "Descontos" and CRZ "0123" the register asked for is DescontosReducao[0123].
        return LeituraKOV("LeMoeda", ParametroAspas("NomeDadoMonetario", nome + "Reducao[" + crz_ + "]"), v);
    }
    // Whether slot nn holds an ICMS rate.
    std::int32_t Icms(int nn, bool& icms) const {
        std::string v;
        std::int32_t r = LeituraKOV(
            "LeIndicador", ParametroAspas("NomeIndicador", "Aliquota" + Slot(nn) + "ICMSReducao[" + crz_ + "]"), v);
        // Any answer other than "11", an empty one included, counts as not ICMS. The flag is set
        // even when the read failed, so callers check the result before using it.
        icms = v == "11";
        return r;
    }

private:
    std::string crz_;
};

// The counters of the last reduction that the master report and the 60M
// record share.
struct ContadoresReducao {
    std::string serie, caixa, cro, crz, cooFinal, cooInicial;
};

// Reads the four counters in turn and stops at the first failure, then derives the COO range of
// the reduction. The result is 1 even when the initial COO stays empty, so callers must accept an
// empty cooInicial.
std::int32_t LeContadores(ContadoresReducao& c) {
    std::int32_t r = MavroKOV_NumeroSerie(c.serie);
    if (r == 1) r = MavroKOV_NumeroCaixa(c.caixa);
    if (r == 1) r = MavroKOV_NumeroIntervencoes(c.cro);
    if (r == 1) r = MavroKOV_NumeroReducoes(c.crz);
    if (r != 1) return r;
    std::int64_t crz = 0;
    // The CRZ has to be a number because the previous reduction is found by subtracting 1 from it.
    if (!DigitosParaInteiro(c.crz, crz)) return RespostaInvalida("CRZ");
    r = LeCOOReducao(c.crz, c.cooFinal);
    if (r != 1) return r;
    // The first reduction starts the memory; a previous one that cannot be
    // read leaves the first COO unknown rather than taken from another answer.
    c.cooInicial.clear();
    std::string anterior;
    // The range starts right after the last COO of the previous reduction: for CRZ 12, if
    // reduction 11 ended at COO 000500, cooInicial becomes "501". It carries no leading zeros.
    if (crz >= 2 && LeCOOReducao(std::to_string(crz - 1), anterior) == 1)
        c.cooInicial = std::to_string(Numero(anterior) + 1);
    return 1;
}

// The summary map's lines as they are read ("RETORNO.DAT"), and its sums:
// taxed sales a, service sales b, cancellations and discounts c.
struct MapaResumo {
    std::vector<std::string> linhas;
    std::int64_t a = 0, b = 0, c = 0;

    void Linha(const std::string& rotulo, const std::string& valor) {
        linhas.push_back(AlinhaEsquerdaDireita(rotulo, valor, kLarguraLinha));
    }
    std::string Texto() const {
        std::string t;
        for (const std::string& l : linhas) t += l + "\r\n";
        return t;
    }

    // Reads one reduction into lines and sums. The first five lines must keep their order (CRZ,
    // COO, gross sales, cancellations, discounts), because MavroKOV_MapaResumo inserts and
    // replaces lines by position. On a failure the lines read so far stay in the object.
    std::int32_t Le(const std::string& crz) {
        Linha("Contador de Reducao Z..:", crz);
        std::string coo;
        std::int32_t r = LeCOOReducao(crz, coo);
        if (r != 1) return r;
        Linha("COO....................:", PreencheZerosEsquerda(coo, 6));
        Linha("Venda Bruta............:", "0,00");

        const LeitorReducao leitor(crz);
        std::string v;
        if ((r = leitor.Moeda("CancelamentosICMS", v)) != 1) return r;
        std::int64_t k = Numero(v);
        if ((r = leitor.Moeda("CancelamentosISSQN", v)) != 1) return r;
        k += Numero(v);
        // Cancellations of goods and services share one printed line, while c goes on to take the
        // discounts too.
        c += k;
        Linha("Cancelamentos..........:", Valor(k));
        if ((r = leitor.Moeda("Descontos", v)) != 1) return r;
        Linha("Descontos..............:", Valor(v));
        c += Numero(v);
        // Accented letters are written as single Windows-1252 bytes, which keeps these labels as
        // long as the dotted ones around them.
        static const std::pair<const char*, const char*> isentos[] = {
            {"TotalAliquotaI1", "Isen\xE7\xE3o................:"},
            {"TotalAliquotaN1", "N\xE3o Incid\xEAncia.........:"},
            {"TotalAliquotaF1", "Substitui\xE7\xE3o Tribut\xE1ria:"},
        };
        for (const auto& t : isentos) {
            if ((r = leitor.Moeda(t.first, v)) != 1) return r;
            Linha(t.second, Valor(v));
            a += Numero(v);
        }
        // These three service totals get no line of their own; they show up only inside b, which
        // the report prints as ISS.
        for (const char* nome : {"TotalAliquotaFS1", "TotalAliquotaIS1", "TotalAliquotaNS1"}) {
            if ((r = leitor.Moeda(nome, v)) != 1) return r;
            b += Numero(v);
        }
        for (int nn = 0; nn <= 15; ++nn) {
            // A rate or total that was not read would add another answer.
            std::string aliquota, total;
            if ((r = leitor.Moeda("Aliquota" + Slot(nn), aliquota)) != 1) return r;
            if ((r = leitor.Moeda("TotalAliquota" + Slot(nn), total)) != 1) return r;
            bool icms = false;
            if ((r = leitor.Icms(nn, icms)) != 1) return r;
            const std::string codigo = PreencheZerosEsquerda(aliquota, 4);
            // A slot that is not ICMS adds to the service sum and prints nothing.
            if (!icms) {
                b += Numero(total);
                continue;
            }
            // The sum comes before the check of the rate, so a total under rate "0000" still
            // counts in a although it has no line.
            a += Numero(total);
            // Four digits, 19 dots and the colon make 24 characters, the length of the fixed
            // labels.
            if (codigo != "0000") Linha(codigo + std::string(19, '.') + ":", Valor(total));
        }
        return 1;
    }
};

}  // namespace

std::int32_t LeCOOReducao(const std::string& crz, std::string& coo) {
    return LeituraKOV("LeInteiro", ParametroAspas("NomeInteiro", "COOReducao[" + crz + "]"), coo);
}

std::string DataUltimaReducao(const std::string& d) {
    // Trecho takes the first and last position, both included, so each call yields two digits:
    // "150324" becomes "15/03/24".
    return Trecho(d, 583, 584) + "/" + Trecho(d, 585, 586) + "/" + Trecho(d, 587, 588);
}

std::string DataUltimaReducaoAAAAMMDD(const std::string& d) {
    // The same "150324" is turned round and given its century: "20240315".
    return "20" + Trecho(d, 587, 588) + Trecho(d, 585, 586) + Trecho(d, 583, 584);
}

std::string GrandeTotalUltimaReducao(const std::string& d) { return Trecho(d, 3, 20); }

std::int64_t SomaTotaisUltimaReducao(const std::string& d) {
    // A missing or non-numeric field counts as 0, so a text shorter than expected lowers the sum
    // instead of stopping the report.
    auto total = [&](int inicio) {
        const std::string t = Trecho(d, inicio, inicio + 13);
        return !t.empty() && VerificaNumerico(t) ? Numero(t) : 0;
    };
    std::int64_t soma = total(21) + total(35);
    // The fields lie side by side, 14 positions apart: the first starts at 113, the last at 113 +
    // 14 * 18 = 365 and ends at 378.
    for (int i = 0; i < 19; ++i) soma += total(113 + 14 * i);
    return soma;
}

std::int32_t MavroKOV_RelatorioTipo60Analitico() {
    std::string crz;
    std::int32_t r = MavroKOV_NumeroReducoes(crz);
    ArquivoRelatorio arquivo("RETORNO.TXT");
    if (r != 1) return r;
    std::string dados;
    r = LeDadosUltimaReducaoZ(dados);
    if (r != 1) return r;
    arquivo.Linha("Tipo do relatorio         :", "60");
    arquivo.Linha("Subtipo                   :", "A");
    arquivo.Linha("Data de emissao           :", DataUltimaReducao(dados));
    std::string serie;
    r = MavroKOV_NumeroSerie(serie);
    arquivo.Linha("Numero de serie           :", serie);
    if (r != 1) return r;

    const LeitorReducao leitor(crz);
    static const std::pair<const char*, const char*> totais[] = {
        {"CancelamentosICMS", "Cancelamentos ICMS        :"}, {"CancelamentosISSQN", "Cancelamentos ISS         :"},
        {"Descontos", "Descontos                 :"},          {"TotalAliquotaF1", "F                         :"},
        {"TotalAliquotaI1", "I                         :"},    {"TotalAliquotaN1", "N                         :"},
        {"TotalAliquotaFS1", "FS                        :"},   {"TotalAliquotaIS1", "IS                        :"},
        {"TotalAliquotaNS1", "NS                        :"},
    };
    for (const auto& t : totais) {
        std::string v;
        r = leitor.Moeda(t.first, v);
        if (r != 1) return r;
        arquivo.Linha(t.second, Valor(v));
    }
    for (int nn = 0; nn <= 15; ++nn) {
        std::string aliquota, total;
        r = leitor.Moeda("Aliquota" + Slot(nn), aliquota);
        if (r == 1) r = leitor.Moeda("TotalAliquota" + Slot(nn), total);
        if (r != 1) return r;
        const std::string codigo = PreencheZerosEsquerda(aliquota, 4);
        if (codigo != "0000") arquivo.Linha(codigo + std::string(22, ' ') + ":", Valor(total));
    }
    return arquivo.Grava();
}

std::int32_t MavroKOV_RelatorioTipo60Mestre() {
    ContadoresReducao c;
    std::int32_t r = LeContadores(c);
    if (r != 1) return r;
    ArquivoRelatorio arquivo("RETORNO.TXT");
    std::string dados;
    r = LeDadosUltimaReducaoZ(dados);
    if (r != 1) return r;
    arquivo.Linha("Tipo do relatorio         :", "60");
    arquivo.Linha("Subtipo                   :", "M");
    arquivo.Linha("Data de emissao           :", DataUltimaReducao(dados));
    arquivo.Linha("Numero de serie           :", c.serie);
    arquivo.Linha("N\xFAmero do equipamento     :", PreencheZerosEsquerda(c.caixa, 4));
    arquivo.Linha("Modelo do documento fiscal:", "2D");
    arquivo.Linha("COO Inicial               :", PreencheZerosEsquerda(c.cooInicial, 6));
    arquivo.Linha("COO Final                 :", PreencheZerosEsquerda(c.cooFinal, 6));
    arquivo.Linha("Contador de reducoes      :", PreencheZerosEsquerda(c.crz, 4));
    arquivo.Linha("Reinicio de Operacao      :", PreencheZerosEsquerda(c.cro, 4));
    arquivo.Linha("Venda Bruta               :", Valor(SomaTotaisUltimaReducao(dados)));
    arquivo.Linha("Totalizador geral         :", Valor(GrandeTotalUltimaReducao(dados)));
    return arquivo.Grava();
}

std::int32_t MavroKOV_MapaResumo() {
    std::string crz;
    std::int32_t r = MavroKOV_NumeroReducoes(crz);
    if (r != 1) return r;
    MapaResumo mapa;
    r = mapa.Le(crz);
    const std::string pasta = Configuracao().Path;
    // The lines as read, for a map that stops half-way; the finished map is
    // made from them in memory.
    plat::GravaArquivo(pasta + "RETORNO.DAT", mapa.Texto());
    if (r != 1) return r;

    ArquivoRelatorio txt("RETORNO.TXT");
    for (std::size_t j = 1; j <= mapa.linhas.size(); ++j) {
        if (j == 3)
            txt.Linha("Venda Liquida..........:", Valor(mapa.a));
        else
            txt.Linha(mapa.linhas[j - 1]);
        if (j == 2) txt.Linha("Venda Bruta............:", Valor(mapa.c + mapa.a + mapa.b));
        if (j == 4) txt.Linha("Acr\xE9scimos.............:", "0,00");
        if (j == 5) txt.Linha("ISS....................:", Valor(mapa.b));
    }
    ApagaArquivoSeExiste(pasta + "RETORNO.DAT");
    return txt.Grava();
}

std::int32_t MavroKOV_RegistrosTipo60() {
    ContadoresReducao c;
    std::int32_t r = LeContadores(c);
    if (r != 1) return r;
    std::string dados;
    r = LeDadosUltimaReducaoZ(dados);
    if (r != 1) return r;
    const std::string data = DataUltimaReducaoAAAAMMDD(dados);

    ArquivoRelatorio arquivo("RETORNO.TXT");
    rfd::TRegistro60M m;
    m.Data = data;
    m.NumeroFabricacao = c.serie;
    m.NumeroOrdem = c.caixa;
    m.COOInicial = c.cooInicial;
    m.COOFinal = c.cooFinal;
    m.CRZ = c.crz;
    m.CRO = c.cro;
    m.VendaBruta = std::to_string(SomaTotaisUltimaReducao(dados));
    m.GT = GrandeTotalUltimaReducao(dados);
    arquivo.Linha(rfd::LinhaRegistro60M(m));

    auto registro60A = [&](const std::string& codigo, const std::string& total) {
        rfd::TRegistro60A a;
        a.Data = data;
        a.NumeroFabricacao = c.serie;
        a.Codigo = codigo;
        a.Valor = total;
        arquivo.Linha(rfd::LinhaRegistro60A(a));
    };
    const LeitorReducao leitor(c.crz);
    static const std::pair<const char*, const char*> fixos[] = {
        {"CancelamentosICMS", "CANC"}, {"Descontos", "DESC"},     {"TotalAliquotaF1", "F"},
        {"TotalAliquotaI1", "I"},      {"TotalAliquotaN1", "N"},  {"TotalAliquotaFS1", "FS"},
        {"TotalAliquotaIS1", "IS"},    {"TotalAliquotaNS1", "NS"},
    };
    for (const auto& f : fixos) {
        std::string total;
        if ((r = leitor.Moeda(f.first, total)) != 1) return r;
        registro60A(f.second, total);
    }
    std::int64_t iss = 0;
    for (int nn = 0; nn <= 15; ++nn) {
        bool icms = false;
        std::string aliquota, total;
        if ((r = leitor.Icms(nn, icms)) != 1) return r;
        if ((r = leitor.Moeda("Aliquota" + Slot(nn), aliquota)) != 1) return r;
        if ((r = leitor.Moeda("TotalAliquota" + Slot(nn), total)) != 1) return r;
        const std::string codigo = PreencheZerosEsquerda(aliquota, 4);
        if (icms) {
            if (codigo != "0000") registro60A(codigo, total);
            continue;
        }
        std::int64_t v = 0;
        if (!DigitosParaInteiro(total, v)) return RespostaInvalida("TotalAliquota" + Slot(nn));
        iss += v;
    }
    if (iss != 0) registro60A("ISS ", std::to_string(iss));
    return arquivo.Grava();
}

std::int32_t MavroKOV_InicioFimGTsMFD(std::string& gtInicial, std::string& gtAtual) {
    gtInicial.clear();
    gtAtual.clear();
    // The current value is read first; if that fails, the initial one is not asked for and stays
    // empty.
    std::int32_t r = MavroKOV_GrandeTotal(gtAtual);
    if (r == 1) r = LeituraKOV("LeMoeda", "NomeDadoMonetario=\"GTInicial\"", gtInicial);
    return r;
}

std::int32_t MavroKOV_InicioFimCOOsMFD(std::string& cooInicial, std::string& cooAtual) {
    cooInicial.clear();
    cooAtual.clear();
    std::int32_t r = MavroKOV_NumeroCupom(cooAtual);
    if (r == 1) r = LeituraKOV("LeInteiro", "NomeInteiro=\"COOInicioDia\"", cooInicial);
    return r;
}

std::int32_t MavroKOV_FechamentoDoDia() {
    std::string gtInicial, gt, cooInicial, coo;
    std::int32_t r = MavroKOV_InicioFimGTsMFD(gtInicial, gt);
    if (r != 1) return r;
    r = MavroKOV_InicioFimCOOsMFD(cooInicial, coo);
    if (r != 1) return r;
    r = MavroKOV_ReducaoZ("", "");
    if (r != 1) return r;
    ArquivoRelatorio arquivo("60M.TXT");
    for (const std::string* v : {&cooInicial, &coo, &gtInicial, &gt}) arquivo.Linha(*v);
    return arquivo.Grava();
}

namespace proprio {

std::int32_t Mavro_DownloadMFD(const std::string& arquivo, const std::string& tipo, const std::string& inicio,
                               const std::string& fim, const std::string& usuario) {
    // Only model 0 reaches the download; for other values the call is reported as not implemented
    // and the arguments are not used.
    if (Configuracao().ModeloImpressora != 0) return ReportaNaoImplementado(" Mavro_DownloadMFD");
    return MavroKOV_DownloadMFD(arquivo, tipo, inicio, fim, usuario);
}

}  // namespace proprio

}  // namespace mavro
