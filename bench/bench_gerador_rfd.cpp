// Time and peak memory of the RFD generator in Storage mode over a month of
// days: each day a print image of n coupons (items in the three printed
// forms, an item discount, two payments) and its Z reduction, converted as
// the host's files. A program to run by hand (tools/bench.sh), not a test:
//   bench_gerador_rfd [days [coupons a day]]
// prints one line: days, coupons, documents, seconds, peak memory in KB.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fiscal_files/rfd/registros.h"
#include "fiscal_files/rfd_reducao.h"
#include "frame/configuracao.h"
#include "frame/estado.h"
#include "frame/formatos.h"
#include "platform/platform.h"
#include "platform/ganchos_teste.h"
#include "tests/common/pasta_temporaria.h"

namespace {

using namespace mavro;

// Columns count from 1, one byte each: Em("OPR:MARIA", 29, data_) pads 9 characters to 28, so the
// date starts at column 29. A line already past the column is not cut; the text simply follows it.
std::string Em(std::string linha, int coluna, const std::string& texto) {
    if (linha.size() < static_cast<std::size_t>(coluna - 1)) linha.resize(static_cast<std::size_t>(coluna - 1), ' ');
    return linha + texto;
}
// Ends valor at column 48. The blank count is unsigned, so label and value together must fit in 48
// bytes; beyond that it wraps and the string constructor throws.
std::string Direita(const std::string& rotulo, const std::string& valor) {
    return rotulo + std::string(48 - rotulo.size() - valor.size(), ' ') + valor;
}
std::string N(long long v, int w) { return PreencheZerosEsquerda(std::to_string(v), w); }
// 1350 gives "13,50" and 5 gives "0,05". Amounts must not be negative, since the remainder would
// carry the sign into the decimals.
std::string Valor(long long centavos) {
    return std::to_string(centavos / 100) + "," + N(centavos % 100, 2);
}

// One day's print image, built whole by the constructor. The coupons come before the reduction
// because it prints the totals they leave in vendas_ and ccf_.
class Dia {
public:
    // Day 1 with 500 coupons takes COO 1001 to 1500, and its reduction 1501. More than 999 coupons
    // would run into the next day's numbers, and a day past 31 is no date in March.
    Dia(int dia, int coupons) : data_(N(dia, 2) + "/03/2027"), coo_(1000 * dia) {
        for (int c = 0; c < coupons; ++c) Cupom(c);
        Reducao(dia);
    }
    const std::string& Texto() const { return texto_; }

private:
    void L(const std::string& l) {
        texto_ += l;
        texto_ += "\r\n";
    }
    void Cabecalho(const char* rotulo, long long contador) {
        L("          MERCADO BOM PRE\xC7O LTDA");
        L("CNPJ:12.345.678/0001-90");
        L(std::string(48, '-'));
        L(Em(Em(Em(data_ + " 10:00:00", 23, std::string(rotulo) + ":" + N(contador, 6)), 39, "COO:"), 43,
             N(++coo_, 6)));
    }
    void Rodape() {
        L(std::string(48, '-'));
        L("MAVRO      QM4                  ECF-PDV");
        L("VERS\xC3O:01.00.08   ECF:001   LJ:0001");
        L(Em(Em("OPR:MARIA", 29, data_), 40, "10:00:05"));
        L("FAB:MV0312345678A");
    }
    void Cupom(int c) {
        Cabecalho("CCF", ++ccf_);
        L("                CUPOM FISCAL");
        // The literal is split because a hex escape takes every hex digit that follows, and the D
        // of DIGO is one.
        L("ITEM C\xD3" "DIGO        DESCRI\xC7\xC3O");
        // Stays between 1,00 and 9,99, so the price is four characters wide in the item line.
        const long long preco = 100 + c % 900;
        std::string item = "001 7891000100103 ARROZ TIPO1 5KG 2UNx" + Valor(preco) + " T01";
        const std::string total = Valor(2 * preco) + "\xB0";
        item += std::string(57 - item.size() - total.size(), ' ') + total;
        L(item);
        L("002 123 PAO FRANCES UN T01 0,50\xB0");
        L("003 4567 BISCOITO RECHEADO SABOR");
        L("CHOCOLATE 200G");
        L("                    3UN x 4,500 T02 A     13,50\xB0");
        L(Direita("desconto item 002", "-0,10"));
        // Twice the first item, 0,50 less the 0,10 discount, and 3 x 4,50. For c = 0 that is 200 +
        // 40 + 1350 = 1590, paid as 14,90 in cash and 1,00 by card.
        const long long soma = 2 * preco + 40 + 1350;
        L(Direita("SUBTOTAL R$", Valor(soma)));
        L(Direita("TOTAL R$", Valor(soma)));
        L(Direita("Dinheiro", Valor(soma - 100)));
        L(Direita("Cartao Credito", "1,00"));
        Rodape();
        vendas_ += soma;
    }
    void Reducao(int dia) {
        Cabecalho("GNF", dia);
        L("                REDU\xC7\xC3O  Z");
        L(Direita("MOVIMENTO DO DIA:", data_));
        L(Em("CONTADOR DE REDU\xC7\xD5" "ES Z (CRZ):", 43, N(dia, 6)));
        L(Em("CONTADOR DE REINICIO DE OPERA\xC7\xC3O:", 43, "000001"));
        L(Em("TOTALIZADOR GERAL:", 34, "R$ 1.234.644,69"));
        L(Direita("VENDA BRUTA DI\xC1RIA:", Valor(vendas_)));
        // The third item of each coupon is under T02, so 1350 per coupon comes off: a single
        // coupon of 15,90 leaves 2,40 for T01.
        L(Em(Em("T01=18,00%", 20, Valor(vendas_ - 1350 * ccf_).insert(0, 11 - Valor(vendas_).size(), ' ')), 41,
             "0,00"));
        L(Direita("DESCONTO ICMS:", Valor(10 * ccf_)));
        L("MEIOS DE PAGAMENTO");
        L("    MEIO                VALOR(R$)");
        L(Em("    Dinheiro", 25, Valor(vendas_)));
        L(Em("    TROCO", 31, "0,00"));
        Rodape();
    }

    std::string data_;
    long long coo_, ccf_ = 0, vendas_ = 0;
    std::string texto_;
};

}  // namespace

int main(int argc, char** argv) {
    const int dias = argc > 1 ? std::atoi(argv[1]) : 30;
    const int cupons = argc > 2 ? std::atoi(argv[2]) : 500;
    const std::string& pastaPrograma = comum::PastaProgramaTemporaria("mavro_bench_rfd_");
    const std::string pasta = rfd::MontaPastaRFDTemp();
    Configuracao().Storage = 1;
    Configuracao().TDMFlag = 1;
    Configuracao().PathRFD = pastaPrograma + "/RFD/";
    rfd::GarantePastaRFDTemp();

    std::chrono::steady_clock::duration tempo{};
    for (int d = 1; d <= dias; ++d) {
        // The host's file of the day is not the generator's work.
        plat::GravaArquivo(pasta + "DETALHE.TXT", Dia(d, cupons).Texto());
        const auto inicio = std::chrono::steady_clock::now();
        const std::int32_t r = RFD_ConvertedaMFD(std::to_string(d));
        tempo += std::chrono::steady_clock::now() - inicio;
        if (r != 1) {
            std::fprintf(stderr, "day %d: %d %s\n", d, r, Estado().MensagemErro.c_str());
            return 1;
        }
    }
    struct rusage uso;
    ::getrusage(RUSAGE_SELF, &uso);
    std::printf("%d %d %d %.3f %ld\n", dias, cupons, dias * (cupons + 1),
                std::chrono::duration<double>(tempo).count(), uso.ru_maxrss);
    return 0;
}
