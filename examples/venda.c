/* A sample point-of-sale host in plain C: one whole sale on the fiscal
 * printer that MAVRO.INI (in this program's folder) names. After each call
 * it prints the result and the status a host would show its operator:
 * the code and message of Mavro_RetornoImpressora.
 *
 * Linux:   cc venda.c $(pkg-config --cflags --libs mavro) -o venda
 * Windows: i686-w64-mingw32-gcc venda.c -Iinclude -Llib -lMAVRO -o venda.exe
 *
 * Every buffer has the size mavro.h states for its output (MAVRO_TAM_...),
 * which the library never writes past.
 *
 * Exit status 0 when every call returned MAVRO_RESULTADO_OK. */
#include <stdio.h>

#include "mavro.h"

static int falhas = 0;

/* The status after a call, and the call's outcome. */
static void Mostra(const char* chamada, int32_t resultado, const char* saida) {
    int32_t codigo = 0;
    char mensagem[MAVRO_TAM_RETORNOIMPRESSORA_MENSAGEM] = "";
    Mavro_RetornoImpressora(&codigo, mensagem);
    printf("%-62s -> %d", chamada, (int)resultado);
    if (saida) printf("  [%s]", saida);
    printf("   status %d \"%s\"\n", (int)codigo, mensagem);
    fflush(stdout); /* a pipe reader sees each call as it ends */
    if (resultado != MAVRO_RESULTADO_OK) ++falhas;
}

int main(void) {
    char subtotal[MAVRO_TAM_SUBTOTAL_SUBTOTAL] = ""; /* 14 digits and the NUL */

    printf("Mavro %s\n", MAVRO_VERSAO);
    Mostra("Mavro_ProgramaOperador(\"MARIA \\\"CAIXA 1\\\"\")", Mavro_ProgramaOperador("MARIA \"CAIXA 1\""), NULL);
    Mostra("Mavro_AbreCupom(\"\")", Mavro_AbreCupom(""), NULL);
    /* By tax code 00: 2 x 4,50 */
    Mostra("Mavro_VendeItem(\"7891000\", \"ARROZ 5KG\", \"00\", ...)",
           Mavro_VendeItem("7891000", "ARROZ 5KG", "00", "I", "2", 2, "450", "$", "0"), NULL);
    /* At 18 %: 1,5 kg x 12,90 */
    Mostra("Mavro_VendeItem(\"2002\", \"QUEIJO \\\"MINAS\\\"\", \"1800\", ...)",
           Mavro_VendeItem("2002", "QUEIJO \"MINAS\"", "1800", "KG", "1,5", 2, "1290", "$", "0"), NULL);
    Mostra("Mavro_AcrescimoDescontoItemMFD(\"1\", \"D\", \"$\", \"100\")",
           Mavro_AcrescimoDescontoItemMFD("1", "D", "$", "100"), NULL);
    Mostra("Mavro_SubTotal(subtotal)", Mavro_SubTotal(subtotal), subtotal);
    Mostra("Mavro_EfetuaFormaPagamento(\"Dinheiro\", \"1000\")", Mavro_EfetuaFormaPagamento("Dinheiro", "1000"),
           NULL);
    Mostra("Mavro_EfetuaFormaPagamento(\"CARTAO\", \"1735\")", Mavro_EfetuaFormaPagamento("CARTAO", "1735"), NULL);
    Mostra("Mavro_TerminaFechamentoCupom(\"OBRIGADO PELA PREFERENCIA\")",
           Mavro_TerminaFechamentoCupom("OBRIGADO PELA PREFERENCIA"), NULL);

    printf("%s\n", falhas == 0 ? "sale complete" : "sale incomplete");
    return falhas == 0 ? 0 : 1;
}
