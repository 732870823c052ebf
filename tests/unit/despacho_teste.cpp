// The frame of the dispatching exports, driven through rows of its own with
// fake members in every family.
#include "frame/despacho.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>

#include "frame/configuracao.h"
#include "frame/estado.h"
#include "frame/ganchos_teste.h"
#include "library/biblioteca.h"
#include "tests/support/ambiente.h"

namespace mavro::quadro {

// A row describes one export at compile time: its name, which families it may reach, its fallback
// text, its arguments and how its outputs are shaped. Outputs pair with the Buffer arguments in
// order. Here the first buffer gets Retorno in exactly four characters, zero-filled or cut on the
// left, so "12345" gives "2345"; the second gets Retorno2 in five, cut on the right, so "ABCDEFG"
// gives "ABCDE".
template <Variante V, bool Inex = false>
struct LinhaTeste {
    static constexpr const char* exportacao = "Mavro_Teste";
    static constexpr Variante variante = V;
    // The leading blank belongs to the text: it is joined straight onto the message's colon,
    // giving "Nao Implementado: Mavro_Teste".
    static constexpr Reserva reserva = Inex ? Inexistente(" Mavro_Teste") : Reserva(" Mavro_Teste");
    using Argumentos = Lista<Texto, Int, IntOut, Buffer, Texto, Buffer>;
    using Saidas = Lista<Zeros<4>, Segunda<Espacos<5>>>;
};

// What the last fake member received.
struct Chamada {
    // A dash means that no member ran.
    char familia = '-';
    std::string a;
    std::int32_t b = 0;
    // Keeps the address itself, so a test can tell the caller's own variable from a substitute.
    std::int32_t* c = nullptr;
    std::string d;
};
// Global because the members are plain functions, with no access to the fixture. Chama resets it
// before every call, so a record left by an earlier call cannot pass for a new one.
Chamada ultima;
std::int32_t resultadoFalso = 1;

// Stands in for a member of any family and receives only the text and integer arguments: the two
// buffers are not passed on, and the output texts travel through Estado(). It writes through c
// without a null test, relying on the dispatcher to supply a valid pointer.
template <Familia F>
std::int32_t MembroFalso(const std::string& a, std::int32_t b, std::int32_t* c, const std::string& d) {
    ultima = {F == Familia::KOV ? 'K' : F == Familia::Numerico ? 'N' : 'B', a, b, c, d};
    *c = 77;
    // Both texts are longer than their output fields, so the cutting shows in the results.
    Estado().Retorno = "12345";
    Estado().Retorno2 = "ABCDEFG";
    return resultadoFalso;
}

// A member in every family the row serves (and none where it does not: the
// frame would not build).
template <Variante V, bool I, Familia F>
struct Membro<LinhaTeste<V, I>, F> {
    static constexpr bool existe = Serve(V, F);
    static constexpr auto f = &MembroFalso<F>;
};

// A row that the command-language and numeric-code families serve without a
// member: each reports its own name, of its own kind.
struct LinhaSemMembros {
    static constexpr const char* exportacao = "Mavro_Vazia";
    static constexpr Variante variante = Variante::SemBinario;
    static constexpr Reserva reserva = "Mavro_Vazia ";
    using Argumentos = Lista<Texto, Buffer, Buffer>;
    using Saidas = Lista<ComoEsta<Resposta>, Segunda<Zeros<3>>>;
};
template <>
struct Ausente<LinhaSemMembros, Familia::KOV> {
    static constexpr bool existe = true;
    static constexpr Reserva reserva = NaoImplementado("MavroKOV_Vazia ");
};
template <>
struct Ausente<LinhaSemMembros, Familia::Numerico> {
    static constexpr bool existe = true;
    static constexpr Reserva reserva = Inexistente("MAVRO720_Vazia");
};

// The own third text of a row.
struct LinhaPropria {
    static constexpr const char* exportacao = "Mavro_Terceira";
    static constexpr Variante variante = Variante::SoFamilia0;
    static constexpr Reserva reserva = " Mavro_Terceira";
    using Argumentos = Lista<Buffer, BufferProprio>;
    using Saidas = Lista<ComoEsta<Resposta>, Propria<Ate<16>>>;
};
// The extra text arrives as a parameter of its own, matching BufferProprio in the row, and is set
// apart from Retorno, which still feeds the first buffer.
std::int32_t MembroTerceira(std::string& propria) {
    propria = "terceira";
    Estado().Retorno = "primeira";
    return 1;
}
template <>
struct Membro<LinhaPropria, Familia::KOV> {
    static constexpr bool existe = true;
    static constexpr auto f = &MembroTerceira;
};

// A member that runs out of memory half way.
struct LinhaQueEstoura {
    static constexpr const char* exportacao = "Mavro_Estoura";
    static constexpr Variante variante = Variante::SoFamilia0;
    static constexpr Reserva reserva = " Mavro_Estoura";
    using Argumentos = Lista<Buffer>;
    using Saidas = Lista<ComoEsta<Resposta>>;
};
// Sets Retorno before throwing, so there is a partial result that the dispatcher could wrongly
// deliver.
std::int32_t MembroQueEstoura() {
    Estado().Retorno = "metade";
    throw std::bad_alloc();
}
template <>
struct Membro<LinhaQueEstoura, Familia::KOV> {
    static constexpr bool existe = true;
    static constexpr auto f = &MembroQueEstoura;
};

// A member whose text is longer than its row's maximum for it.
template <int N>
struct LinhaLonga {
    static constexpr const char* exportacao = "Mavro_Longa";
    static constexpr Variante variante = Variante::SoFamilia0;
    static constexpr Reserva reserva = " Mavro_Longa";
    using Argumentos = Lista<Buffer, Buffer>;
    using Saidas = Lista<Zeros<4>, Segunda<ComoEsta<Ate<N>>>>;
};
std::int32_t MembroLongo() {
    Estado().Retorno = "12";
    Estado().Retorno2 = "ABCDEFGH";
    return resultadoFalso;
}
template <int N>
struct Membro<LinhaLonga<N>, Familia::KOV> {
    static constexpr bool existe = true;
    static constexpr auto f = &MembroLongo;
};

namespace {

class Despacho : public ::testing::Test {
protected:
    void SetUp() override {
        // Path decides where RETORNO.TXT is written, and RetornoTxt() reads it from this folder.
        amb.EscreveIni("[Sistema]\r\nPath=C:\\pdv\\\r\n");
        InicializaBiblioteca();
        ultima = Chamada();
        resultadoFalso = 1;
    }
    template <class L>
    std::int32_t Chama(std::uint8_t modelo) {
        teste::SelecionaFamilia(modelo);
        ultima = Chamada();
        // Filling with 'x' makes an untouched buffer differ from one that was written, even with
        // an empty text. The terminators set below keep string comparisons inside the arrays.
        std::memset(b1, 'x', sizeof b1);
        std::memset(b2, 'x', sizeof b2);
        b1[sizeof b1 - 1] = b2[sizeof b2 - 1] = '\0';
        saida = 5;
        // The null pointer is the second text argument, so calls through this helper also cover a
        // missing text.
        return Despacha<L>("texto", std::int32_t{42}, &saida, b1, nullptr, b2);
    }
    std::string RetornoTxt() { return amb.LeArquivo("C:\\pdv\\RETORNO.TXT"); }
    suporte::AmbienteTeste amb;
    char b1[32], b2[32];
    std::int32_t saida = 5;
};

// Each letter in esperado belongs to the model at the same position in modelos. "KNNBFFF" thus
// reads: model 0 goes to K, 1 and 2 to N, 3 to B, and 4, 5 and 9 to the fallback.
TEST_F(Despacho, CadaVarianteEscolheAFamiliaNaOrdemFixa) {
    // K, N, B: the family's member; F the fallback; G the gate (nothing).
    struct Caso {
        const char* nome;
        std::int32_t (Despacho::*chama)(std::uint8_t);
        const char* esperado;  // for the values 0, 1, 2, 3, 4, 5, 9
    } casos[] = {
        {"Completo", &Despacho::Chama<LinhaTeste<Variante::Completo>>, "KNNBFFF"},
        {"SemBinario", &Despacho::Chama<LinhaTeste<Variante::SemBinario>>, "KNNFFFF"},
        {"SemNumerico", &Despacho::Chama<LinhaTeste<Variante::SemNumerico>>, "KFFBFFF"},
        {"SoFamilia0", &Despacho::Chama<LinhaTeste<Variante::SoFamilia0>>, "KFFFFFF"},
        {"Portao0", &Despacho::Chama<LinhaTeste<Variante::Portao0>>, "KGGGGGG"},
        {"SempreKOV", &Despacho::Chama<LinhaTeste<Variante::SempreKOV>>, "KKKKKKK"},
    };
    const std::uint8_t modelos[] = {0, 1, 2, 3, 4, 5, 9};
    for (const Caso& c : casos) {
        for (int i = 0; i < 7; ++i) {
            SCOPED_TRACE(std::string(c.nome) + " modelo " + std::to_string(modelos[i]));
            // Marks the status before each call, because fallback and gate both return 0 without
            // running a member. The fallback replaces these values with -3 and its message; the
            // gate leaves them as they are.
            Estado().CodigoErro = 99;
            Estado().MensagemErro = "antes";
            std::int32_t r = (this->*c.chama)(modelos[i]);
            char e = c.esperado[i];
            if (e == 'F') {
                EXPECT_EQ(r, 0);
                EXPECT_EQ(ultima.familia, '-');
                EXPECT_EQ(Estado().CodigoErro, -3);
                EXPECT_EQ(Estado().MensagemErro, "Nao Implementado: Mavro_Teste");
                // The fallback empties Retorno and still fills the outputs, so the four places
                // hold zeros and not the "2345" of an earlier model.
                EXPECT_STREQ(b1, "0000");
            } else if (e == 'G') {
                EXPECT_EQ(r, 0);
                EXPECT_EQ(ultima.familia, '-');
                EXPECT_EQ(Estado().CodigoErro, 99);
                EXPECT_EQ(Estado().MensagemErro, "antes");
            } else {
                EXPECT_EQ(r, 1);
                EXPECT_EQ(ultima.familia, e);
                EXPECT_STREQ(b1, "2345");
                EXPECT_STREQ(b2, "ABCDE");
            }
            // Only a member writes the integer output, so 5 shows that the caller's variable was
            // left alone.
            EXPECT_EQ(saida, e == 'F' || e == 'G' ? 5 : 77);
        }
    }
}

TEST_F(Despacho, ArgumentosChegamNaOrdemEComSeusTipos) {
    Chama<LinhaTeste<Variante::Completo>>(1);
    EXPECT_EQ(ultima.familia, 'N');
    EXPECT_EQ(ultima.a, "texto");
    EXPECT_EQ(ultima.b, 42);
    EXPECT_EQ(ultima.c, &saida);
    EXPECT_EQ(ultima.d, "") << "a NULL text reaches the member as an empty text";
    // Every pointer but the last text is null here. The call must still succeed: null buffers are
    // skipped and a null integer output is replaced, since the member writes to it regardless.
    std::int32_t r = Despacha<LinhaTeste<Variante::Completo>>(nullptr, std::int32_t{-1},
                                                             static_cast<std::int32_t*>(nullptr),
                                                             static_cast<char*>(nullptr), "fim",
                                                             static_cast<char*>(nullptr));
    EXPECT_EQ(r, 1);
    EXPECT_EQ(ultima.a, "");
    EXPECT_NE(ultima.c, nullptr) << "a NULL int out points at scratch";
    EXPECT_EQ(ultima.d, "fim");
}

TEST_F(Despacho, SaidasEntreguesMesmoQuandoOMembroFalha) {
    resultadoFalso = 0;
    EXPECT_EQ(Chama<LinhaTeste<Variante::Completo>>(0), 0);
    EXPECT_STREQ(b1, "2345");
    EXPECT_STREQ(b2, "ABCDE");
    EXPECT_EQ(Estado().Retorno, "2345") << "the filling writers change Retorno itself";
    EXPECT_EQ(Estado().Retorno2, "ABCDE");
    // The file gets the first output alone, as shaped for the buffer, followed by a line break.
    EXPECT_EQ(RetornoTxt(), "2345\r\n");
}

TEST_F(Despacho, ReservaComandoInexistenteGuardaORetorno) {
    Estado().Retorno = "987654";
    Estado().Retorno2 = "segunda saida";
    // Model 3 has no place in SemBinario, which leads to the fallback. The extra parentheses keep
    // the macro from splitting its arguments at the commas of the template list.
    EXPECT_EQ((Chama<LinhaTeste<Variante::SemBinario, true>>(3)), 0);
    EXPECT_EQ(Estado().CodigoErro, -2);
    EXPECT_EQ(Estado().MensagemErro, "Comando Inexistente para este modelo: Mavro_Teste");
    EXPECT_EQ(Estado().ACK, 6);
    EXPECT_EQ(Estado().ST1, 4);
    EXPECT_EQ(Estado().ST2, 1);
    // Unlike the plain fallback, this one keeps the earlier texts and shapes them as usual: the
    // last four characters of "987654" and the first five of "segunda saida".
    EXPECT_STREQ(b1, "7654");
    EXPECT_STREQ(b2, "segun");
}

// A family that serves the export without a member reports its own name and
// kind; a family it does not serve, and the receipt printers, the export's
// fallback. Neither reads an argument.
TEST_F(Despacho, FamiliaSemMembroReportaONomeExatoDaSuaTabela) {
    struct Caso {
        std::uint8_t modelo;
        std::int32_t codigo;
        const char* mensagem;
        const char* primeira;  // the first output: "" after "Nao Implementado", else the earlier Retorno
    } casos[] = {
        {0, -3, "Nao Implementado:MavroKOV_Vazia ", ""},
        {2, -2, "Comando Inexistente para este modelo:MAVRO720_Vazia", "velho"},
        {3, -3, "Nao Implementado:Mavro_Vazia ", ""},
        {5, -3, "Nao Implementado:Mavro_Vazia ", ""},
    };
    const char* naoLer = reinterpret_cast<const char*>(1);
    for (const Caso& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.modelo));
        Estado().Retorno = "velho";
        Estado().Retorno2 = "12";
        Estado().ACK = Estado().ST1 = Estado().ST2 = 0;
        teste::SelecionaFamilia(c.modelo);
        char a[16], b[16];
        EXPECT_EQ(Despacha<LinhaSemMembros>(naoLer, a, b), 0);
        EXPECT_EQ(Estado().CodigoErro, c.codigo);
        EXPECT_EQ(Estado().MensagemErro, c.mensagem);
        EXPECT_EQ(Estado().ST1, c.codigo == -2 ? 4 : 0);
        EXPECT_STREQ(a, c.primeira);
        EXPECT_STREQ(b, "012") << "the second output keeps the earlier Retorno2";
        EXPECT_EQ(RetornoTxt(), std::string(c.primeira) + "\r\n");
    }
}

TEST_F(Despacho, TerceiraSaidaPropriaSoDoMembroDaFamilia0) {
    char a[16], c[16];
    // Filled once, before the first call; the final check then needs the fallback to overwrite
    // "terceira" with an empty text.
    std::memset(c, 'x', sizeof c);
    teste::SelecionaFamilia(0);
    EXPECT_EQ(Despacha<LinhaPropria>(a, c), 1);
    EXPECT_STREQ(a, "primeira");
    EXPECT_STREQ(c, "terceira");
    EXPECT_EQ(RetornoTxt(), "primeira\r\n");
    teste::SelecionaFamilia(2);
    EXPECT_EQ(Despacha<LinhaPropria>(a, c), 0);
    EXPECT_STREQ(c, "") << "empty in every other branch";
}

TEST_F(Despacho, ExcecaoNoMembroDaZeroComStatusProprio) {
    // An error left by an earlier call must not survive as the explanation of this one, so both
    // the code and the message have to be replaced.
    Estado().CodigoErro = 8005;
    Estado().MensagemErro = "ErroCMD - da chamada anterior";
    char a[16] = "intocado";
    teste::SelecionaFamilia(0);
    EXPECT_EQ(Despacha<LinhaQueEstoura>(a), 0);
    EXPECT_EQ(Estado().CodigoErro, -22);
    EXPECT_EQ(Estado().MensagemErro, "Erro interno da biblioteca");
    EXPECT_STREQ(a, "intocado") << "nothing half done is delivered";
}

// A datum too long for its output is never cut or written past it: every
// output of the call is emptied and a call that succeeded fails with -25; a
// call that failed keeps its own status.
TEST_F(Despacho, ValorMaiorQueASaidaEsvaziaAsSaidasEFalha) {
    struct Caso {
        std::int32_t (*chama)(char*, char*);
        std::int32_t membro, resultado, codigo;
        const char *primeira, *segunda;
    } casos[] = {
        {&Despacha<LinhaLonga<9>, char*, char*>, 1, 1, 0, "0012", "ABCDEFGH"},
        {&Despacha<LinhaLonga<8>, char*, char*>, 1, 0, -25, "0000", ""},
        {&Despacha<LinhaLonga<8>, char*, char*>, 0, 0, 1234, "0000", ""},
    };
    teste::SelecionaFamilia(0);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.segunda);
        resultadoFalso = c.membro;
        Estado().CodigoErro = c.membro == 1 ? 0 : 1234;
        Estado().MensagemErro = c.membro == 1 ? "" : "ErroCMD - antes";
        char a[16], b[16];
        std::memset(b, 'x', sizeof b);
        EXPECT_EQ(c.chama(a, b), c.resultado);
        EXPECT_EQ(Estado().CodigoErro, c.codigo);
        EXPECT_STREQ(a, c.primeira);
        EXPECT_STREQ(b, c.segunda);
        EXPECT_EQ(b[9], 'x') << "nothing written past the output's maximum";
        EXPECT_EQ(RetornoTxt(), std::string(c.primeira) + "\r\n");
    }
    EXPECT_EQ(Estado().MensagemErro, "ErroCMD - antes") << "untouched by a call that had failed";
}

}  // namespace
}  // namespace mavro::quadro
