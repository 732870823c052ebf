// The only door to the operating system. Everything above this header is
// portable and speaks Windows terms: "C:\" paths with "\" separators, device
// names such as "\\.\COM5", 8-bit Windows-1252 texts. One implementation per
// system (win32/, posix/) is chosen by the build.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace plat {

// ---------------------------------------------------------------- serial

using Handle = std::intptr_t;
constexpr Handle HandleInvalido = -1;

// Portable image of the device state (the fields of a Windows DCB that the
// library sets). Control-line modes use the Windows values.
struct EstadoLinha {
    std::uint32_t baud = 9600;
    char paridade = 'n';      // 'n' none, 'e' even, 'o' odd, 'm' mark, 's' space
    int bitsDados = 8;        // 5..8
    int bitsParada = 1;       // 1 or 2 (1.5 is stored as 15)
    bool binario = true;
    bool checaParidade = false;
    bool ctsSaida = false;    // CTS output flow control
    bool dsrSaida = false;    // DSR output flow control
    int controleDtr = 1;      // 0 disable, 1 enable, 2 handshake
    bool sensivelDsr = false;
    bool continuaXoff = false;
    bool xonXoffSaida = false;
    bool xonXoffEntrada = false;
    bool trocaErro = false;   // error-character replacement
    bool descartaNulos = false;
    int controleRts = 1;      // 0 disable, 1 enable, 2 handshake, 3 toggle
    bool abortaErro = false;
};

// Read and write time-outs in the Windows COMMTIMEOUTS sense (milliseconds).
struct TemposSerial {
    std::uint32_t intervaloLeitura = 0;
    std::uint32_t multiplicadorLeitura = 0;
    std::uint32_t constanteLeitura = 0;
    std::uint32_t multiplicadorEscrita = 0;
    std::uint32_t constanteEscrita = 0;
};

// Opens a device by its Windows name ("\\.\COM5") for reading and writing,
// without sharing, as an existing device. HandleInvalido on failure.
Handle SerialAbre(const std::string& nomeDispositivo);
void SerialFecha(Handle h);
bool SerialFilas(Handle h, std::uint32_t entrada, std::uint32_t saida);
bool SerialLeEstado(Handle h, EstadoLinha& estado);
// Applies a mode text such as "baud=9600 parity=e data=8 stop=1" over the
// given state, as BuildCommDCB does; false (state untouched) when the text
// is empty or not valid.
bool SerialAplicaModo(const std::string& modo, EstadoLinha& estado);
bool SerialGravaEstado(Handle h, const EstadoLinha& estado);
bool SerialDefineTempos(Handle h, const TemposSerial& tempos);
// Modem-status query: true and cts set when the query succeeded.
bool SerialLeCTS(Handle h, bool& cts);
// One read of at most `maximo` bytes that returns within the read time-outs
// with whatever has arrived; empty on failure.
std::string SerialLe(Handle h, std::size_t maximo);
// One write; returns the number of bytes written, -1 on failure. Bounded by
// the write time-outs.
long SerialEscreve(Handle h, const char* dados, std::size_t n);
// Drops whatever has arrived and not been read yet.
void SerialDescartaEntrada(Handle h);

// ---------------------------------------------------------------- INI files

// Observable behaviour of the Windows profile-string functions: section and
// key names compare case-insensitively, values are trimmed and lose one pair
// of enclosing quotes, a missing key gives the default, each write reaches
// the file at once, and a missing file is created by the first write.
//
// Every read and write of an INI file below takes a lock that our processes
// share over it (natively the file's own lock, shared to read and exclusive to
// change it; on Win32 a lock named after the file's full path), so two host
// programs sharing one "MAVRO.INI" never lose each other's changes.
std::string IniLe(const std::string& arquivo, const std::string& secao,
                  const std::string& chave, const std::string& padrao);
bool IniGrava(const std::string& arquivo, const std::string& secao,
              const std::string& chave, const std::string& valor);
// Several keys written as one change of the file: each set in turn as
// IniGrava sets it, and the file replaced once, so it holds all of them or,
// on failure (false), none; a file that cannot be read is not written.
struct ValorIniGravado {
    std::string secao, chave, valor;
};
bool IniGravaVarias(const std::string& arquivo, const std::vector<ValorIniGravado>& valores);

// The whole text of an INI file as one snapshot, to look keys up in with the
// shared rules of platform/comum/texto_ini.h. A file that is there but cannot
// be read now (another program holds it without sharing, access denied, an
// I/O error) is tried again for a short while, and then reported as such:
// never taken for a missing file.
enum class LeituraIni { Lido, Ausente, Ilegivel };
LeituraIni LeTextoIni(const std::string& arquivo, std::string& texto);

// Reads one key and writes back the value `novoValor` makes of the value read
// (the default when the key or the file is missing; nullptr when the file is
// there but cannot be read, and then nothing is written), with one open of
// the file, under the exclusive lock of our processes, and no handle left
// open. Only the key's value changes: in place when the new value is as long
// as the old one, otherwise the file is replaced whole, as IniGrava does, so
// no failure and no killed process leaves it shorter or half written. The
// value reaches the system, so every reader sees it at once, but is not
// flushed to the disk. `novoValor` is called exactly once, also when the file
// cannot be read or written. Gravado: the new value is in the file (or was
// there already); Ilegivel: the file is there and could not be read;
// NaoGravado: it was read (or is missing) but the new value could not be
// stored.
enum class ResultadoAtualizacaoIni { Gravado, Ilegivel, NaoGravado };
ResultadoAtualizacaoIni IniAtualiza(const std::string& arquivo, const std::string& secao,
                                    const std::string& chave, const std::string& padrao,
                                    const std::function<std::string(const std::string* lido)>& novoValor);

// ---------------------------------------------------------------- files

bool ArquivoExiste(const std::string& caminho);
bool PastaExiste(const std::string& caminho);
bool ApagaArquivo(const std::string& caminho);
bool CriaPasta(const std::string& caminho);
// Copies origem onto destino (replacing it). A copy onto itself does nothing
// and returns true.
bool CopiaArquivoPlataforma(const std::string& origem, const std::string& destino);
// Whether two existing paths name the same file, however each is spelt.
bool MesmoArquivo(const std::string& a, const std::string& b);
// How far a write goes before the call returns: to the system, where every
// reader sees it and a killed process cannot lose it, or on to the disk.
enum class Descarga { Sistema, Disco };
// Opens without sharing (creating when missing), writes all bytes at the end,
// flushes as asked and closes. False when the file cannot be opened or written.
bool AnexaArquivo(const std::string& caminho, const std::string& dados,
                  Descarga descarga = Descarga::Disco);
// Creates or empties the file and writes the bytes. False on failure.
bool GravaArquivo(const std::string& caminho, const std::string& dados);
// Writes the bytes beside the file and renames them onto it, flushed to the
// disk: afterwards the file is either the old one, untouched, or the whole
// new one. False (the old file kept) on failure.
bool SubstituiArquivo(const std::string& caminho, const std::string& dados);
// Removes the temporaries of replacements of this file that processes no
// longer running left beside it (SubstituiArquivo does it before each
// replacement).
void RemoveTemporariosAbandonados(const std::string& caminho);
// Whole file as bytes; false when it cannot be read.
bool LeArquivo(const std::string& caminho, std::string& dados);
// The file's first line without its line end, read in pieces up to its first
// CR or LF and never more than `maximo` bytes of it; false when the file
// cannot be read.
bool LePrimeiraLinhaArquivo(const std::string& caminho, std::size_t maximo, std::string& linha);
// Files of fixed-size records, read and written in place. The size in
// bytes of a file; false when it does not exist or cannot be asked.
bool TamanhoArquivo(const std::string& caminho, std::uint64_t& tamanho);
// At most n bytes from byte `posicao` on (fewer at the end of the file);
// false when the file cannot be opened or read.
bool LeTrechoArquivo(const std::string& caminho, std::uint64_t posicao, std::size_t n,
                     std::string& dados);
// Opens the file for update (creating it empty when missing), writes the
// bytes at `posicao` (a position past the end extends the file) and closes
// it. False on any failure.
bool GravaTrechoArquivo(const std::string& caminho, std::uint64_t posicao,
                        const std::string& dados);
// Names (without folder) of the files matching a wildcard such as
// "C:\PDV\E*.DAT"; sorted by name.
std::vector<std::string> ListaArquivos(const std::string& mascara);
// Short (8.3) form of a folder path; the path itself where there is none.
std::string CaminhoCurto(const std::string& caminho);

// Folder of the host program's executable, ending with its separator.
std::string PastaPrograma();
std::string PastaSistemaWindows();  // no final separator
std::string PastaWindows();         // no final separator

// ---------------------------------------------------------------- time

struct DataHora {
    int ano = 0, mes = 0, dia = 0;
    int hora = 0, minuto = 0, segundo = 0, milissegundo = 0;
};
DataHora Agora();                     // local time of day
std::int64_t MonotonicoMs();          // for time-outs only
void Dorme(std::uint32_t ms);
// Processor time the calling thread has used, in microseconds (the system's
// own granularity); the fake clock leaves it alone (test_hooks.h has its own).
std::int64_t ProcessadorDaThreadUs();
// Lets the host's window messages run inside a long wait.
void ProcessaMensagens();

// ---------------------------------------------------------------- the library's lock

// One lock for the whole process, held by every export for its whole call.
// The thread that holds it takes it again at once (a host calling in from
// inside a long wait); another thread waits until it is free. It is never
// destroyed, so a call while the process ends still finds it.
void EntraTravaBiblioteca();
void SaiTravaBiblioteca();
// Takes it only when no other thread holds it; false (and not taken) else.
bool TentaTravaBiblioteca();

// ---------------------------------------------------------------- locale

std::string FormataDataCurta(const DataHora& d);  // machine's short date
std::string FormataHoraLonga(const DataHora& d);  // machine's long time
char SeparadorDecimal();

// ---------------------------------------------------------------- libraries loaded by name

// A library loaded by its Windows file name ("INPOUT32.DLL") and kept until
// LiberaBiblioteca. On POSIX the shared object of the same role: the name in
// lower case with "lib" before it and ".so" for its extension
// ("libinpout32.so"), looked for in the host program's folder first, as
// Windows does, then where the dynamic linker looks. ModuloNenhum when it
// cannot be loaded.
using Modulo = std::intptr_t;
constexpr Modulo ModuloNenhum = 0;
Modulo CarregaBiblioteca(const std::string& nome);
// Address of the library's entry of that name; nullptr when it has none.
void* EntradaBiblioteca(Modulo m, const std::string& nome);
void LiberaBiblioteca(Modulo m);
// The file CarregaBiblioteca looks for: the name itself on Windows,
// "libinpout32.so" for "INPOUT32.DLL" on POSIX.
std::string NomeArquivoBiblioteca(const std::string& nome);

// The two entries of a port-I/O library, called with the standard Windows
// calling convention (the plain C one elsewhere): Out32(port, value) writes
// a byte to an I/O port, Inp32(port) reads one.
void ChamaOut32(void* entrada, std::int16_t porta, std::int16_t valor);
std::int16_t ChamaInp32(void* entrada, std::int16_t porta);

// ---------------------------------------------------------------- diagnostics

// The message box of the test modes (a line on standard error on POSIX).
void MostraMensagem(const std::string& texto);

}  // namespace plat
