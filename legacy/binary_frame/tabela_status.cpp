/*
 * Translates the three-digit status in a printer's reply into a message, by binary search over a
 * constant table. MAVROR7_EnviaComando stores the code in Estado() first and asks for the text
 * only when the status is not zero, so success has no row. A hit replaces the last error message;
 * a miss leaves the older message beside the new code. The lookup keeps no state, so what must
 * hold is the ascending order of the rows.
 */
#include "legacy/binary_frame/tabela_status.h"

#include <algorithm>
#include <iterator>

namespace mavro {

namespace {

// One row per code, in blocks: 1 to 4, 100 to 111, 200 to 208, 300 to 301, 400 to 430, 500 to 511,
// 600 to 638, 700 to 735, and 900. A new row goes at its numeric place: 431 belongs after 430 and
// before 500. Out of order, the binary search could miss that row or others near it, and the build
// would not complain.
struct StatusMAVROR7 {
    // The transceiver builds the code from three digits, hundreds first, so "042" arrives as 42
    // and a row above 999 could not be reached from a reply. Codes must stay unique: of two equal
    // rows the search finds the first, and the second would never be returned.
    int codigo;
    // Points to a string literal, which lives as long as the program, so a row owns nothing. A hex
    // escape swallows the hex digits that follow it, hence the literals split before letters from
    // a to f: "t\xE9" "cnica" is joined again when compiled, whereas unsplit the escape would read
    // E9C, too large for a char. New messages need the same split when a digit or one of those
    // letters, in either case, follows an escape.
    const char* mensagem;
};

// Windows-1252 texts exactly as the printers' documentation gives them,
// spelling included; kept in ascending order of code.
const StatusMAVROR7 kTabela[] = {
    // printer mechanism
    {1, "Impressora com pouco papel"},
    {2, "Impressora sem papel"},
    {3, "Impressora com tampa aberta"},
    {4, "Impressora fora de linha"},
    // memories and clock
    {100, "Falha ao gravar na mem\xF3ria fiscal"},
    {101, "Falha ao registrar na mem\xF3ria fita detalhe"},
    {102, "Rel\xF3gio com problema"},
    {103, "Mem\xF3ria fiscal com problema"},
    {104, "Perda de dados da mem\xF3ria de trabalho"},
    {105, "Mem\xF3ria fita detalhe com problema"},
    {106, "Falha generalizada (Falha em mais de um dispositivo de mem\xF3ria ou relogio)"},
    {107, "Falha ao ler a mem\xF3ria fiscal"},
    {108, "Falha ao ler a mem\xF3ria fita detalhe"},
    {109, "Falha na gera\xE7\xE3o da codifica\xE7\xE3o dos documentos emitidos"},
    {110, "Falha no endere\xE7o de identifica\xE7\xE3o de um registro na MFD, informa\xE7\xE3o incorreta"},
    {111, "Lacre Eletr\xF4nico Violado"},
    // limits reached
    {200, "Limite de interven\xE7\xF5" "es t\xE9" "cnica atingido"},
    {201, "Limite de redu\xE7\xF4" "es Z atingido"},
    {202, "Limite de usu\xE1rio atingido"},
    {203, "N\xFAm.De solic.de gera\xE7\xE3o de vinculos excede o limite m\xE1ximo de registro"},
    {204, "Limite atingido de cadastro nesta aliquota"},
    {205, "Limite de armazenamento na MFD atingido, MFD esgotada"},
    {206, "Limite de linhas suplementares atingida"},
    {207, "Atingido o limite de itens por documento"},
    {208, "Atingido o limite de comprovantes de cr\xE9" "dito ou d\xE9" "bito pendente"},
    // communication
    {300, "Tempo de aguardo de final de comando ultrapassado"},
    {301, "Comando n\xE3o permitido nesta serial"},
    // command and parameter errors
    {400, "Comando inexistente"},
    {401, "Erro do digito verificador"},
    {402, "Solicita\xE7\xE3o de ajuste de minutos maior ou menor do que o permitido"},
    {403, "Informa\xE7\xE3o inexistente neste banco de dados"},
    {404, "Posi\xE7\xE3o de cadastro inexistente"},
    {405, "Posi\xE7\xE3o de cadastro j\xE1 programada"},
    {406, "N\xFAmero do CNPJ inv\xE1lido"},
    {407, "N\xFAmero do IE inv\xE1lida"},
    {408, "Data e/ou hora inv\xE1lido"},
    {409, "Data e/ou hora anterior a \xFAltima redu\xE7\xE3o Z"},
    {410, "Par\xE2metros do comando com dados inv\xE1lidos"},
    {411, "Par\xE2metro 1,(TAM), do comando com dado inv\xE1lido"},
    {412, "Par\xE2metro 2 do comando com dado inv\xE1lido"},
    {413, "Par\xE2metro 3 do comando com dado inv\xE1lido"},
    {414, "Par\xE2metro 4 do comando com dado inv\xE1lido"},
    {415, "Par\xE2metro 5 do comando com dado inv\xE1lido"},
    {416, "Par\xE2metro 6 do comando com dado inv\xE1lido"},
    {417, "Par\xE2metro 7 do comando com dado inv\xE1lido"},
    {418, "Par\xE2metro 8 do comando com dado inv\xE1lido"},
    {419, "Par\xE2metro 9 do comando com dado inv\xE1lido"},
    {420, "Par\xE2metro 10 do comando com dado inv\xE1lido"},
    {421, "Posi\xE7\xE3o de cadastro n\xE3o programada"},
    {422, "Usu\xE1rio j\xE1 cadastrado"},
    {423, "Senha inv\xE1lida"},
    {424, "Data e/ou hora anterior ao \xFAltimo rein\xED" "cio"},
    {425, "Data e/ou hora anterior ao \xFAltimo documento registrado na MFD"},
    {426, "Data inv\xE1lida"},
    {427, "Faixa selecionada inv\xE1lida"},
    {428, "Falha nos dados do consumidor"},
    {429, "Faixa selecionada inexistente"},
    {430, "Faixa selecionada sem registros"},
    // missing programming
    {500, "Usu\xE1rio n\xE3o cadastrado"},
    {501, "Pagamento n\xE3o cadastrado"},
    {502, "Loja ainda n\xE3o cadastrada na mem\xF3ria de trabalho"},
    {503, "Loja ainda n\xE3o cadastrada na mem\xF3ria fita detalhe"},
    {504, "Al\xEDquotas n\xE3o cadastradas"},
    {505, "Dados do aplicativo n\xE3o cadastrados"},
    {506, "N\xE3o existe cadastro de comprovante n\xE3o fiscal vinculado a documento"},
    {507, "Tipo de alicota n\xE3o permitida por falta de IE do usu\xE1rio"},
    {508, "Comprovante n\xE3o cadastrado"},
    {509, "N\xE3o existe cadastro de comprovante n\xE3o fiscal"},
    {510, "Posi\xE7\xE3o de cadastro n\xE3o permitido altera\xE7\xE3o"},
    {511, "Relat\xF3rio Gerencial n\xE3o cadastrado"},
    // state and sequence errors
    {600, "Comando n\xE3o permitido em interven\xE7\xE3o t\xE9" "cnica"},
    {601, "Comando permitido somente em interven\xE7\xE3o t\xE9" "cnica"},
    {602, "Este documento n\xE3o permite cancelamento"},
    {603, "Solicita\xE7\xE3o de item n\xE3o permitido neste comprovante"},
    {604, "N\xE3o existe documento para ser cancelado"},
    {605, "Rel\xF3gio no estado solicitado (Entrada ou saida de hor\xE1rio de ver\xE3o)"},
    {606, "Ajuste de minutos di\xE1rio j\xE1 realizado"},
    {607, "N\xE3o houve pagamento"},
    {608, "Pagamento incompleto"},
    {609, "Comprovante n\xE3o fiscal programado para n\xE3o cancelar"},
    {610, "N\xE3o houve abertura de documento"},
    {611, "Ajuste de hor\xE1rio de ver\xE3o (entrada ou sa\xED" "da) j\xE1 realizado"},
    {612, "Este comprovante n\xE3o permite pagamentos"},
    {613, "Valor inv\xE1lido"},
    {614, "Pagamento j\xE1 realizado"},
    {615, "Altera\xE7\xE3o permitida somente em interven\xE7\xE3o t\xE9" "cnica"},
    {616, "Informa\xE7\xF5" "es j\xE1 impressas"},
    {617, "Sequ\xEAncia inv\xE1lida"},
    {618, "Item inexistente no documento"},
    {619, "Valor do desconto ou acr\xE9scimo maior ou iqual ao total dor espectivo item"},
    {620, "Percentual inv\xE1lido"},
    {621, "Este comprovante n\xE3o permite acr\xE9scimo ou desconto de subtotal"},
    {622, "Valor do desconto ou acr\xE9scimo maior ou iqual ao total do documento"},
    {623, "Desconto n\xE3o permitido para item de ISSQN"},
    {624, "Desconto ou acr\xE9scimo n\xE3o permitido para este item"},
    {625, "Cancelamento de Desconto ou acr\xE9scimo j\xE1 realizado"},
    {626, "Redu\xE7\xE3o inexistente"},
    {627, "Estorno de pagamento de documentos diferentes do \xFAltimo"},
    {628, "N\xE3o existe CCD para este pagamento ou este valor"},
    {629, "N\xE3o existe CCD para este documento"},
    {630, "N\xE3o existe CCD para reimpress\xE3o"},
    {631, "N\xE3o existe CCD para impress\xE3o da segunda via"},
    {632, "Documento j\xE1 reimpresso"},
    {633, "N\xE3o existe Comprovante de Cr\xE9" "dito ou D\xE9" "bito para Estorno"},
    {634, "Cancelar primeiro os CCD\xB4s emitidos para o documento"},
    {635, "Nenhum documento emitido"},
    {636, "Cupom FIscal sem Registro de item"},
    {637, "Cupom Fiscal sem Registro de pagamento"},
    {638, "Pagamento inexistente no documento"},
    // printer states
    {700, "Livre, per\xEDodo di\xE1rio ainda n\xE3o aberto o dia operacional"},
    {701, "Em per\xEDodo de venda"},
    {702, "Em per\xEDodo de espera de fechamento"},
    {703, "Fechamento do dia j\xE1 realizado"},
    {704, "Bloqueado por falha grave"},
    {705, "Cabe\xE7" "alho ainda n\xE3o impresso"},
    {706, "(Somente) Cabe\xE7" "alho j\xE1 impresso"},
    {707, "(Somente) Cabe\xE7" "alho de cupom fiscal j\xE1 impresso"},
    {708, "Cupom fiscal em venda de item"},
    {709, "Cupom fiscal em pagamento"},
    {710, "Cupom fiscal em Informa\xE7\xF5" "es adicionais"},
    {711, "(Somente) Cabe\xE7" "alho de comprovante n\xE3o fiscal j\xE1 impresso"},
    {712, "Comprovante n\xE3o fiscal em venda de item"},
    {713, "Comprovante n\xE3o fiscal em pagamento"},
    {714, "Comprovante n\xE3o fiscal em informa\xE7\xF5" "es adicionais"},
    {715, "Emitindo comprovante de Cr\xE9" "dito ou D\xE9" "bito"},
    {716, "Emitindo Relat\xF3rio Gerencial"},
    {717, "Emitindo Leitura X"},
    {718, "Emitindo Redu\xE7\xE3o Z"},
    {719, "Emitindo leitura da mem\xF3ria fiscal"},
    {720, "Emitindo leitura da fita detalhe"},
    {721, "Emitindo comprovante de estorno de meio de pagamento"},
    {722, "Emitindo comprovante n\xE3o fiscal entrada de numer\xE1rio"},
    {723, "Emitindo comprovante n\xE3o fiscal sa\xED" "da de numer\xE1rio"},
    {724, "Emitindo comprovante n\xE3o fiscal vinculado a documento"},
    {725, "Cupom fiscal Cancelamento"},
    {726, "Comprovante n\xE3o fiscal Cancelamento"},
    {727, "Estorno do comprovante de Cr\xE9" "dito ou D\xE9" "bito"},
    {728, "Ultrapassado o valor permitido para o total de um registro de item"},
    {729, "Cupom ou Comprovante n\xE3o fiscal com valor total iqual a zero"},
    {730, "Este Item j\xE1 possui desconto ou acr\xE9scimo"},
    {731, "Este Item n\xE3o possui desconto ou acr\xE9scimo"},
    {732, "Item j\xE1 cancelado"},
    {733, "Este Documento j\xE1 possui desconto ou acr\xE9scimo de subtotal"},
    {734, "Este item n\xE3o permite cancelamento"},
    {735, "Valor superior ao permitido para estorno"},
    // other
    {900, "Comando n\xE3o implementado"},
};

}  // namespace

// The pointer leads into static data, so the caller may keep it and must not free it. It must be
// tested before use: 301 gives a text, while 302 and 0 give nullptr.
const char* TabelaStatusMAVROR7(int codigo) {
    // One past the last row, which is where the search ends for a code above 900; it must not be
    // dereferenced.
    const auto fim = std::end(kTabela);
    // Finds the first row whose code is not below the wanted one. The comparison takes a row on
    // the left and a bare int on the right, as std::lower_bound calls it, so no dummy row is
    // needed. It must stay a strict less-than: with <= an exact match would be skipped, and 301
    // would land on the row of 400.
    const auto p = std::lower_bound(std::begin(kTabela), fim, codigo,
                                    [](const StatusMAVROR7& s, int c) { return s.codigo < c; });
    // The search yields a position even for a code without a row, so both tests are needed, the
    // end test first. 302 lands on the row of 400 and fails the equality; 950 lands on fim, and
    // the && stops before codigo is read past the array.
    return p != fim && p->codigo == codigo ? p->mensagem : nullptr;
}

}  // namespace mavro
