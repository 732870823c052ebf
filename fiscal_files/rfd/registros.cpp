/*
 * Keeps fixed-size document records in files or in memory, and fills the process-wide buffers that
 * go in and out of them. Each record type's field table expands into a list of member pointers,
 * and that one list drives the record's size, its encoding and its decoding, so the three agree by
 * construction. Callers pick a type by number; TipoComBuffer turns the number into functions bound
 * to that type's buffer in Rfd(). Writing takes what the buffer holds and reading replaces it, so
 * the buffer must be filled before GravaRegistroE and used before the next read of the same type.
 * ArquivoEmMemoria decides per call whether a store lives in memory or in RFDTEMP. The rest reads
 * and writes text working files in pieces and splits text lines into the same buffers.
 */
#include "fiscal_files/rfd/registros.h"

#include <climits>
#include <cstdint>
#include <cstring>

#include "fiscal_files/ato_cotepe.h"
#include "frame/estado.h"
#include "frame/formatos.h"
#include "platform/platform.h"

namespace mavro::rfd {

namespace {

// The fields of a typed file's record in their order, from the record's
// table: ArquivoDe<R>::campos, the header's first.
template <class R>
struct ArquivoDe;

// The row macros name R, which the struct that expands them must define as its record type. Each
// leaves a trailing comma, so two tables can follow each other in one initialiser.
#define MV_RFD_ARQUIVO_CAMPO(nome, capacidade, tipo, largura) &R::nome,
#define MV_RFD_ARQUIVO_GUARDADO(nome, capacidade) &R::nome,
// A field of any length has no place in a fixed-size record.
#define MV_RFD_ARQUIVO_LINHA(nome, tipo, largura) campo_sem_capacidade_##nome,
// The arguments follow the tables' own parameter order: CAMPO, GUARDADO, CABECALHO, LINHA, TEXTO,
// FIXO. CABECALHO rows expand to nothing because the header table has already listed those fields;
// listing them again would store them twice.
#define MV_RFD_ARQUIVO_CAMPOS(TABELA) \
    TABELA(MV_RFD_ARQUIVO_CAMPO, MV_RFD_ARQUIVO_GUARDADO, MV_RFD_NADA1, MV_RFD_ARQUIVO_LINHA, MV_RFD_NADA1, MV_RFD_NADA2)
// The order of the rows is the layout on disk. Moving, adding or resizing a stored row changes
// where the later fields of that type lie, and files written before would decode wrongly.
#define MV_RFD_ARQUIVO_DE(Registro, TABELA)                                                  \
    template <>                                                                              \
    struct ArquivoDe<Registro> {                                                             \
        using R = Registro;                                                                  \
        static constexpr Campo R::*campos[] = {MV_RFD_ARQUIVO_CAMPOS(MV_CAMPOS_CABECALHO)    \
                                                   MV_RFD_ARQUIVO_CAMPOS(TABELA)};           \
    }

MV_RFD_ARQUIVO_DE(TRegistroE12, MV_CAMPOS_E12);
MV_RFD_ARQUIVO_DE(TRegistroE13, MV_CAMPOS_E13);
MV_RFD_ARQUIVO_DE(TRegistroE14, MV_CAMPOS_E14);
MV_RFD_ARQUIVO_DE(TRegistroE15, MV_CAMPOS_E15);
MV_RFD_ARQUIVO_DE(TRegistroE16, MV_CAMPOS_E16);
MV_RFD_ARQUIVO_DE(TRegistroE17, MV_CAMPOS_E17);
MV_RFD_ARQUIVO_DE(TRegistroE18, MV_CAMPOS_E18);
MV_RFD_ARQUIVO_DE(TRegistroE21, MV_CAMPOS_E21);

// The header's fields alone, in store order.
struct ArquivoCabecalho {
    using R = CabecalhoRegistroE;
    static constexpr Campo R::*campos[] = {MV_RFD_ARQUIVO_CAMPOS(MV_CAMPOS_CABECALHO)};
};
static_assert(ArquivoCabecalho::campos[0] == &CabecalhoRegistroE::Tipo,
              "the header's type comes first in every stored record");

// Each field: one length byte, then exactly its capacity in bytes (zeros
// past the length).
template <class R>
std::size_t Tamanho() {
    // Computed once per type from the capacities of an empty record. The header takes 58 bytes of
    // text and 7 length bytes, 65 in all; E13 adds 7 + 8 + 14 for its three fields, which gives
    // 94.
    static const std::size_t tamanho = [] {
        std::size_t t = 0;
        R r;
        for (Campo R::*m : ArquivoDe<R>::campos) t += 1 + (r.*m).Capacidade();
        return t;
    }();
    return tamanho;
}

// Written over `destino` from `p` on, which holds the record's size.
template <class R>
void CodificaEm(const R& r, char* destino) {
    std::size_t p = 0;
    for (Campo R::*m : ArquivoDe<R>::campos) {
        const Campo& c = r.*m;
        // The length must fit the field's place, or the copy would run into the next field.
        const std::size_t n = std::min(c.size(), c.Capacidade());
        destino[p] = static_cast<char>(n);
        std::memcpy(destino + p + 1, c.Texto().data(), n);
        // The zeros matter when a record is written over an older one in memory: without them the
        // end of a longer former text would stay behind the new one.
        std::memset(destino + p + 1 + n, 0, c.Capacidade() - n);
        p += 1 + c.Capacidade();
    }
}

template <class R>
std::string Codifica(const R& r) {
    std::string b(Tamanho<R>(), '\0');
    CodificaEm(r, &b[0]);
    return b;
}

// `bytes` holds the record's size.
template <class R>
void Decodifica(R& r, const char* bytes) {
    std::size_t p = 0;
    for (Campo R::*m : ArquivoDe<R>::campos) {
        Campo& c = r.*m;
        // Read as unsigned, since a plain char may be signed and a byte above 127 would then turn
        // into a huge length. The minimum keeps a damaged length byte from reading past the field.
        const std::size_t n = std::min<std::size_t>(static_cast<unsigned char>(bytes[p]), c.Capacidade());
        c.Define(bytes + p + 1, n);
        p += 1 + c.Capacidade();
    }
}

// What the store needs to know of a type once its number is all the caller has. The functions take
// no buffer argument: each is bound to one member of EstadoRfd and looks it up through Rfd() when
// called.
struct TipoArquivo {
    std::size_t tamanho;
    std::string (*codifica)();
    void (*codificaEm)(char*);
    void (*decodifica)(const char*);
    CabecalhoRegistroE& (*buffer)();
};

// The buffer is a template argument, so the lambdas capture nothing and convert to plain function
// pointers.
template <class R, R EstadoRfd::*buffer>
TipoArquivo Descreve() {
    return {Tamanho<R>(), [] { return Codifica(Rfd().*buffer); }, [](char* d) { CodificaEm(Rfd().*buffer, d); },
            [](const char* b) { Decodifica(Rfd().*buffer, b); },
            []() -> CabecalhoRegistroE& { return Rfd().*buffer; }};
}

// The types with a buffer; nullptr for E19, E20 and every other number.
const TipoArquivo* TipoComBuffer(int tipo) {
    // The first seven entries must stay in number order, as they are indexed by tipo - TipoE12:
    // TipoE15 is 5 and gives entry 3. E21 stands apart at entry 7 because 9 and 10 have no buffer.
    static const TipoArquivo tipos[] = {
        Descreve<TRegistroE12, &EstadoRfd::RegistroE12>(), Descreve<TRegistroE13, &EstadoRfd::RegistroE13>(),
        Descreve<TRegistroE14, &EstadoRfd::RegistroE14>(), Descreve<TRegistroE15, &EstadoRfd::RegistroE15>(),
        Descreve<TRegistroE16, &EstadoRfd::RegistroE16>(), Descreve<TRegistroE17, &EstadoRfd::RegistroE17>(),
        Descreve<TRegistroE18, &EstadoRfd::RegistroE18>(), Descreve<TRegistroE21, &EstadoRfd::RegistroE21>(),
    };
    if (tipo >= TipoE12 && tipo <= TipoE18) return &tipos[tipo - TipoE12];
    if (tipo == TipoE21) return &tipos[7];
    return nullptr;
}

// The typed files while an ArmazemEmMemoria lives, by type.
struct Memoria {
    int niveis = 0;
    // Indexed by the type number itself, so places 0 and 1 go unused.
    std::string arquivos[TipoE21 + 1];
    std::map<std::string, std::string> parciais;
};
Memoria& ArmazemAtual() {
    static Memoria m;
    return m;
}
std::string* ArquivoEmMemoria(int tipo) {
    Memoria& m = ArmazemAtual();
    // nullptr sends the caller to the disk; an empty string is a store in memory with no record
    // yet.
    return m.niveis > 0 && tipo >= 0 && tipo <= TipoE21 ? &m.arquivos[tipo] : nullptr;
}

// The type numbers run 10 below the record names: 2 gives "E12.DAT" and 11 gives "E21.DAT".
std::string ArquivoDoTipo(int tipo) { return MontaPastaRFDTemp() + "E" + std::to_string(10 + tipo) + ".DAT"; }

// A field read as a 32-bit number; 0 when it is not one.
std::int64_t Inteiro32(const std::string& texto) {
    int v = 0;
    return TextoParaInteiro(texto, v) ? v : 0;
}

int CodigoExtensao(const std::string& texto, int menos) {
    int v = 0;
    if (!TextoParaInteiro(texto, v)) v = 0;
    // Subtracted in 64 bits, so a very low number cannot overflow before the range test.
    const long long c = static_cast<long long>(v) - menos;
    return (c >= 0 && c <= 35) ? static_cast<int>(c) : 0;
}

// 55 is 'A' less 10: 10 gives "A" and 35 gives "Z". CodigoExtensao has already kept the value
// within 0 to 35.
char CaractereExtensao(int v) { return v < 10 ? static_cast<char>('0' + v) : static_cast<char>(v + 55); }

}  // namespace

EstadoRfd& Rfd() {
    static EstadoRfd estado;
    return estado;
}

// Assigns into the same object, so references to it or its buffers stay valid. The stores, on disk
// or in memory, are not touched.
void ReiniciaRfd() { Rfd() = EstadoRfd(); }

std::size_t TamanhoRegistroE(int tipo) {
    const TipoArquivo* t = TipoComBuffer(tipo);
    return t ? t->tamanho : 0;
}

std::string MontaPastaRFDTemp() { return plat::CaminhoCurto(plat::PastaPrograma()) + "RFDTEMP\\"; }

void GarantePastaRFDTemp() {
    const std::string pasta = MontaPastaRFDTemp();
    if (plat::PastaExiste(pasta)) return;
    plat::CriaPasta(pasta);
    // What counts is whether the folder stands afterwards, not what the creation answered, so one
    // made meanwhile by another process is good enough.
    if (!plat::PastaExiste(pasta)) throw FalhaArquivo("Impossivel Criar" + CaminhoParaMensagem(pasta));
}

bool LeArquivoDeTrabalho(const std::string& caminho, std::string& texto) {
    if (plat::LeArquivo(caminho, texto)) return true;
    if (plat::ArquivoExiste(caminho) || plat::PastaExiste(caminho)) throw FalhaArquivo("Erro ao abrir " + CaminhoParaMensagem(caminho));
    texto.clear();
    return false;
}

namespace {
// The size of the pieces a working file is read and written in.
constexpr std::size_t kPedaco = std::size_t{1} << 20;
}  // namespace

// Cuts each piece at its LFs and carries the unfinished end over to the next piece. The view
// handed to `linha` is valid only during that call, as it points into buffers that are reused.
// Lines already delivered are not taken back when a later read fails.
bool LeLinhasDeTrabalho(const std::string& caminho, const std::function<void(std::string_view)>& linha) {
    auto entrega = [&linha](std::string_view l) {
        // Done on the joined line, so a CR at the end of one piece and its LF at the start of the
        // next are still dropped together.
        if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
        linha(l);
    };
    std::string pedaco, resto;
    std::uint64_t posicao = 0;
    for (;;) {
        if (!plat::LeTrechoArquivo(caminho, posicao, kPedaco, pedaco)) {
            // Only a failure on the first read can mean an absent file; after that, the file was
            // there and the failure is an error.
            if (posicao == 0 && !plat::ArquivoExiste(caminho) && !plat::PastaExiste(caminho)) return false;
            throw FalhaArquivo("Erro ao abrir " + CaminhoParaMensagem(caminho));
        }
        posicao += pedaco.size();
        const std::string_view p(pedaco);
        std::size_t inicio = 0;
        // A line that began in the piece before ends in this one.
        for (std::size_t lf; (lf = p.find('\n', inicio)) != std::string_view::npos; inicio = lf + 1) {
            if (resto.empty()) {
                entrega(p.substr(inicio, lf - inicio));
            } else {
                resto.append(p.substr(inicio, lf - inicio));
                entrega(resto);
                resto.clear();
            }
        }
        resto.append(p.substr(inicio));
        // A short piece marks the end. A file of an exact multiple of kPedaco takes one more read.
        if (pedaco.size() < kPedaco) break;
    }
    // A last line without LF still counts; a file that ends in LF gives no extra empty line.
    if (!resto.empty()) entrega(resto);
    return true;
}

void GravacaoEmPedacos::Linha(std::string_view linha) {
    pendente_.append(linha);
    pendente_ += "\r\n";
    if (pendente_.size() >= kPedaco) Grava();
}

// Must be called after the last Linha, since the class has no destructor that writes the pending
// text. An untouched new file is written here with no bytes, which is what creates it.
void GravacaoEmPedacos::Fecha() {
    if (novo_ || !pendente_.empty()) Grava();
}

void GravacaoEmPedacos::Grava() {
    const bool gravado = novo_ ? plat::GravaArquivo(caminho_, pendente_)
                               : plat::AnexaArquivo(caminho_, pendente_, plat::Descarga::Sistema);
    if (!gravado) throw FalhaArquivo("Erro ao gravar " + CaminhoParaMensagem(caminho_));
    // Changed only after a successful write: the first piece of a new file replaces what stood at
    // the path, and the later ones are appended.
    novo_ = false;
    pendente_.clear();
}

ArmazemEmMemoria::ArmazemEmMemoria() { ++ArmazemAtual().niveis; }

ArmazemEmMemoria::~ArmazemEmMemoria() {
    Memoria& m = ArmazemAtual();
    if (--m.niveis > 0) return;
    // Swapped with an empty string to give the memory back, which clear() need not do. Emptying
    // here is also what makes the next first ArmazemEmMemoria start with nothing.
    for (std::string& a : m.arquivos) std::string().swap(a);
    m.parciais.clear();
}

std::map<std::string, std::string>* ParciaisEmMemoria() {
    Memoria& m = ArmazemAtual();
    return m.niveis > 0 ? &m.parciais : nullptr;
}

void ApagaArquivoRegistroE(int tipo) {
    // Covers E19 and E20 too, which have file names but no buffer.
    if (tipo < TipoE12 || tipo > TipoE21) return;
    if (std::string* m = ArquivoEmMemoria(tipo)) {
        m->clear();
        return;
    }
    ApagaArquivoSeExiste(ArquivoDoTipo(tipo));
}

void ApagaArquivosRegistrosE() {
    for (int t = TipoE12; t <= TipoE21; ++t) ApagaArquivoRegistroE(t);
}

void GravaRegistroE(int tipo, int indice) {
    const TipoArquivo* t = TipoComBuffer(tipo);
    if (!t || indice < 0) return;
    // Changes the buffer itself, so the caller sees the new IAT after the write.
    if (tipo == TipoE15) AplicaRegraIAT(Rfd().RegistroE15);
    // Widened before the product, which may pass 32 bits. Record 2 of E13 starts at 2 * 94 = 188.
    const std::uint64_t posicao = static_cast<std::uint64_t>(indice) * t->tamanho;
    if (std::string* m = ArquivoEmMemoria(tipo)) {
        // As a file written past its end: the gap reads as zero bytes.
        const std::size_t p = static_cast<std::size_t>(posicao);
        // Only ever grows the store, so rewriting an early record keeps those after it.
        if (m->size() < p + t->tamanho) m->resize(p + t->tamanho, '\0');
        t->codificaEm(&(*m)[p]);
        return;
    }
    GarantePastaRFDTemp();
    const std::string arquivo = ArquivoDoTipo(tipo);
    if (!plat::GravaTrechoArquivo(arquivo, posicao, t->codifica()))
        throw FalhaArquivo("Erro de gravacao em " + CaminhoParaMensagem(arquivo));
}

int LeRegistroE(int tipo, int indice) {
    const TipoArquivo* t = TipoComBuffer(tipo);
    if (!t || indice < 0 || indice >= ContaRegistrosE(tipo)) return 0;
    if (const std::string* m = ArquivoEmMemoria(tipo)) {
        t->decodifica(m->data() + static_cast<std::size_t>(indice) * t->tamanho);
        return 1;
    }
    const std::string arquivo = ArquivoDoTipo(tipo);
    std::string bytes;
    if (!plat::LeTrechoArquivo(arquivo, static_cast<std::uint64_t>(indice) * t->tamanho, t->tamanho, bytes))
        throw FalhaArquivo("Erro de leitura em " + CaminhoParaMensagem(arquivo));
    // Checked before decoding, which trusts the size it is given; a short read leaves the buffer
    // as it was.
    if (bytes.size() != t->tamanho) throw FalhaArquivo("Registro incompleto em " + CaminhoParaMensagem(arquivo));
    t->decodifica(bytes.data());
    return 1;
}

int ContaRegistrosE(int tipo) {
    const TipoArquivo* t = TipoComBuffer(tipo);
    std::uint64_t tamanho = 0;
    if (!t) return 0;
    if (const std::string* m = ArquivoEmMemoria(tipo)) {
        tamanho = m->size();
    } else if (!plat::TamanhoArquivo(ArquivoDoTipo(tipo), tamanho)) {
        // Something else in the file's place is no empty store.
        if (plat::PastaExiste(ArquivoDoTipo(tipo))) throw FalhaArquivo("Erro ao abrir " + CaminhoParaMensagem(ArquivoDoTipo(tipo)));
        return 0;
    }
    // A cut record at the end is not counted: 200 bytes of E13 are 2 records, with 12 bytes
    // ignored.
    const std::uint64_t n = tamanho / t->tamanho;
    return n > static_cast<std::uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(n);
}

bool DecodificaRegistroE(int tipo, const std::string& bytes) {
    const TipoArquivo* t = TipoComBuffer(tipo);
    if (!t || bytes.size() != t->tamanho) return false;
    t->decodifica(bytes.data());
    return true;
}

void CopiaCabecalhoRegistroE(CabecalhoRegistroE& destino, const CabecalhoRegistroE& origem) {
    // Tipo stays the destination's own, so a header can be copied between records of different
    // types.
    for (Campo CabecalhoRegistroE::*m : ArquivoCabecalho::campos)
        if (m != &CabecalhoRegistroE::Tipo) destino.*m = origem.*m;
}

void CarimbaCabecalhoRegistrosE(int tipo, const CabecalhoRegistroE& cabecalho) {
    const TipoArquivo* t = TipoComBuffer(tipo);
    const int n = ContaRegistrosE(tipo);
    if (!t || n == 0) return;
    std::string* m = ArquivoEmMemoria(tipo);
    if (!m) {
        // Each record passes through the type's buffer, so `cabecalho` must live outside that
        // buffer: the read would replace it before the copy.
        for (int j = 0; j < n; ++j) {
            if (!LeRegistroE(tipo, j)) continue;
            CopiaCabecalhoRegistroE(t->buffer(), cabecalho);
            GravaRegistroE(tipo, j);
        }
        return;
    }
    // In memory the header's bytes, the same in every record after its
    // type, are written over each record; the IAT rule gives again what it
    // gave when the item was stored.
    CabecalhoRegistroE c;
    CopiaCabecalhoRegistroE(c, cabecalho);
    std::string bytes;
    for (Campo CabecalhoRegistroE::*m : ArquivoCabecalho::campos) {
        if (m == &CabecalhoRegistroE::Tipo) continue;
        const Campo& f = c.*m;
        bytes += static_cast<char>(f.size());
        bytes += f.Texto();
        bytes.append(f.Capacidade() - f.size(), '\0');
    }
    // Past the length byte and the 3 bytes of Tipo, so at offset 4. In record 1 of E13 the 61
    // header bytes go to 94 + 4 = 98.
    const std::size_t inicio = 1 + c.Tipo.Capacidade();
    for (int j = 0; j < n; ++j)
        std::memcpy(&(*m)[static_cast<std::size_t>(j) * t->tamanho + inicio], bytes.data(), bytes.size());
    // Leaves the last record in the buffer, as the loop over the disk file does.
    LeRegistroE(tipo, n - 1);
}

void PreencheRegistroE14(const TRegistroE14& origem) {
    TRegistroE14& e14 = Rfd().RegistroE14;
    // Saved as text before the assignment, which overwrites every field of the buffer, Tipo
    // included.
    const std::string tipo = e14.Tipo;
    e14 = origem;
    e14.Tipo = tipo;
}

void AplicaRegraIAT(TRegistroE15& item) {
    // Taken as unsigned, a negative value becomes huge and fails the limits below. Text that is no
    // number counts as 0.
    const std::uint32_t q = static_cast<std::uint32_t>(Inteiro32(item.Quantidade));
    const std::uint32_t u = static_cast<std::uint32_t>(Inteiro32(item.ValorUnitario));
    if (!(u < 100000 && q < 1000000)) return;
    // A sum outside 32 bits is no total the printer made: the rule gives up.
    const std::int64_t soma = Inteiro32(item.ValorTotal) + Inteiro32(item.Desconto) - Inteiro32(item.Acrescimo);
    if (soma < INT32_MIN || soma > INT32_MAX) return;
    const std::int32_t g = static_cast<std::int32_t>(soma);
    // Below the limits the product stays under 10^11, well within 64 bits. One that passes 32
    // bits, such as 999999 * 5000, gives "T" whatever the total says.
    const std::uint64_t produto = static_cast<std::uint64_t>(q) * u;
    if (produto > UINT32_MAX) {
        item.IAT = "T";
        return;
    }
    // Whole division drops the rest: 1500 * 333 = 499500 gives 499, or 49 when CasasDecimaisValor
    // is "3". With 499, a sum of 499 leaves IAT alone, 498 gives "T" and 500 gives "A"; 501 or
    // more leaves it alone too.
    const std::uint64_t p = produto / (item.CasasDecimaisValor == "3" ? 10000u : 1000u);
    if (static_cast<std::int64_t>(g) == static_cast<std::int64_t>(p)) return;
    // A negative sum becomes a large unsigned number here, above any p, so it leaves IAT
    // unchanged.
    if (static_cast<std::uint32_t>(g) < p)
        item.IAT = "T";
    else if (static_cast<std::int64_t>(g) == static_cast<std::int64_t>(p) + 1)
        item.IAT = "A";
}

// "20240315" gives ".F3O": day 15 is "F", month 3 is "3" and year 24 is "O".
std::string ExtensaoDataRFD(const std::string& data) {
    std::string r = ".";
    r += CaractereExtensao(CodigoExtensao(Trecho(data, 6, 2), 0));
    r += CaractereExtensao(CodigoExtensao(Trecho(data, 4, 2), 0));
    r += CaractereExtensao(CodigoExtensao(Trecho(data, 0, 4), 2000));
    return r;
}

void CarregaRegistroE01(const std::string& linha) { CarregaLinha(LeiauteE01(), linha, Rfd().RegistroE01); }

void CarregaRegistroE02(const std::string& linha) {
    TRegistroE02& r = Rfd().RegistroE02;
    CarregaLinha(LeiauteE02(), linha, r);
    // These fields are reworked in place, so this must come after the split that fills them.
    r.IE = RemoveZerosEsquerda(r.IE);
    r.NomeUsuario = SemBrancos(r.NomeUsuario);
    r.EnderecoUsuario = SemBrancos(r.EnderecoUsuario);
}

void CarregaRegistroE12(const std::string& linha) { CarregaLinha(LeiauteE12(), linha, Rfd().RegistroE12); }

void CarregaRegistroE13(const std::string& linha) {
    TRegistroE13& r = Rfd().RegistroE13;
    CarregaLinha(LeiauteE13(), linha, r);
    r.Totalizador = SemBrancos(r.Totalizador);
}

void CarregaRegistroE14(const std::string& linha) { CarregaLinha(LeiauteE14(), linha, Rfd().RegistroE14); }

void CarregaRegistroE15(const std::string& linha) {
    TRegistroE15& r = Rfd().RegistroE15;
    CarregaLinha(LeiauteE15(), linha, r);
    // Treated as in E13, so the same totaliser text gives the same value in both buffers. The IAT
    // rule is not run here but when GravaRegistroE stores the item.
    r.Totalizador = SemBrancos(r.Totalizador);
}

}  // namespace mavro::rfd
