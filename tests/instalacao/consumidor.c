/* The smallest host of an installed library: the header, one call, the
 * version. Built once through pkg-config and once through find_package. */
#include <stdio.h>

#include "mavro.h"

int main(void) {
    int32_t codigo = -1;
    char mensagem[512] = "x";
    int32_t r = Mavro_RetornoImpressora(&codigo, mensagem);
    printf("mavro %s: %d %d \"%s\"\n", MAVRO_VERSAO, (int)r, (int)codigo, mensagem);
    return r == MAVRO_RESULTADO_OK && codigo == MAVRO_ERRO_NENHUM ? 0 : 1;
}
