// Raw system calls of the POSIX layer, behind one table so that a test can
// make a chosen call fail (plat::teste::FalhaNaChamada) and check that
// nothing is lost. Every POSIX file calls open/read/write/rename/fsync/
// unlink/flock of files, open/read/write of serial devices, and the loading
// of libraries, through the helpers below or Sis(), never directly; each
// helper passes the fault gate first.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstddef>

#include "platform/ganchos_teste.h"

namespace plat::posix {

using FnAbre = int (*)(const char* caminho, int flags, mode_t modo);
using FnLe = ssize_t (*)(int fd, void* dados, std::size_t n);
using FnEscreve = ssize_t (*)(int fd, const void* dados, std::size_t n);
using FnRenomeia = int (*)(const char* de, const char* para);
using FnCarregaBiblioteca = void* (*)(const char* arquivo, int modo);
using FnEntradaBiblioteca = void* (*)(void* biblioteca, const char* nome);
using FnLiberaBiblioteca = int (*)(void* biblioteca);
using FnDescarrega = int (*)(int fd);
using FnApaga = int (*)(const char* caminho);
using FnTrava = int (*)(int fd, int operacao);

struct TabelaChamadas {
    std::atomic<FnAbre> abreArquivo;
    std::atomic<FnLe> leArquivo;
    std::atomic<FnEscreve> escreveArquivo;
    std::atomic<FnRenomeia> renomeia;
    std::atomic<FnAbre> abreSerial;
    std::atomic<FnLe> leSerial;
    std::atomic<FnEscreve> escreveSerial;
    // Libraries loaded by name (dlopen, dlsym, dlclose).
    std::atomic<FnCarregaBiblioteca> carregaBiblioteca;
    std::atomic<FnEntradaBiblioteca> entradaBiblioteca;
    std::atomic<FnLiberaBiblioteca> liberaBiblioteca;
    std::atomic<FnDescarrega> descarrega;  // fsync
    std::atomic<FnApaga> apaga;            // unlink
    std::atomic<FnTrava> trava;            // flock
};

TabelaChamadas& Sis();

// Counts one call of the kind at the gate; true (errno set as the system
// would set it) when the test hooks refuse it.
bool Recusada(teste::Chamada chamada);

// Small helpers over the table. They retry EINTR and loop over short writes.
int AbreArquivo(const char* caminho, int flags, mode_t modo = 0666);
ssize_t LeArquivo(int fd, void* dados, std::size_t n);
// Writes all n bytes; false on the first failure.
bool EscreveTudo(int fd, const void* dados, std::size_t n);
int Renomeia(const char* de, const char* para);
// fsync; 0 or -1.
int Descarrega(int fd);
// unlink; 0 or -1.
int Apaga(const char* caminho);
// flock; 0 or -1.
int Trava(int fd, int operacao);
// close() that keeps errno of the caller's failure.
void Fecha(int fd);

}  // namespace plat::posix

#include <functional>
#include <string>

namespace plat::posix {

// Replaces a file's content as one step: a temporary beside it, filled by
// `escreve`, flushed, then renamed over it (over a link's target, not the
// link). On any failure the old file is untouched and the temporary gone.
// The new file takes the mode of `modoDe` when given, else of the old file.
// Temporaries of the same target that a killed process left are removed
// first.
bool SubstituiArquivo(const std::string& caminho, const std::function<bool(int fd)>& escreve,
                      const std::string* modoDe = nullptr);
bool SubstituiArquivo(const std::string& caminho, const std::string& dados);
// The temporaries of `base` in `pasta` (ending with "/", or "" for the
// current folder) that no running process is writing.
void RemoveTemporariosAbandonados(const std::string& pasta, const std::string& base);

}  // namespace plat::posix
