// Hooks that let the tests stand in for what a test machine cannot show or
// should not wait for: the clock, the CTS line, the line settings that a
// pseudo-terminal does not keep, the host program's folder, and failures of
// single system calls. Never used by the library itself.
#pragma once

#include <cstdint>
#include <string>

#include "platform/platform.h"

namespace plat::teste {

// Fake clock: Agora() and MonotonicoMs() follow it, Dorme() advances it at
// once, and a serial read that finds nothing (after its usual short real
// wait) advances it by passoLeituraVaziaMs, so a 10 s time-out costs no 10 s.
void InstalaRelogioFalso(const DataHora& inicio, std::int64_t passoLeituraVaziaMs = 5);
void AvancaRelogio(std::int64_t ms);
void RemoveRelogioFalso();
bool RelogioFalsoAtivo();

// CTS answer per device name ("\\.\COM5"). Returns false when the
// modem-status query must fail. nullptr restores the real query.
using FuncaoCTS = bool (*)(const std::string& nomeDispositivo, bool& cts);
void DefineCTS(FuncaoCTS funcao);

// Device state, time-outs and queue sizes last written to a device through
// SerialGravaEstado / SerialDefineTempos / SerialFilas; false when none.
struct ConfiguracaoGravada {
    EstadoLinha estado;
    TemposSerial tempos;
    std::uint32_t filaEntrada = 0, filaSaida = 0;
    bool temEstado = false, temTempos = false, temFilas = false;
};
bool UltimaConfiguracao(const std::string& nomeDispositivo, ConfiguracaoGravada& c);
void LimpaConfiguracoes();

// Runs inside ProcessaMensagens(), in place of the host's messages, so a test
// can call in again while a long wait is pending. nullptr removes it.
using FuncaoMensagens = void (*)();
void DefineProcessaMensagens(FuncaoMensagens funcao);

// Host program's folder as PastaPrograma() reports it; "" restores the real one.
void DefinePastaPrograma(const std::string& pasta);

// Fault injection. Every file call of the layer (open, read, write, rename,
// flush to the disk, delete, and the lock of a file: natively its flock, for
// a file written without sharing and for "MAVRO.INI" shared by our
// processes; on Win32 the latter's lock) and every serial open, read and
// write goes through one gate that
// counts it and can make it fail as the system call would, with the error
// chosen: the n-th next call of the kind (1 = the very next) fails, and so do
// the `vezes` - 1 calls after it (kSempre: every call from then on, until
// LimpaFalhas).
enum class Chamada {
    AbreArquivo, EscreveArquivo, Renomeia, AbreSerial, LeSerial, EscreveSerial,
    LeArquivo, DescarregaArquivo, ApagaArquivo, TravaArquivo
};
constexpr int kTiposChamada = 10;
// The error a refused call reports. Padrao: what each kind gave before there
// was a choice (EIO natively; on Win32 access denied for an open, a read or
// write fault). SemEspaco: ENOSPC / ERROR_DISK_FULL. ES: EIO /
// ERROR_IO_DEVICE. AcessoNegado: EACCES / ERROR_ACCESS_DENIED. EmUso: the
// file held by another (EWOULDBLOCK / a sharing or lock violation).
enum class Erro { Padrao, SemEspaco, ES, AcessoNegado, EmUso };
constexpr int kSempre = 0;
void FalhaNaChamada(Chamada chamada, int n);
void FalhaNaChamada(Chamada chamada, int n, Erro erro, int vezes = 1);
// Calls of the kind that reached the gate since the last ZeraContagens, the
// refused ones included: a sweep knows its n has gone past the last call.
std::uint64_t ContaChamadas(Chamada chamada);
void ZeraContagens();
// Disarms every kind (the counts go on).
void LimpaFalhas();

// Processor time of the calling thread: ProcessadorDaThreadUs() returns what
// the stand-in returns, so a test can give it the coarse steps of Wine's and
// Windows' clocks. nullptr restores the system's.
using FuncaoProcessador = std::int64_t (*)();
void DefineProcessadorDaThread(FuncaoProcessador funcao);

}  // namespace plat::teste
