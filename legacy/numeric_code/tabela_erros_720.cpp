// The printer's status codes and their messages, as the printer's makers
// wrote them (double blanks and all).
#include <array>

#include "legacy/numeric_code/transceptor_720.h"

namespace mavro {

namespace {

// The messages are string literals, which live as long as the program, so their pointers can be
// handed out without copying.
struct LinhaErro {
    std::int32_t codigo;
    const char* mensagem;
};

// Accented letters are written as single-byte escapes, independent of the source encoding. In the
// entry for code 1 the literal is split after \xE7 because the following 'a' would otherwise be
// read as another hexadecimal digit. Codes may have gaps, such as 8 or 14.
constexpr LinhaErro kLinhas[] = {
    {-5, "Erro ao abrir a porta de comunica\xE7\xE3o"},
    {-4, "O arquivo de inicializa\xE7\xE3o \"MAVRO.INI\" n\xE3o foi encontrado no diret\xF3rio do aplicativo"},
    {1, "O cabe\xE7" "alho cont\xE9m caracteres invalidados"},
    {2, "Comando inexistente"},
    {3, "Valor n\xE3o num\xE9rico em campo num\xE9rico"},
    {4, "Valor fora da faixa entre 20h E 7Fh"},
    {5, "Campo deve iniciar com @, & ou %"},
    {6, "Campo deve iniciar com $,# ou ?"},
    {7, "O intervalo \xE9 inconsistente."},
    {9, "A string \x93TOTAL\x94 n\xE3o \xE9 aceita"},
    {10, "A sintaxe do comando est\xE1 errada"},
    {11, "Excedeu o n\xBA m\xE1ximo de linhas permitidas pelo comando"},
    {12, "O terminador enviado n\xE3o est\xE1 obedecendo o protocolo de comunica\xE7\xE3o"},
    {13, "O checksum enviado est\xE1 incorreto"},
    {15, "A situa\xE7\xE3o tribut\xE1ria deve iniciar com T, F,I ou N"},
    {16, "Data inv\xE1lida"},
    {17, "Hora inv\xE1lida"},
    {18, "Al\xEDquota n\xE3o programada ou fora do intervalo"},
    {19, "O campo de sinal est\xE1 incorreto"},
    {20, "Comando s\xF3 aceito em Interven\xE7\xE3o Fiscal"},
    {21, "Comando s\xF3 aceito em modo Normal"},
    {22, "Necess\xE1rio abrir cupom fiscal"},
    {23, "Comando n\xE3o aceito durante cupom fiscal"},
    {24, "Necess\xE1rio abrir cupom n\xE3o Fiscal"},
    {25, "Comando n\xE3o aceito durante Cupom N\xE3o Fiscal"},
    {26, "O  rel\xF3gio j\xE1 est\xE1 em hor\xE1rio de ver\xE3o"},
    {27, "O  rel\xF3gio n\xE3o est\xE1 em hor\xE1rio de ver\xE3o"},
    {28, "Necess\xE1rio realizar Redu\xE7\xE3o Z"},
    {29, "Fechamento do dia (Redu\xE7\xE3o Z ) j\xE1 executado"},
    {30, "Necess\xE1rio programar legenda"},
    {31, "Item inexistente ou j\xE1 cancelado"},
    {32, "O  cupom anterior n\xE3o pode ser cancelado"},
    {33, "Detectado falta de papel"},
    {36, "Necess\xE1rio programar os dados do estabelecimento"},
    {37, "Necess\xE1rio realizar Interven\xE7\xE3o Fiscal"},
    {38, "A MF n\xE3o permite mais realizar vendas. S\xF3 \xE9 poss\xEDvel executar LX ou LMF"},
    {40, "Necess\xE1rio programar a data do rel\xF3gio"},
    {41, "N\xFAmero m\xE1ximo de itens por cupom ultrapassado"},
    {42, "J\xE1 foi realizado o ajuste de hora di\xE1rio"},
    {43, "Comando v\xE1lido ainda em execu\xE7\xE3o"},
    {44, "Est\xE1 em estado de impress\xE3o de cheque"},
    {45, "N\xE3o est\xE1 em estado de impress\xE3o de cheque"},
    {46, "Necess\xE1rio inserir o cheque"},
    {47, "Necess\xE1rio inserir nova bobina"},
    {48, "Necess\xE1rio executar uma Leitura X"},
    {49, "Detectado algum problema na impressora ( paper jam, sobretens\xE3o, etc)."},
    {50, "Cupom j\xE1 foi totalizado"},
    {51, "Necess\xE1rio totalizar cupom antes de fechar"},
    {52, "Necess\xE1rio finalizar cupom com comando correto"},
    {53, "Ocorreu erro de grava\xE7\xE3o na mem\xF3ria fiscal"},
    {54, "Excedeu n\xFAmero m\xE1ximo de estabelecimentos"},
    {55, "Mem\xF3ria Fiscal n\xE3o inicializada"},
    {56, "Ultrapassou valor do pagamento"},
    {57, "Registrador n\xE3o programado ou troco j\xE1 realizado"},
    {58, "Falta completar valor do pagamento"},
    {59, "Campo somente de caracteres n\xE3o n\xFAmericos (Alfab\xE9ticos)"},
    {60, "Excedeu campo m\xE1ximo de caracteres"},
    {61, "Troco n\xE3o realizado"},
    {62, "Cmd desabilitado"},
};

// These bounds must enclose every code in kLinhas and they size the table: 62 + 5 + 1 = 68 places.
// A new line outside them needs the matching bound changed too.
constexpr std::int32_t kMenor = -5;
constexpr std::int32_t kMaior = 62;
using Tabela = std::array<const char*, kMaior - kMenor + 1>;

// Spreads the lines into a table indexed by code, so a lookup needs no search. The empty braces
// set every place to null first, which is what a code without a line keeps.
constexpr Tabela MontaTabela() {
    Tabela t{};
    // Subtracting kMenor makes the negative codes usable as indexes: -5 goes to 0, 1 to 6 and 62
    // to 67. If a code appeared twice, the later line would win.
    for (const LinhaErro& l : kLinhas) t[static_cast<std::size_t>(l.codigo - kMenor)] = l.mensagem;
    return t;
}
// Being constexpr, the table is built at compile time, and a code outside the bounds stops the
// build instead of writing past the array.
constexpr Tabela kTabela = MontaTabela();

}  // namespace

// Callers must expect null, both for codes outside the range, such as the -6 of a refused
// quantity, and for gaps inside it.
const char* TabelaErrosMAVRO720(std::int32_t codigo) {
    // Any code may arrive here, left by another operation: only the range of
    // the table is looked at.
    if (codigo < kMenor || codigo > kMaior) return nullptr;
    // Code 8, for example, reads place 13, which no line filled, and so returns null.
    return kTabela[static_cast<std::size_t>(codigo - kMenor)];
}

}  // namespace mavro
