// Any bytes as a typed record file of the fiscal files, as lines of an Ato
// COTEPE file, as print-image lines and as the Sintegra working file: the
// readers and parsers must stay within the data and never crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fiscal_files/ato_cotepe.h"
#include "fiscal_files/rfd/registros.h"
#include "fiscal_files/sintegra.h"
#include "fiscal_files/texto_impressao.h"
#include "frame/configuracao.h"
#include "frame/formatos.h"
#include "tests/common/pasta_temporaria.h"
#include "platform/platform.h"

namespace {

// The folder is made on the first input only, because a static local is initialised once per
// process. create_directory adds just the last level, so the program folder must exist first; it
// does, as the call that makes it is evaluated as part of the argument.
void Prepara() {
    static const bool pronto = [] {
        std::filesystem::create_directory(comum::PastaProgramaTemporaria("mavro_fuzz_rfd_") + "/RFDTEMP");
        return true;
    }();
    (void)pronto;
}

// Each line goes through the loaders first; the E12, E15 and E02 records used further down are
// then read from the shared Rfd(), which lives on from line to line until ReiniciaRfd.
void Linhas(const std::string& dados) {
    using namespace mavro;
    using namespace mavro::rfd;
    const std::vector<std::string> linhas = DivideLinhas(dados);
    std::vector<std::string> ultimas;
    for (const std::string& l : linhas) {
        CarregaRegistroE01(l);
        CarregaRegistroE02(l);
        CarregaRegistroE12(l);
        CarregaRegistroE13(l);
        CarregaRegistroE14(l);
        CarregaRegistroE15(l);
        TRegistro60I r60i;
        CarregaLinha(Leiaute60I(), l, r60i);
        TRegistro10 r10;
        CarregaLinha(Leiaute10(), l, r10);
        std::string codigo;
        CodigoSituacao60A(l, codigo);
        SituacaoTributaria60I(l, false);

        int p = 0, casas = 0;
        bool iat = false;
        for (int n = 0; n < 6; ++n) ExtraiPalavraDaDireita(l, n, p);
        ValidaValorItem(0, l, casas, iat);
        ValidaValorItem(1, l, casas, iat);
        SeparaCodigoDescricaoItem(0, 0, l);
        SeparaCodigoDescricaoItem(1, 1, l);
        std::string q, u;
        SeparaQuantidadeUnidade(l, q, u);
        SeparaNumeroFabricacao(Rfd().RegistroE12, l);
        ComparaDatas(l, "05/12/2009");
        VerificaDataNoIntervalo(l, "01/12/2009", l);
        ExtensaoDataRFD(l);
        // substr throws when its start lies past the end, so the tail is taken only from lines
        // longer than six characters; an exception here would come from the harness, not from the
        // code under test.
        CalculaPeriodoSintegra(l.substr(0, 6), l.size() > 6 ? l.substr(6) : "");
        ultimas.push_back(l);
        // Keeps a window of at most five lines, the current one last.
        if (ultimas.size() > 5) ultimas.erase(ultimas.begin());
        ExtraiValorAposRotulo(l.substr(0, 4), ultimas);
        ExtraiDataOuHora('/', ultimas);
        ExtraiDataOuHora(':', ultimas);
        LinhaE15(Rfd().RegistroE15);
        LinhaE02(Rfd().RegistroE02);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    using namespace mavro::rfd;
    Prepara();
    if (tamanho == 0) return 0;
    // The first byte also supplies the two flags below. As 10 is even, an odd offset from TipoE12
    // comes with IncluiRegistro60I set.
    const int tipo = TipoE12 + dados[0] % 10;
    const std::string resto(reinterpret_cast<const char*>(dados) + 1, tamanho - 1);
    const std::string pasta = MontaPastaRFDTemp();

    plat::GravaArquivo(pasta + "E" + std::to_string(10 + tipo) + ".DAT", resto);
    const int n = ContaRegistrosE(tipo);
    // Asks for one record before the first and one after the last; the bound of 64 keeps large
    // files quick.
    for (int i = -1; i <= n && i < 64; ++i) LeRegistroE(tipo, i);
    DecodificaRegistroE(tipo, resto);
    ApagaArquivosRegistrosE();

    Linhas(resto);

    plat::GravaArquivo(pasta + "SINT.TXT", resto);
    mavro::Configuracao().SintegraAtivo = 1;
    Rfd().IncluiRegistro60I = dados[0] & 1;
    try {
        GeraRegistros60D60R(dados[0] & 2);
        GeraArquivoSintegra();
    } catch (const FalhaArquivo&) {
    }
    // The process serves many inputs, so files and shared state must not reach the next one.
    ApagaArquivosSintegra();
    ReiniciaRfd();
    return 0;
}
